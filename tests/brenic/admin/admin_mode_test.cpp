#include <span>

#include <gmock/gmock.h>

#include "app/gestures.h"
#include "brenic/admin/debug_console.h"
#include "brenic/admin/panels/remote_config_panel.h"
#include "brenic/admin/screenshots/screen_shot_capturer.h"
#include "brenic/admin/super_user.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/user_data.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/monetization/ads.h"
#include "brenic/startup/initializer.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/runtime/device.h"
#include "engine/storage/digest.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "support/process.h"
#include "support/running_framework.h"

namespace Kleb::Brenic::Admin {
namespace {

using GameData::RemoteConfigManager;
using testing::Contains;
using testing::ElementsAre;

class AdminMode : public Testing::RunningFramework {
protected:
    AdminMode() { Settings::Set("permission.notifications", "granted"); }

    void Start(const SettingValues& settings = {}) {
        Launch(settings);
        RunSeconds(3);
    }

    /// A code reaches the listener with the start after the one that fetched it.
    void StartWithCode(const std::string& code) {
        Start({{"remote.BRX_admin_key", code}});
        Start();
    }

    static void Act(Sequence gesture) {
        const SequenceHandle running = StartSequence(nullptr, std::move(gesture));
        RunUntil([&] { return !running.IsRunning(); });
    }

    /// Each stroke is two keypad cells: "19" goes from the top left to the bottom right, "55" taps the middle.
    static void Draw(std::initializer_list<std::string_view> strokes) {
        const auto cell = [](char digit) {
            return Screen::Get().Size() * Vec2((digit - '1') % 3 + 0.5f, 2.5f - (digit - '1') / 3) / 3.0f;
        };
        for (const std::string_view stroke : strokes) Act(App::Gestures::Drag(cell(stroke[0]), cell(stroke[1]), 0.1f));
    }

    static void Hold(std::string_view name, float seconds, Vec2 by = Vec2(0)) {
        const Vec2 middle = ScreenRectOf(Shown(name)).Center();
        Act(App::Gestures::Drag(middle, middle + by, seconds));
    }

    static void OpenTab(std::string_view tab) {
        TapObject("AdminPanelButton");
        TapObject(tab);
    }

