/*
 * Exercises the device facts, tier choice, safe area layout, dialogs, review flow, sharing and
 * bottom blocker against a simulated Android device. A test first feeds string settings to Install
 * or Launch, then calls the service and checks its return value, the log, the journal of platform
 * calls or the screen. Faults are settings too, so a test can switch a platform call between
 * working, failing and throwing while it runs. Callbacks and interface changes may need frames, so
 * RunFrames or RunSeconds has to come before many of the checks.
 */
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/monetization/bottom_area/bottom_area.h"
#include "brenic/tools/device/brx_safe_area_adjuster.h"
#include "brenic/tools/device/device_classifier.h"
#include "brenic/tools/device/native_data.h"
#include "brenic/tools/device/precise_locale.h"
#include "brenic/tools/native/base_bottom_area_blocker.h"
#include "brenic/tools/native/in_app_rating.h"
#include "brenic/tools/native/native_popup.h"
#include "brenic/tools/native/social_media_manager.h"
#include "brenic/tools/tools_fixture.h"
#include "engine/core/workers.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/ui/node.h"
#include "engine/ui/pointer_events.h"

namespace Kleb::Brenic::Tools {
namespace {

using Core::Store;
using DeviceServices = ToolsTest;

// The four 1000x2100 rows share one shape and vary density and name. At 310 dpi the diagonal is
// about 7.5 inches and the name decides: "TAB" counts in capitals, while "Notepad" does not match.
// At 400 dpi it is about 5.8 inches, and there even "Big Tab" is not enough.
TEST_F(DeviceServices, ATabletIsKnownBySizeShapeAndName) {
    const struct {
        const char *screen, *dpi, *model;
        bool isTablet;
    } cases[] = {{"1600x2560", "300", "Slate", true},
                 {"1000x2100", "310", "Slate", false},
                 {"1000x2100", "310", "Big TAB 3", true},
                 {"1000x2100", "400", "Big Tab", false},
                 {"1000x2100", "310", "Notepad", false}};
    for (const auto& device : cases) {
        Install({{"screen", device.screen}, {"device.dpi", device.dpi}, {"device.model", device.model}});
        EXPECT_EQ(NativeData::IsTablet(), device.isTablet) << device.screen << " " << device.model;
    }
}

TEST_F(DeviceServices, FactsFollowTheSystem) {
    Launch({{"safe_area", "10,80,20,40"},
            {"volume", "7"},
            {"font_scale", "1.3"},
            {"display_zoom", "0.9"},
            {"country", "DE"},
            {"version_code", "42"}});
    // The insets read left, top, right, bottom, and y grows upwards from the bottom edge. On the
    // 1080x2400 screen the corners are therefore (10, 40) and (1080 - 20, 2400 - 80) = (1060,
    // 2320).
    EXPECT_EQ(NativeData::SafeArea(), (Rect{{10, 40}, {1060, 2320}}));
    EXPECT_EQ(NativeData::SoundLevel(), 46);
    EXPECT_EQ(NativeData::FontSize(), 1);
    EXPECT_EQ(NativeData::DisplaySize(), -1);
    EXPECT_EQ(NativeData::VersionCode(), "42");
    EXPECT_EQ(PreciseLocale::GetLanguageID() + PreciseLocale::GetCurrencyCode(), "en_DEEUR");
    EXPECT_FALSE(NativeData::IsDarkModeOn());
    Settings::Set("dark_mode", "on");
    EXPECT_TRUE(NativeData::IsDarkModeOn());

    // At API level 27 the insets set above no longer count and the whole screen is reported as
    // safe.
    Settings::Set("device.api_level", "27");
    Settings::Set("installer", "com.amazon.venezia");
    EXPECT_EQ(NativeData::SafeArea(), (Rect{{0, 0}, {1080, 2400}}));
    EXPECT_EQ(NativeData::InstallSource(), Store::Amazon);
    EXPECT_EQ(Logged("Installer package name: com.amazon.venezia"), 1);
}

TEST_F(DeviceServices, FactsThatJavaCannotGiveFallBack) {
    Launch({{"fault.packages", "throw"}, {"fault.file_sizes", "throw"}});
    EXPECT_EQ(NativeData::InstallSource(), Store::Unknown);
    EXPECT_EQ(NativeData::InstallerPackageName(), "");
    EXPECT_EQ(NativeData::CacheSize(), 0);
    EXPECT_EQ(Logged("Failed to get cache size: "), 1);
    // A failed lookup must not be cached as an empty name, so the next call after the fault clears
    // has to ask the system again.
    Settings::Set("fault.packages", "none");
    EXPECT_EQ(NativeData::InstallerPackageName(), "com.android.vending") << "the empty answer was kept";
}

TEST_F(DeviceServices, TheUpdateCheckAnswersOnceOnTheMainThread) {
    Launch({{"store.update_available", "on"}});
    std::vector<bool> answers;
    for (const char* fault : {"none", "fail", "throw"}) {
        Settings::Set("fault.app_update", fault);
        // The stored value is true only if an update is available and the callback runs on the
        // main thread. Failures must still answer, with false, or the list would come out short.
        NativeData::GetIsUpdateAvailableAsync([&](bool available) { answers.push_back(available && IsMainThread()); });
        RunSeconds(0.5);
    }
    EXPECT_THAT(answers, ElementsAre(true, false, false));
}

TEST_F(DeviceServices, TheTierWeighsChipMemoryAndApiLevel) {
    const struct {
        const char *gpu, *memory, *api, *config;
        DeviceClass tier;
    } cases[] = {{"Unheard of", "8192", "35", "{}", DeviceClass::Tier1},
                 {"Unheard of", "4096", "28", "{}", DeviceClass::Tier2},
                 {"Mali-G52 (TM) MC2", "4096", "28", "{}", DeviceClass::Tier3},
                 {"Unheard of", "4096", "28", R"({"androidConfig":{"gpu_coefficient":0.8}})", DeviceClass::Tier1}};
    for (const auto& device : cases) {
        Launch({{"device.gpu", device.gpu},
                {"device.memory", device.memory},
                {"device.api_level", device.api},
                {"remote.BRX_device_classification_config", device.config}});
        EXPECT_EQ(DeviceClassifier::GetDeviceType(), device.tier) << device.gpu << " " << device.config;
    }
}

TEST_F(DeviceServices, TheAdjusterKeepsAPanelAboveTheStrip) {
    Launch({{"safe_area", "0,400,0,0"}});
    const Node panel = Node::Root("Canvas").AsCanvas(0, Canvas::Space::Overlay).Child("Panel").Stretch();
    auto* adjuster = panel.Add<BrxSafeAreaAdjuster>();
    adjuster->Apply(0.1f);
    // The strip is a fraction of the safe height, not of the screen: the top inset leaves 2400 -
    // 400 = 2000, and 0.1 of that is 200.
    EXPECT_NEAR(ScreenRectOf(panel).min.y, 200, 0.1);
    EXPECT_NEAR(ScreenRectOf(panel).max.y, 2000, 0.1);

    // The event alone must make the adjuster lay the panel out again; Apply is not called here.
    Monetization::BottomArea::TriggerVisibilityChanged();
    EXPECT_NEAR(ScreenRectOf(panel).min.y, 0, 0.1);

    adjuster->isScaleForIphone = adjuster->isAutoScale = true;
    adjuster->Apply(0.1f);
    EXPECT_EQ(panel->anchorMin.y, 0);
    // With scaling on, the panel shrinks instead of moving its lower anchor: (2000 - 200) / 2400 =
    // 0.75.
    EXPECT_FLOAT_EQ(panel->localScale.x, 0.75f);
}

TEST_F(DeviceServices, EachDialogRunsItsOwnActionsOnTheMainThread) {
    Launch();
    std::string pressed;
    const auto button = [&](std::string label) {
        // The label is captured by copy because the action runs after this lambda has returned,
        // while pressed is shared by reference. A "!" in the result marks an action that ran off
        // the main thread.
        return NativeButton{label, [&, label] { pressed += IsMainThread() ? label : "!"; }};
    };
    NativePopup::Prompt("Two", "", button("a"), button("b"));
    NativePopup::Prompt("Three", "", button("c"), button("d"), button("e"));
    NativePopup::Prompt("Dismissed", "", button("f"));
    RunFrames(3);
    // Dialogs stack with the newest on top. Back closes "Dismissed" without running f, Neutral is
    // then d in "Three", and Negative is b in "Two". Had "Three" stayed open, the last tap would
    // not have reached b.
    PressBack();
    TapObject("Neutral");
    TapObject("Negative");
    RunFrames(3);
    EXPECT_EQ(pressed, "db");
    EXPECT_FALSE(Shown("AlertDialog"));

    NativePopup::PromptWithImage("Image", "", Bitmap{1, 1, Bytes(4)}, button("g"));
    EXPECT_EQ(Logged("ShowWithImage is not implemented in this platform"), 1);
    EXPECT_FALSE(Files::Exists(Paths::Get().persistentData + "/temp_popup_image.png"));
}

TEST_F(DeviceServices, ALinkInADialogOpens) {
    Launch();
    const std::string label = "A privacy policy with a name so long that it fills the line";
    NativePopup::Prompt("Privacy", label, label, "https://vondrel.example/privacy", NativeButton{"OK"});
    RunFrames(3);
    // The message rectangle is read straight afterwards, so layout must be up to date. The link
    // text is the entire message and fills the line, which lets a fixed fraction of the rectangle
    // land on it.
    Layout::RebuildAll();
    Tap(ScreenRectOf(Shown("Message")).At({0.3f, 0.8f}));
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://vondrel.example/privacy"));
}

TEST_F(DeviceServices, TheFormAcceptsOnlyAMailAddress) {
    Launch();
    std::vector<std::string> accepted;
    NativePopup::PromptForm("Mail", "", " a@b", {"OK", [&](const std::string& text) { accepted.push_back(text); }},
                            {"Cancel"});
    RunFrames(3);
    // " a@b" has no dot in its domain, so this tap must neither call the action nor close the
    // form. Back must leave it open as well, since the text box is used next.
    TapObject("Positive");
    PressBack();
    TapObject("TextBox");
    Input::Type(".c ");
    RunFrames(3);
    TapObject("Positive");
    RunFrames(3);
    EXPECT_THAT(accepted, ElementsAre("a@b.c"));
}

TEST_F(DeviceServices, TheReviewFlowAlwaysResumesTheApplication) {
    Launch();
    std::vector<bool> results;
    InAppRating::Request([&](bool result) { results.push_back(result); });
    TapObject("ReviewStar4");
    EXPECT_EQ(Core::AppPauseTracker::PauseReason(), Core::PauseReason::InAppRating);
    TapObject("ReviewSubmit");
    for (const char* assignment :
         {"fault.review.launch=fail", "fault.review.request=fail", "fault.review.request=throw"}) {
        // Waiting comes before the new fault is set, so the previous request finishes under its
        // own settings. Nothing runs after the last request, so a throw has to be answered before
        // Request returns.
        RunSeconds(0.5);
        Settings::Assign(assignment);
        InAppRating::Request([&](bool result) { results.push_back(result); });
    }
    EXPECT_THAT(results, ElementsAre(true, false, false, false));
    // Only the successful request and the one with the launch fault get as far as launching; when
    // the request step fails or throws, launch is not reached.
    EXPECT_EQ(Journal("review", "launch").size(), 2u);
    EXPECT_FALSE(Core::AppPauseTracker::IsPaused());
}

TEST_F(DeviceServices, AnImageIsSavedOnceHoweverOftenItIsShared) {
    Launch({{"fault.gallery", "fail"}});
    SocialMediaManager::Share(Bytes{1}, "win.png");
    EXPECT_EQ(Logged("Failed to save image to gallery"), 1);
    Settings::Set("fault.gallery", "none");
    for (int i = 0; i < 2; ++i) {
        SocialMediaManager::Share(Bytes{1}, "win.png");
        TapObject("ShareCancel");
    }
    // The two entries are the failed save and the first one that worked. A failure does not mark
    // the image as saved, but a success does, so the third share reuses it.
    EXPECT_EQ(Journal("gallery").size(), 2u);
    EXPECT_THAT(Journal("intents", "start").back()["android.intent.extra.STREAM"], HasSubstr("win.png"));
}

TEST_F(DeviceServices, AllBlockersShareOneBottomView) {
    Launch();
    // The service is looked up anew for every call, so state has to carry over from one lookup to
    // the next.
    const auto blocker = [] {
        return Core::Internal::ReflectionHelper::GetServiceInstance<Internal::BaseBottomAreaBlocker>();
    };
    blocker()->Show();
    blocker()->Create(100);
    blocker()->Create(300);
    RunFrames();
    // The second Create must not resize the existing view: a height of 100 covers y = 90 but not
    // 110, whereas 300 would cover both. One Destroy is enough to undo both Create calls.
    EXPECT_TRUE(EventSystem::IsOverInterface({500, 90}));
    EXPECT_FALSE(EventSystem::IsOverInterface({500, 110}));
    blocker()->Destroy();
    RunFrames();
    EXPECT_FALSE(EventSystem::IsOverInterface({500, 90}));
}

}  // namespace
}  // namespace Kleb::Brenic::Tools
