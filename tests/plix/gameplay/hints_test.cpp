/*
 * Follows hints from the button, the idle nudge and the automatic start of a level to the target
 * they mark or find. A hint holds the level until its target is found, so the tests try other
 * input meanwhile and then compare finds, lives and the stock of hints.
 */
#include "engine/physics/collider.h"
#include "engine/storage/prefs.h"
#include "playing_game.h"
#include "plix/gameplay/hints/button_hint.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/actions.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

using Hints = PlayingGame;

TEST_F(Hints, AHintRingsTheSelectedSlotsTargetAndNothingElseCountsMeanwhile) {
    Prefs::SetInt(Strings::PrefKeys::Hint, 1);
    Play();
    TapObject("Slot1");
    // The later choice replaces the earlier one, so the hint must go to target 3.
    TapObject("Slot3");
    Press("Hint");
    RunSeconds(1);
    ASSERT_TRUE(Shown("HintRing"));
    EXPECT_EQ(Shown("HintRing")->Position(),
              Gameplay().allItems[3]->RequireComponent<HiddenItem>()->weightedCenter->Position());
    EXPECT_EQ(Shown("BarHintRing")->Position(), Shown("Slot3")->Position());

    Find(0);
    Miss();
    Act(App::Gestures::Pinch({540, 1360}, 3, 0.3f));
    EXPECT_EQ(Gameplay().GetFoundHOCount(), 0);
    EXPECT_EQ(Gameplay().currentHealth, 3);
    EXPECT_FALSE(Gameplay().IsZoomed());

    Find(3);
    EXPECT_TRUE(UserData::GetAllFoundHiddenObjectsRegular().at(0).isHintUsed);
    EXPECT_EQ(UserData::GetHintAmount(), 0);
    EXPECT_EQ(ItemHolder::OnScreen().GetSelectedItemIndex(), ItemHolder::kNoSelection);

    // With none left, an ad pays for one that is used at once.
    Press("Hint");
    RunSeconds(1);
    // The find cleared the selection, so this hint falls to the first target still open, 0. One
    // hint from the stock and one from the ad make two used.
    EXPECT_EQ(Gameplay().hintIndex, 0);
    EXPECT_EQ(UserData::GetHintAmount(), 0);
    EXPECT_EQ(UserData::RegularRewardedCount(), 1);
    EXPECT_EQ(UserData::RegularUsedHintCount(), 2);
}

TEST_F(Hints, TheButtonNudgesFifteenSecondsAfterTheLastFind) {
    Play();
    const auto nudges = [] { return ButtonHint::OnScreen().icon->Object()->localRotation != 0; };
    EXPECT_FALSE(RunUntil(nudges, 10));
    Find(0);
    // The find starts the wait anew. Without that the nudge would come about five seconds later,
    // as ten have already passed; now it falls between 14.5 and 15.5.
    EXPECT_FALSE(RunUntil(nudges, 14.5));
    EXPECT_TRUE(RunUntil(nudges, 1));
}

TEST_F(Hints, WithNoAdToShowAPopupSaysWhyAndNoHintIsGiven) {
    UserData::TurnOffAds.Set(false);
    Play({{"network", "off"}});
    Press("Hint");
    EXPECT_EQ(UIManager::Instance()->GetActivePopup(), PopupName::NoInternet);
    EXPECT_FALSE(Gameplay().IsHintActive());
}

TEST_F(Hints, AutoHintsFindTheFirstThreeTargetsOfAFreshLevelOnly) {
    UserData::AutoHintCount.Set(6);
    Play();
    // Nothing could be hit at the pivots of these.
    for (const int index : {0, 1}) Gameplay().allItems[index]->GetComponentInChildren<Collider>()->SetEnabled(false);
    // This tap comes while the automatic hints hold the input, so 5 must be missing from the finds
    // below.
    Find(5);
    EXPECT_FALSE(UIButton::IsAnyButtonClickable());
    ASSERT_TRUE(RunUntil([] { return Gameplay().canClick; }));
    EXPECT_EQ(Gameplay().foundIndexes, (std::vector{0, 1, 2}));
    EXPECT_EQ(Gameplay().currentHealth, 3);

    LeaveLevel();
    StartLevel();
    RunSeconds(3);
    // Three of the six were spent on the first visit. Coming back to the level, which already has
    // finds, must spend none.
    EXPECT_EQ(UserData::AutoHintCount(), 3);
}

TEST_F(Hints, AutoHintsWinALevelOfTwoTargetsAndGiveInputBack) {
    UserData::AutoHintCount.Set(3);
    Boot();
    LevelListMechanism::Instance()->GetLevelInfo(GameMode::Regular, ListMode::Regular)->hoCount = 2;
    // The count was changed in the list after the boot, so the level has to be told before it
    // starts.
    Actions::OnLevelOverriden();
    StartLevel();
    ASSERT_EQ(Targets(), 2);
    // Three hints meet only two targets, so the win cuts the series short, and the input it had
    // locked must still be released.
    AwaitStatus(GameStatus::LevelSuccess);
    EXPECT_TRUE(UIButton::GetGlobalInput());
}

}  // namespace
}  // namespace Plix
