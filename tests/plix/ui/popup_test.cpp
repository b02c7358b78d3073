/*
 * Drives the popups of the running game through taps, the back key and direct requests to the UI
 * manager, then checks what rests on top, what stays visible and which game status follows. Each
 * test starts the game first and works on the singletons of that run. Opening and closing take
 * time, so a test settles on the expected popup before it looks at objects; a check without that
 * wait looks at the state in between on purpose.
 */
#include "engine/core/settings.h"
#include "engine/core/workers.h"
#include "engine/input/input.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/label.h"
#include "on_screen.h"
#include "plix/services/sdk/ad_controller.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/base/ui_transition.h"
#include "plix/ui/popups/info_popups.h"
#include "plix/ui/theme/color_correction_handler.h"

namespace Plix {
namespace {

class Popups : public OnScreen {
protected:
    // Misses until the status leaves Gameplay, so the number of lives left doesn't matter. A
    // failed assertion ends only this helper, and the calling test goes on.
    static void Lose() {
        while (Status() == GameStatus::Gameplay) Miss();
        ASSERT_TRUE(SettlesOn(PopupName::Fail));
    }
};

TEST_F(Popups, TheBackKeyPausesAndResumesALevel) {
    Play();
    PressBack();
    ASSERT_TRUE(SettlesOn(PopupName::Settings));
    EXPECT_EQ(Status(), GameStatus::LevelPaused);
    EXPECT_TRUE(Shown("Continue") && Shown("Home") && !Shown("Language") && !Shown("PrivacyPolicy"));
    PressBack();
    ASSERT_TRUE(SettlesOn(PopupName::None));
    EXPECT_EQ(Status(), GameStatus::Gameplay);
    // A find that counts proves that touches reach the level again, which the status alone would
    // not show.
    Find(0);
    EXPECT_TRUE(Gameplay().IsFound(0));
}

TEST_F(Popups, OnlyTheTopOneShowsAndClosingItBringsItsParentBack) {
    Boot();
    for (const PopupName name : {PopupName::Settings, PopupName::Language, PopupName::Share}) {
        UI().OpenPopup(name);
        ASSERT_TRUE(SettlesOn(name));
    }
    // All three are still stacked here, but the two parents are hidden beneath Share.
    EXPECT_FALSE(Shown("Settings") || Shown("Language"));
    PressBack();
    ASSERT_TRUE(SettlesOn(PopupName::Language));
    EXPECT_FALSE(Shown("Share"));

    // One tap near the corner must end at None although Settings still lies beneath Language: a
    // tap on the background closes the whole chain, while the back key went up a single step.
    Tap({20, 20});
    ASSERT_TRUE(SettlesOn(PopupName::None));
    EXPECT_FALSE(Shown("Settings") || Shown("Language") || Shown("ClosableBackground"));
    EXPECT_EQ(Status(), GameStatus::MainMenu);
}

TEST_F(Popups, RequestsThatCrossEachOtherLeaveNothingBehind) {
    Boot();
    int closed = 0;
    UI().OpenPopup(PopupName::Settings);
    // The repeated request and the one for Language come without a frame in between, so the active
    // popup must already change within the call.
    UI().OpenPopup(PopupName::Settings);
    UI().OpenPopup(PopupName::Language);
    EXPECT_EQ(UI().GetActivePopup(), PopupName::Language);
    // Both closings are asked for before either can finish, and Share is opened on top of them.
    // Each callback must still run, hence 2.
    UI().CloseActivePopupBySystem([&] { ++closed; });
    UI().CloseActivePopupBySystem([&] { ++closed; });
    UI().OpenPopup(PopupName::Share);
    ASSERT_TRUE(SettlesOn(PopupName::Share));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(UI().activePopup, PopupName::Share);
    EXPECT_FALSE(Shown("Settings") || Shown("Language"));
    // Catches an input lock that an interrupted opening or closing failed to give back.
    EXPECT_TRUE(UIButton::IsAnyButtonClickable());
}

TEST_F(Popups, TextsPreparedBeforeTheFirstOpeningAreThoseThatItShows) {
    Boot();
    UIPopup& gift = *UI().popups.at(PopupName::WelcomeGift);
    // The three snapshots walk this one list, so index i means the same label in each of them.
    const std::vector<Label*> labels = gift.content->GetComponentsInChildren<Label>(true);
    const auto looks = [&] {
        std::vector<std::tuple<std::string, TextStyle, Color>> all;
        for (const Label* label : labels) all.emplace_back(label->text, label->style, label->color);
        return all;
    };
    // Must be taken before ShowTexts: it tells which labels were still empty, and thus which texts
    // the preparation supplied.
    const auto unprepared = looks();
    UI().PopupAs<PopupWelcomeGift>(PopupName::WelcomeGift).ShowTexts();
    bool done = false;
    StartSequence(&gift, [&]() -> Sequence {
        co_await gift.PrepareTexts();
        done = true;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    const auto prepared = looks();
    UI().OpenPopup(PopupName::WelcomeGift);
    ASSERT_TRUE(SettlesOn(PopupName::WelcomeGift));
    const auto opened = looks();
    int textsSetAhead = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Adds 1 for each label that began empty. Without this count the comparison would also
        // pass if the preparation had set nothing.
        textsSetAhead += std::get<0>(unprepared[i]).empty();
        EXPECT_EQ(prepared[i], opened[i]) << labels[i]->Name();
    }
    // Those of the language table, and the amount.
    EXPECT_GE(textsSetAhead, 3);
}

TEST_F(Popups, ATextThatGrowsInIsPreparedAtEveryScaleOfItsEntrance) {
    Boot();
    UICanvas& rewards = *UI().canvases.at(CanvasName::Rewards);
    Label* title = nullptr;
    for (Label* label : rewards.content->GetComponentsInChildren<Label>(true))
        if (label->Object()->name == "Title") title = label;
    ASSERT_TRUE(title);
    const auto* transition = title->Object()->GetComponentInParent<UITransition>();
    // With an entrance scale of 1 the title would not grow, and the loop over the scales would
    // prove nothing.
    ASSERT_TRUE(transition && transition->EntranceScale() < 1);
    bool prepared = false;
    StartSequence(&rewards, [&]() -> Sequence {
        co_await rewards.PrepareTexts();
        prepared = true;
    });
    RunFrames(100);
    ASSERT_TRUE(prepared);
    // Lets pending work finish before the count is taken, as glyphs that arrived later would look
    // like ones missed by the preparation.
    Workers::Settle();
    auto& atlas = Static<GlyphAtlas>();
    const std::size_t count = atlas.Count();
    // The factor from the present scale to the one at rest. With 1 at rest and 0.5 now it is 2, so
    // the scales below are fractions of the resting size, whatever size the title has at the
    // moment.
    const float atRest = transition->originalScale.y / transition->Object()->localScale.y;
    for (const float scale : {transition->EntranceScale(), 0.4f, 0.55f, 0.7f, 0.85f, 1.0f}) {
        title->Prepare(title->text, scale * atRest);
        Workers::Settle();
        // An unchanged count means that the atlas already held each glyph at this scale.
        EXPECT_EQ(atlas.Count(), count) << scale;
    }
    // A scale beyond the entrance's was not prepared.
    title->Prepare(title->text, 1.5f * atRest);
    Workers::Settle();
    EXPECT_GT(atlas.Count(), count);
}

TEST_F(Popups, AHeldButtonShutsOutOtherFingersUntilItIsReleasedOrHidden) {
    Boot();
    Press("OpenSettings");
    ASSERT_TRUE(SettlesOn(PopupName::Settings));
    constexpr int kOtherFinger = 77;
    // This finger is never lifted in the test. It first shuts out the taps on the other button,
    // then the popup closes under it, so only the hiding of the held button can free the input.
    Input::PressFinger(kOtherFinger, MiddleOf("SettingsMusic"));
    RunFrames(2);
    TapObject("SettingsSound");
    TapObject("SettingsSound");
    EXPECT_EQ(Logged("Button Clicked: SettingsSound"), 0);

    UI().CloseActivePopupBySystem();
    ASSERT_TRUE(SettlesOn(PopupName::None));
    EXPECT_TRUE(UIButton::IsAnyButtonClickable());
}

TEST_F(Popups, ThemeCorrectionAndLanguageApplyAtOnceAndSurviveARestart) {
    Boot();
    const Color light = Camera::Main()->background;
    Press("OpenSettings");
    Press("SettingsDarkMode");
    Press("SettingsColorBlind");
    const Color dark = Camera::Main()->background;
    EXPECT_LT(dark.g, light.g);
    EXPECT_TRUE(Camera::Main()->colorCorrection);
    // Kept to compare with the paper of the Language popup, which was not open when the theme
    // changed.
    const Color paper = Shown("Card/Paper")->RequireComponent<Image>()->color;
    EXPECT_LT(paper.g, 0.5f);

    Press("Language");
    ASSERT_TRUE(SettlesOn(PopupName::Language));
    EXPECT_EQ(Shown("Card/Paper")->RequireComponent<Image>()->color, paper) << "it was closed when the theme changed";
    RunSeconds(1);
    Press("German");
    EXPECT_EQ(TextOf("Header/Title"), SDKManager::Localization::GetText("LanguageWord", Language::German));
    // Choosing a language only previews it in the popup's own title; the game's language changes
    // with Select.
    EXPECT_EQ(SDKManager::Localization::GetLanguage(), Language::English);
    Press("Select");
    ASSERT_TRUE(RunUntil([&] { return Logged("Menu closed: Main") == 1; }));
    EXPECT_EQ(SDKManager::Localization::GetLanguage(), Language::German);

    // Nothing is pressed after this second start, so the dark background, the correction and the
    // language can only come from what was saved.
    Boot();
    EXPECT_EQ(Camera::Main()->background, dark);
    EXPECT_TRUE(Camera::Main()->colorCorrection);
    EXPECT_EQ(SDKManager::Localization::GetLanguage(), Language::German);
}

TEST_F(Popups, AWaitOverTheFailPopupReturnsToItWithoutASecondAd) {
    UserData::TurnOffAds.Set(false);
    Play({{"remote.PLIX_fail_ad", "1"}});
    // Okay serves as a marker: the failure's ad overwrites it with None. The reference stays bound
    // to the controller's field, so later reads see each change.
    ButtonName& lastAd = AdController::Instance()->lastButtonName = ButtonName::Okay;
    Lose();
    // Reads the trace of the first ad and puts the marker back in one step, ready to reveal a
    // second one.
    EXPECT_EQ(std::exchange(lastAd, ButtonName::Okay), ButtonName::None);
    // The back key must not close the fail popup.
    PressBack();
    RunSeconds(1);
    EXPECT_EQ(UI().GetActivePopup(), PopupName::Fail);

    Settings::Set("network", "off");
    RunSeconds(5);
    UI().OpenPopup(PopupName::NoInternet);
    RunSeconds(5);
    EXPECT_EQ(UI().GetActivePopup(), PopupName::NoInternet);
    Settings::Set("network", "on");
    ASSERT_TRUE(SettlesOn(PopupName::Fail));
    Press("Restart");
    AwaitStatus(GameStatus::Gameplay);
    // The marker is untouched, so neither the return from NoInternet nor the restart has asked for
    // another ad.
    EXPECT_EQ(lastAd, ButtonName::Okay);

    RunSeconds(1);
    Lose();
    EXPECT_EQ(lastAd, ButtonName::None) << "the next failure has its own";
}

TEST_F(Popups, RestartShowsAFreshLevel) {
    Play();
    // Gives the level a find to forget; otherwise the count of 0 after the restart would prove
    // nothing.
    Find(0);
    RunSeconds(1);
    Lose();
    Press("Restart");
    AwaitStatus(GameStatus::Gameplay);
    RunSeconds(1);
    EXPECT_EQ(Gameplay().GetFoundHOCount(), 0);
    EXPECT_TRUE(Gameplay().GetActiveLevelObject()->IsActiveInHierarchy());
    EXPECT_FALSE(Shown("Cover"));
    EXPECT_EQ(UI().GetActivePanelsAsString(), "None");
    // Playing on to a win shows that the new level also takes touches, beyond looking fresh.
    WinAndSettle();
}

}  // namespace
}  // namespace Plix