    static int Lives() { return RemoteConfigManager::GetIntValue("PLIX_healthV2", -1); }
};

TEST_F(AdminMode, OnlyTheWholeGestureSwitchesItOnAndAChangedCodeSwitchesItOff) {
    StartWithCode("1x-=!a");
    Draw({"11", "37", "19", "46", "13", "79", "28", "88", "28", "46"});
    EXPECT_FALSE(SuperUser::IsActive() || Shown("AdminPanelButton"));
    Draw({"11", "19", "37", "46", "13", "79", "28", "88", "28", "46"});
    EXPECT_EQ(Prefs::GetString("BRX.Admin"), Sha256("1x-=!a"));

    Start();
    EXPECT_TRUE(Shown("AdminPanelButton"));
    EXPECT_EQ(Events("admin_activated").size(), 2u);
    Start({{"remote.BRX_admin_key", "9"}});
    EXPECT_FALSE(SuperUser::IsActive() || Shown("AdminPanelButton"));
    Draw({"99"});
    EXPECT_TRUE(SuperUser::IsActive());

    Start({{"remote.BRX_admin_key", "brumvale"}});
    SuperUser::Activate();
    EXPECT_FALSE(SuperUser::IsActive());
}

TEST_F(AdminMode, ErasingKeepsTheFrameworksDataAndTheBaitBarsTheDeviceForGood) {
    StartWithCode("1");
    Draw({"11"});
    Prefs::SetInt("PLIX_RegularLevel", 7);
    Prefs::SetFloat("BRX.SomethingNew", 1.5f);
    OpenTab("ClearPrefs");
    EXPECT_FALSE(Prefs::HasKey("PLIX_RegularLevel"));
    EXPECT_EQ(Prefs::GetFloat("BRX.SomethingNew"), 1.5f);
    TapObject("Bait");
    StartWithCode("9");
    Draw({"99"});
    EXPECT_FALSE(SuperUser::IsActive());
}

TEST_F(AdminMode, TheButtonIsDraggedTappedAndHeld) {
    Start({{"debug", "on"}});
    Hold("AdminPanelButton", 0.3f, {200, -300});
    Start();
    EXPECT_EQ(Shown("AdminPanelButton")->anchoredPosition, Vec2(200, -300));
    Hold("AdminPanelButton", 1.2f);
    EXPECT_FALSE(Shown("AdminPanel"));
    EXPECT_EQ(ScreenRectOf(Shown("AdminPanelButton")).Size(), Vec2(1080, 40));
    Hold("AdminPanelButton", 0.3f, {200, 0});
    EXPECT_TRUE(Shown("HomePage"));
    TapObject("RemoteTab");
    EXPECT_FALSE(Shown("HomePage") || Shown("TavixTab"));
    TapObject("RemoteTab");
    TapObject("LogStatus");
    EXPECT_TRUE(Shown("ConsolePanel/Line"));
}

TEST_F(AdminMode, ALineLoggedToAFullLogPageMakesOnlyItsOwnLabel) {
    Start({{"debug", "on"}});
    const auto labels = [] {
        std::vector<Label*> shown;
        for (SceneObject* line : Shown("ConsolePanel")->GetComponentInChildren<ScrollView>()->content->Children())
            shown.push_back(line->GetComponent<Label>());
        return shown;
    };
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (const Label* label : labels()) shown.push_back(label->text);
        return shown;
    };
    // What the tab shows when its labels are all made anew.
    const auto rebuilt = [&](std::string_view tab) {
        TapObject(tab == "All" ? "Errors" : "All");
        TapObject(tab);
        return texts();
    };
    // Asking whether a label overflows lays it out for its rectangle, as drawing it does.
    const auto show = [&](const std::string& text, LogType type) {
        Console::Write(type, text);
        RunFrames();
        for (Label* label : labels()) label->Overflows();
    };
    DebugConsole::Init();
    for (int i = 0; i < 200; ++i)
        Console::Write(i % 7 == 0 ? LogType::Error : LogType::Log, Format("line {} {}", i, std::string(80, 'x')));
    DebugConsole::ShowPanel();
    RunFrames();
    ASSERT_EQ(labels().size(), 150u);

    const std::vector<Label*> before = labels();
    const std::size_t logged = consoleLines.size();
    show("one more", LogType::Log);
    // The game may log a line of its own meanwhile.
    const auto added = static_cast<std::ptrdiff_t>(consoleLines.size() - logged);
    const std::vector<Label*> after = labels();
    ASSERT_EQ(after.size(), 150u);
    ASSERT_THAT(added, testing::AllOf(testing::Ge(1), testing::Le(3)));
    EXPECT_TRUE(std::equal(before.begin() + added, before.end(), after.begin()));
    EXPECT_THAT(texts(), Contains("one more"));
    // Measured once, and drawn as measured.
    for (const Label* made : std::span(after).last(added)) EXPECT_EQ(made->Layouts(), 1u);
    const std::vector<std::string> all = texts();
    EXPECT_EQ(rebuilt("All"), all);

    // A line that the tab does not show changes nothing; one that it shows is added after the rest.
    TapObject("Errors");
    const std::vector<Label*> errors = labels();
    show("a plain line", LogType::Log);
    EXPECT_EQ(labels(), errors);
    show("an error", LogType::Error);
    EXPECT_EQ(labels().size(), errors.size() + 1);
    EXPECT_EQ(labels().back()->text, "an error");
    const std::vector<std::string> shown = texts();
    EXPECT_EQ(rebuilt("Errors"), shown);

