/*
 * Tests the admin tab, which lists the values and methods that a type registers and lets a finger
 * edit, call and pin them. Tuning is the type on show, and AdminSwitch stands in for the super
 * user check so that a test can turn admin mode on. The AdminTab tests build the tab on a bare
 * canvas, with Tuning registered in a context of its own. The AdminPanel test runs the tab inside
 * the framework's panel instead.
 */
#include "contexts.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/node.h"
#include "support/running_framework.h"
#include "tavix/admin/admin_templates.h"
#include "tavix/admin/pinned_admin_values.h"
#include "tavix/brenic/super_user.h"
#include "tavix/servicelocator/context_creators.h"

namespace Kleb::Tavix::Admin {
namespace {

enum class Pace { Slow, Fast };
ENGINE_ENUM_NAMES(Pace, Slow, Fast)

struct Tuning : Component {
    // The part of a path before the slash is the group that a test opens, and the rest names the
    // row. Give is registered twice, in different groups and with different default counts, so the
    // two entries must be told apart by path.
    static void Describe(ServiceLocator::Descriptor<Tuning>& type) {
        type.AdminValue("Play/Lives", &Tuning::lives)
            .AdminValue("Play/Music", &Tuning::music)
            .AdminValue("Play/Pace", &Tuning::pace)
            .AdminValue("Play/Speed", &Tuning::speed, {0.5f, 2.0f})
            .AdminMethod("Play/Give 5", &Tuning::Give, {"count", 5})
            .AdminMethod("Player/Give 1", &Tuning::Give, {"count", 1});
    }
    // The new total is also what CallMethod gives back, as text.
    int Give(int count) { return lives += count; }

    // The starting values differ from those that the tests set, so an editor that did nothing
    // would be noticed.
    int lives = 3;
    bool music = false;
    Pace pace = Pace::Slow;
    float speed = 0.5f;
};

// Its state is kept in the one static instance, because the registry's factory makes new wrappers.
// Whichever wrapper the code under test holds, it sees the switch that the test flips.
struct AdminSwitch : Brenic::ISuperUserWrapper {
    bool IsActive() override { return Static<AdminSwitch>().on; }
    void AddAdminActivatedListener(const Action& listener) override { Static<AdminSwitch>().activated += listener; }
    void RemoveAdminActivatedListener(const Action&) override {}

    bool on = false;
    Event<> activated;
};

class AdminTab : public Testing::Contexts {
protected:
    AdminTab() {
        // Registered before the tab is built, so that the tab finds this wrapper when it looks for
        // one.
        Static<Brenic::WrapperRegistry>().classes[Brenic::WrapperRegistry::KeyOf(AdminSwitch::kWrapperName)] = [] {
            return std::make_unique<AdminSwitch>();
        };
        const Node canvas = Node::Root("Canvas").AsCanvas(0, Canvas::Space::Overlay);
        // Leaves the top 400 free. The tab and the pins, which end at 200 + 150 = 350, can then be
        // pressed while the page is open.
        const Node page = canvas.Child("Page").Stretch({.top = 400}).Inactive();
        const Node tab = canvas.Child("Tab").AlongTop(100).OnClick([page] { page->SetActive(true); });
        BuildAdminTab(tab.Get<Button>(), page, canvas.Child("Main"), canvas.Child("Pins").AlongTop(200, 150));
        // The component sits on the context's own object, so destroying that object takes the
        // Tuning with it.
        context = &Started(
            [](Context& c) { c.Register<Tuning>().NonLazy().FromInstance(c.Object()->AddComponent<Tuning>()); });
        tuning = &context->Resolve<Tuning>();
    }

    static void SwitchOn() {
        // Set before the event is raised, so that a listener that asks IsActive gets the new
        // answer.
        Static<AdminSwitch>().on = true;
        Static<AdminSwitch>().activated();
    }

    // With 0 seconds no frame runs between press and lift, which makes a plain tap; 1 second holds
    // the finger for 60 frames. The frame at the start lets the effects of an earlier press settle
    // before the object is looked up.
    static void Press(std::string_view name, double seconds = 0) {
        RunFrames();
        const SceneObject* object = World::Get().FindActive(name);
        ASSERT_TRUE(object) << name;
        Input::PressFinger(0, ScreenRectOf(object).Center());
        RunSeconds(seconds);
        Input::LiftFinger(0);
        RunFrames(2);
    }

