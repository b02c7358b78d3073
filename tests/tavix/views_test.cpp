/*
 * Checks how views queue, open, close and fit the screen. The fixture makes five controllers
 * outside the container and has a context fulfil their dependencies, which include a source that
 * spawns views from a prefab. Open lists the numbers of the controllers now open, so one string
 * can follow a whole sequence. Opening and closing take half a second each, and the seconds run
 * between steps decide whether a test sees a change finished or midway.
 */
#include "contexts.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/device.h"
#include "engine/ui/node.h"
#include "tavix/example/example_view.h"
#include "tavix/view/button.h"
#include "tavix/view/safe_area_adjuster.h"

namespace Kleb::Tavix::View {
namespace {

using Example::ExampleView;

struct Controller : ViewController<ExampleView> {
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    void Build() override { viewOperator->OpeningDuration = viewOperator->ClosingDuration = 0.5f; }
    using ViewController::view;
};

class Views : public Testing::Contexts {
protected:
    Views() {
        Templates::Register("View", [](SceneObject* root) { root->AddComponent<ExampleView>(); });
        Context& context = Started([](Context& c) {
            c.AddViewer();
            c.Register<Camera>().FromInstance(c.Object()->AddComponent<Camera>());
            c.RegisterFactory<Example::ExampleViewFactory>("View").To<IViewSource<ExampleView>>();
        });
        for (auto& view : views)
            context.FulfillDependencies(ServiceLocator::Instance::Of(view = std::make_shared<Controller>()));
    }

    std::string Open() const {
        std::string open;
        for (std::size_t i = 0; i < views.size(); ++i) open += views[i]->isOpen() ? ToText(i) : "";
        return open;
    }

    std::array<std::shared_ptr<Controller>, 5> views;
};

TEST_F(Views, QueuedViewsOpenByPriorityAndOneClosedWhileWaitingGivesUpItsPlace) {
    views[0]->Open(false, 9);
    views[1]->Open(false, 3);
    views[2]->Open(false, 1);
    views[3]->Open(false, 2);
    views[4]->Open(true, 0);
    // View 0 stays although its 9 is the highest number, for it was open before the others came; 4
    // opens beside it because its first argument is true. The waiting ones follow from the lowest
    // number: 3 with 2, then 1 with 3. View 2 had the lowest, but was closed while waiting and
    // never appears.
    for (const int closing : {4, 2, 0, 3, 1}) {
        // Outlasts a closing and the opening that follows it, half a second each.
        RunSeconds(1);
        notes += Open() + " ";
        views[closing]->Close();
    }
    RunSeconds(1);
    // Giving up its place does not bar it for good: with nothing open it opens at once.
    views[2]->Open(false, 0);
    EXPECT_EQ(notes + Open(), "04 0 0 3 1 2");
}

TEST_F(Views, AClosingTurnsAnOpeningRoundAndTakesItsChildrenAlong) {
    // A view cannot open as the child of one that is not open, and the refusal must leave no view
    // object behind.
    EXPECT_THROW(views[1]->Open(*views[0], nullptr), std::logic_error);
    EXPECT_FALSE(views[1]->view);
    views[0]->Open(true, 0);
    views[1]->Open(*views[0], views[0]->view->Object());
    RunSeconds(0.2);
    // Only 0.2 of the opening's 0.5 seconds have passed, so going back takes 0.2. Both are still
    // open 0.1 seconds later and closed after 0.25, where a full closing would last 0.5. The child
    // closes with its parent without being told.
    views[0]->Close();
    RunSeconds(0.1);
    EXPECT_EQ(Open(), "01");
    RunSeconds(0.15);
    EXPECT_EQ(Open(), "");
    EXPECT_EQ(views[1]->bottomSafeAreaHeight(), 0);
}

TEST_F(Views, TheEditorSimulatesTheSafeAreaOfAReferenceDevice) {
    // Platform and screen size are set before the adjuster is added, since the anchors are checked
    // without running a frame.
    Device::Get().platform = RuntimePlatform::Editor;
    Screen::Get().width = 2436;
    Screen::Get().height = 1125;
    const Node area = Node::Root("Area");
    area.Add<SafeAreaAdjuster>();
    EXPECT_EQ(area->anchorMin, Vec2(132 / 2436.0f, 63 / 1125.0f));
    // 2304 is 2436 - 132, so the left and right insets are equal. The top has none.
    EXPECT_EQ(area->anchorMax, Vec2(2304 / 2436.0f, 1));
}

TEST_F(Views, AButtonReportsItsStatesAndObeysItsPredicate) {
    const Node node = Node::Root("Canvas").AsCanvas(0, Canvas::Space::Overlay).Child("Button").Size(200, 200).Blocks();
    auto* button = node.Add<Button>();
    button->ButtonClickEvent += Note("click ");
    button->ButtonStateChangedEvent += [&](Button::State state) { notes += ToText(int(state)) + " "; };
    RunFrames();
    Tap(ScreenRectOf(node).Center());
    Input::PressKey("Return");
    RunSeconds(0.2);
    // From here on the button refuses: the tap below adds no click, and 4 is the last state
    // reported. The two clicks came from the first tap and from Return.
    button->SetInteractableChecker([] { return false; });
    Tap(ScreenRectOf(node).Center());
    EXPECT_EQ(notes, "2 click 3 click 2 3 4 ");
}

}  // namespace
}  // namespace Kleb::Tavix::View