    // Lines that are no longer kept leave the page, even where fewer than a page's worth of new ones come after them.
    for (int i = 0; i < 2100; ++i) Console::Log("filler");
    show("the last error", LogType::Error);
    EXPECT_THAT(texts(), ElementsAre("the last error"));
    EXPECT_EQ(rebuilt("Errors"), texts());
}

TEST_F(AdminMode, AnOverrideSurvivesARestartUntilItIsDeleted) {
    Start({{"debug", "on"}, {"remote.PLIX_healthV2", "4"}});
    RemoteConfigPanel::AddUpdatedParameter("PLIX_healthV2", "5");
    OpenTab("RemoteTab");
    TapObject("SelectOverride");
    TapObject("RemoteValue");
    Input::Type("\b7 0");
    TapObject("RemoteTab");
    RemoteConfigPanel::AddUpdatedParameter("PLIX_healthV2", "1\u222B2");
    Start();
    EXPECT_EQ(Lives(), 70);

    OpenTab("RemoteTab");
    TapObject("DeleteOverride");
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "");

    SuperUser::SetModifiedRemoteConfigString("PLIX_healthV2\u222B1\u222B2");
    Start();
    EXPECT_EQ(Lives(), 4);
}

TEST_F(AdminMode, ALongValueIsEditedAndStoredWhole) {
    std::string value = "{";
    for (int member = 0; std::ssize(value) < 100'000; ++member)
        value += Format("{}\"member{}\":[{},\"text{}\"]", member > 0 ? "," : "", member, member, member);
    value += "}";
    Start({{"debug", "on"}, {"remote.PLIX_artboard", value}});
    OpenTab("RemoteTab");
    ASSERT_EQ(RemoteConfigPanel::Instance()->parametersDropdown->SelectedText(), "PLIX_artboard");
    InputField& field = *RemoteConfigPanel::Instance()->valueInputField;
    ASSERT_GT(field.Text().size(), value.size());
    // Shown, the caret stands at the end.
    field.Focus();
    Input::Type("!");
    RunFrames(1);
    Tap(ScreenRectOf(Shown("RemoteValue")).Center());
    Input::Type("Z");
    RunFrames(1);
    TapObject("RemoteTab");

    const std::string stored = RemoteConfigManager::GetStringValue("PLIX_artboard", "");
    const std::size_t typed = stored.find('Z');
    ASSERT_NE(typed, std::string::npos);
    EXPECT_GT(typed, 0u);
    EXPECT_LT(typed, value.size() / 10) << "The tap lands among the lines that show";
    EXPECT_EQ(stored.substr(0, typed) + stored.substr(typed + 1), value + "!");
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "PLIX_artboard\u222B" + stored);
}

TEST_F(AdminMode, TheDefaultsPinWhatTheServerChangedExceptTheAdminCode) {
    Start({{"debug", "on"}, {"remote.PLIX_healthV2", "4"}, {"remote.BRX_admin_key", "1"}});
    OpenTab("RemoteTab");
    TapObject("UseDefaults");
    EXPECT_EQ(Lives(), 3);
    EXPECT_FALSE(RemoteConfigPanel::ModifiedParametersDict().contains("BRX_admin_key"));
    TapObject("ResetAll");
    EXPECT_EQ(Lives(), 4);
    EXPECT_FALSE(Shown("SelectOverride"));
}

TEST_F(AdminMode, TheAdsPageForcesAdsAndMediationsAndShowsTestAds) {
    const auto caption = [](const char* button) { return Shown(button)->GetComponentInChildren<Label>()->text; };
    Start({{"debug", "on"}});
    Initializer::PostPrivacyInitializeSystems();
    OpenTab("AdsTab");
    TapObject("ForcedAds");
    RunSeconds(3);
    TapObject("TestInter");
    RunSeconds(4);
    TapObject("AdClose");
    EXPECT_EQ(SuperUser::InterStats().ImpressionCount, 1);

    std::string states = caption("ForcedAds");
    for (int press = 0; press < 2; ++press) {
        TapObject("ForcedAds");
        states += " " + caption("ForcedAds");
    }
    EXPECT_EQ(states, "ON OFF -");

    TapObject("BannerMediation");
    EXPECT_EQ(caption("BannerMediation"), "PLACE*");
    Start();
    OpenTab("AdsTab");
    EXPECT_EQ(caption("BannerMediation") + " " + caption("InterMediation"), "PLACE MAX");
}