    Ref<Context> context;
    Ref<Tuning> tuning;
};

TEST_F(AdminTab, NothingIsRecordedUntilAdminModeAndBadTextChangesNothing) {
    EXPECT_FALSE(World::Get().FindActive("Tab"));
    EXPECT_EQ(Static<AdminSwitch>().activated.Snapshot().size(), 1u);
    SwitchOn();
    EXPECT_TRUE(World::Get().FindActive("Tab"));
    const auto lives = AdminValueRegistry::GetMemberByPath("Play/Lives");
    EXPECT_THROW(AdminValueRegistry::TrySetValue(lives, "many"), std::invalid_argument);
    // 3 + 1 = 4, which also shows that the rejected text left the lives at 3.
    EXPECT_EQ(AdminMethodRegistry::CallMethod("Player/Give 1"), "4");
    EXPECT_EQ(AdminMethodRegistry::GetCurrentArguments("Play/Give 5")->at("count"), "5");
    // The path stays known to the test, but there is no object left to set, so the next call
    // reports false instead of throwing.
    tuning->DestroyImmediately();
    EXPECT_FALSE(AdminValueRegistry::TrySetValue(lives, "1"));
}

TEST_F(AdminTab, EditorsMethodsAndPinsWorkByFingerAndGoWithTheirContext) {
    SwitchOn();
    for (const char* name : {"Tab", "Play", "Music/True", "Pace/Editor", "Fast", "Speed/Editor", "2", "Lives/Editor"})
        Press(name);
    // The editor holds "3". The x is not taken and the 0 goes after the 3, so the lives become 30,
    // and Give 5 then makes them 35.
    Input::Type("x0\n");
    Press("Give 5");
    EXPECT_EQ(std::tuple(tuning->lives, tuning->music, tuning->pace, tuning->speed),
              std::tuple(35, true, Pace::Fast, 2.0f));
    // It belongs to the Player group, and Play is the one that is open.
    EXPECT_FALSE(World::Get().FindActive("Give 1"));

    Press("Lives/Label");
    // Holding the button pins the method without calling it: the lives are still 35 when the
    // pinned copy is pressed below.
    Press("Give 5", 1);
    Press("Music/Label");
    Press("Pace/Label");
    // Pace was pressed fourth and is not among them: three pins are the limit.
    EXPECT_THAT(PinnedAdminValues::PinnedPaths(), testing::ElementsAre("Play/Lives", "Play/Give 5", "Play/Music"));
    Press("Pins/Give 5");
    Press("Pins/False");
    // 35 + 5 = 40, read from the pinned row's own input, so the pin must have followed the change.
    EXPECT_EQ(World::Get().FindActive("Pins/Lives")->GetComponent<ValueRow>()->input->Text(), "40");
    EXPECT_FALSE(tuning->music);

    context->Object()->Destroy();
    RunFrames();
    // No pin may keep the path of a member whose context is gone.
    EXPECT_THAT(PinnedAdminValues::PinnedPaths(), testing::Each(""));
    // Admin mode is still on here, so it is the loss of the context that hides the tab and its
    // page.
    EXPECT_FALSE(World::Get().FindActive("Tab") || World::Get().FindActive("Page"));
}

using AdminPanel = Testing::RunningFramework;

TEST_F(AdminPanel, HostsTheTabAndKeepsItsPinsOnScreenWhileClosed) {
    // Install and not Launch, because Tavix has to be installed before the application starts.
    Install({{"debug", "on"}, {"permission.notifications", "granted"}});
    Tavix::Install();
    Application::Start();
    RunSeconds(3);
    const Ref<Tuning> tuning = SceneObject::Create("Tuning")->AddComponent<Tuning>();
    // The project context is already running by now, so the type is registered late.
    ServiceLocator::ProjectContextCreator::ProjectContext()->LateRegister<Tuning>(tuning);
    for (const char* name : {"AdminPanelButton", "TavixTab"}) TapObject(name);
    for (const char* name : {"Play", "Lives/Label", "Music/Label", "Pace/Label"}) TapObject(name);
    // A second tap on the same button closes the panel, while the pins stay.
    TapObject("AdminPanelButton");
    ASSERT_FALSE(Shown("TavixPage"));
    TapObject("Pins/True");
    EXPECT_TRUE(tuning->music);
    for (const char* name : {"Pins/Lives", "Pins/Music", "Pins/Pace"}) {
        ASSERT_TRUE(Shown(name)) << name;
        const Rect pin = ScreenRectOf(Shown(name));
        // The intersection equals the pin only if the whole pin lies within the safe area.
        EXPECT_EQ(pin.Intersection(Screen::Get().SafeArea()), pin) << name;
    }
}

}  // namespace
}  // namespace Kleb::Tavix::Admin