TEST_F(AdminMode, OneCaptureSavesTheStoreSizesAndPutsEverythingBack) {
    Start({{"debug", "on"}});
    Core::UIElements::ScreenShotButton()->SetActive(true);
    std::string calls;
    Core::UserData::AddNoAdsStatusListener(
        [&](bool noAds) { calls += ToText(noAds) + (Shown("AdminPanelButton") ? "+ " : "- "); });
    Hold("ScreenShotButton", 0.7f);
    Hold("ScreenShotButton", 0.1f);
    Hold("ScreenShotButton", 0.1f);
    ASSERT_TRUE(RunUntil([] { return Time::TimeScale() == 0; }));
    Tools::ScreenShotCapturer::CaptureScreenshots("again");
    RunSeconds(6);

    std::vector<std::string> sizes;
    for (const auto& file : std::filesystem::recursive_directory_iterator(dataFolder.Path() / "phone")) {
        if (!file.path().string().ends_with("_def.png")) continue;
        const auto picture = Bitmap::Decode(ToBytes(Testing::ReadFile(file)));
        sizes.push_back(Format("{}x{}", picture->width, picture->height));
    }
    EXPECT_THAT(sizes, testing::UnorderedElementsAre("1080x1920", "1242x2688", "1242x2208", "2048x2732"));
    EXPECT_EQ(calls, "True- False+ ");
    EXPECT_EQ(Screen::Get().Size(), Vec2(1080, 2400));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Prefs::HasKey("BRX.NoAds"));
}

TEST_F(AdminMode, ACaptureHidesEvenAForcedBannerAndBringsItBack) {
    Start({{"debug", "on"}});
    Initializer::PostPrivacyInitializeSystems();
    SuperUser::ForceAds(true);
    RunSeconds(1);
    Monetization::Ads::Banner().Show();
    RunSeconds(2);
    ASSERT_TRUE(Shown("SampleBanner"));
    Tools::ScreenShotCapturer::CaptureScreenshots("def");
    RunFrames(4);
    EXPECT_FALSE(Shown("SampleBanner"));
    RunSeconds(6);
    EXPECT_TRUE(Shown("SampleBanner"));
}

TEST_F(AdminMode, SelectingAFrameworkOverrideShowsItsGroup) {
    Start({{"debug", "on"}});
    RemoteConfigPanel::AddUpdatedParameter("BRX_admin_key", "7");
    OpenTab("RemoteTab");
    const Color hidden = Shown("BrenicKeys")->GetComponent<Image>()->color;
    TapObject("SelectOverride");
    EXPECT_EQ(RemoteConfigPanel::Instance()->parametersDropdown->SelectedText(), "BRX_admin_key");
    EXPECT_EQ(RemoteConfigPanel::Instance()->brenicParamsVisibilityText->text, "HIDE");
    EXPECT_NE(Shown("BrenicKeys")->GetComponent<Image>()->color, hidden);
    TapObject("BrenicKeys");
    EXPECT_EQ(Shown("BrenicKeys")->GetComponent<Image>()->color, hidden);
}

TEST_F(AdminMode, HooksRunByPriorityAndAFailingOneLeavesTheScreenAsItWas) {
    Start({{"debug", "on"}});
    std::vector<std::string> reloaded;
    const auto note = [&](const std::string& text) { reloaded.push_back(text); };
    const auto saveOnce = [&]() -> std::string {
        return reloaded.empty() ? "high" : throw std::runtime_error("broken");
    };
    Tools::ScreenShotCapturer::AddListener("a", [] { return "low"; }, note, 5);
    Tools::ScreenShotCapturer::AddListener("b", saveOnce, note, 10);
    Tools::ScreenShotCapturer::CaptureScreenshots("def");
    RunSeconds(3);
    EXPECT_THAT(reloaded, ElementsAre("high", "low"));
    EXPECT_EQ(Screen::Get().Size(), Vec2(1080, 2400));
    EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
}  // namespace Kleb::Brenic::Admin
