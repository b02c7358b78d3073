// The lesson of the first level: two guided finds, the pinch, the hint button, and the item bar.
#include "engine/core/format.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/bar/item_holder.h"
#include "plix/gameplay/effects/gameplay_effect_controller.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/gameplay/widgets.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/tutorial/tutorial_manager.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

using SDKManager::Localization::GetText;

// Counted from zero, and also the number of finds made before it: with 2 found, the third target
// is still open, and UntilFound(kZoomTarget + 1) waits for the third find.
constexpr int kZoomTarget = 2;
constexpr int kFoundBeforeBarLesson = 4;

// From what is pointed at, in world units.
constexpr Vec2 kGuidedHandOffset{0.25f, -2.5f};
constexpr Vec2 kCenteredHandOffset{0.2f, -2.5f};
constexpr Vec2 kPinchHandOffset{1.5f, -1.5f};
constexpr Vec2 kIdleHandOffset{-1.5f, -1.5f};
constexpr float kIdleHandDegrees = -45;
constexpr Vec2 kArrowOffset{0, 3};
constexpr Vec2 kBarArrowOffset{0, 4};

constexpr float kFirstHintDelay = 0.5f;
constexpr float kSecondHintDelay = 1.5f;
constexpr float kZoomLessonDelay = 0.75f;
constexpr float kOverlayDelay = 0.6f;
constexpr float kShortPause = 0.2f;
constexpr float kZoomOutTime = 0.8f;
constexpr float kBarLessonDelay = 1;
constexpr float kHighlightTimeOut = 8;
constexpr float kIdleSeconds = 25;
constexpr float kIdleHandSeconds = 2.8f;

GameplayManager& Gameplay() { return *GameplayManager::Instance(); }
int Found() { return Gameplay().GetFoundHOCount(); }
bool IsWon() { return Found() == std::ssize(Gameplay().allItems); }
// Not a test for equality, since two finds in one frame would step over it.
Wait UntilFound(int count) {
    return WaitUntil([count] { return Found() >= count; });
}
SceneObject* Target(int index) { return Gameplay().levelAndInfo.levelInfo.hiddenOrderedItemList.at(index)->Object(); }
SceneObject* HintButton() { return Widgets::Button<UIButton>(CanvasName::Hint, ButtonName::Hint).Object(); }

}  // namespace

void TutorialManager::OnEnable() { Listen(Actions::OnGameStatusChanged, {this, &TutorialManager::StatusChanged}); }

// A pause or a failed level takes away the hands but leaves the sequence waiting where it is, so
// the lesson can go on afterwards. The main menu and a won level end it, and the other statuses
// change nothing here.
void TutorialManager::StatusChanged(GameStatus status) {
    if (status == GameStatus::LevelPaused || status == GameStatus::LevelFail) return CloseHands();
    if (status != GameStatus::MainMenu && status != GameStatus::LevelSuccess) return;
    CloseHands();
    // The lesson may have left the buttons off.
    if (_hasLessonStarted) UIButton::SetGlobalInput(true);
    // Without this, a step that is still waiting would go on over the menu and open hands or hints
    // there.
    _tutorialLevelSequence.Stop();
    // The bot wins without a touch, which is what the copy waits for.
    if (_zoomTutorialTempItem) _zoomTutorialTempItem->Destroy();
    GameplayEffectController::Instance()->CloseHintEffect();
}

void TutorialManager::OnLevelInitializeStart() {
    if (!IsTutorialLevel()) return;
    _hasLessonStarted = true;
    _tutorialLevelSequence.Stop();
    _tutorialLevelSequence = StartSequence(NewSystemTutorial());
}

Sequence TutorialManager::NewSystemTutorial() {
    CloseHands();
    Gameplay().DisableControl();
    mainHand->Object()->SetScale(1);
    zoomHand->Object()->SetScale(1);
    co_await WaitUntil(GameManager::IsPlaying);
    // ZoomLesson waits for this flag, so one left over from an earlier run would end the pinch
    // lesson at once.
    Gameplay().GetZoomHandler()->isZoomedThisSession = false;
    // Needed a second time: control can come back on during the wait, for one when UIManager has
    // finished closing a popup.
    Gameplay().DisableControl();
    UIButton::SetGlobalInput(false);

    co_await GuidedFinds();
    co_await ZoomLesson();
    co_await HintLesson();
    co_await ItemBarLesson();
    co_await FinalPhase();
}

// Returns at once: the hand appears from the callback of the hint, and the caller waits for the
// find itself. GuidedFinds sets the hint index to the same target beforehand.
void TutorialManager::HintTarget(int index) {
    Gameplay().ShowHint({this, [this, index] {
                             Gameplay().canClick = true;
                             // The second target can be tapped before the camera has arrived.
                             if (!Gameplay().IsFound(index))
                                 OpenTutorialHand(Target(index)->Position() + kGuidedHandOffset);
                         }});
}

Sequence TutorialManager::GuidedFinds() {
    // Both steps look at the finds already made: with 1 found the lesson starts at the second
    // target, with 2 it goes on to the zoom lesson.
    if (Found() == 0) {
        Gameplay().SetHintIndexForTutorial(0);
        CloseHands();
        co_await WaitForSeconds(kFirstHintDelay);
        HintTarget(0);
        co_await UntilFound(1);
    }
    Gameplay().DisableControl();
    if (Found() == 1) {
        Gameplay().SetHintIndexForTutorial(1);
        CloseHands();
        co_await WaitForSeconds(kSecondHintDelay);
        Gameplay().canClick = true;
        HintTarget(1);
        co_await UntilFound(2);
    }
    CloseHands();
    Gameplay().DisableControl();
    co_await WaitForSeconds(kZoomLessonDelay);
}

Sequence TutorialManager::ZoomLesson() {
    const Ref<ZoomHandler> zoom = Gameplay().GetZoomHandler();
    // Waited for because zooming moves the picture, and the hand and the text are placed once,
    // from the target's position afterwards.
    co_await WaitForCallback([&](Action done) { zoom->SmoothZoomOut(done); });

    const Vec2 target = Target(kZoomTarget)->Position();
    // No arrow shows for a sprite, so the position serves the text alone and lies towards the
    // middle of the picture: a target at y = -2 gives y = 1 with the text above, one at y = 2
    // gives y = -1 with the text below.
    const bool isLow = target.y < 0;
    OpenZoomHand(target + kPinchHandOffset);
    Gameplay().SetHintIndexForTutorial(kZoomTarget);
    OpenHighlightTutorial({.highlightedItems = {Target(kZoomTarget), zoomHand->Object()},
                           .tutorialText = GetText("ZoomTutorial"),
                           .position = isLow ? target + kArrowOffset : target - kArrowOffset,
                           .direction = Direction::Up,
                           .panelUp = isLow,
                           .timeOut = kHighlightTimeOut,
                           .isSprite = true});
    co_await WaitForSeconds(kOverlayDelay);
    Gameplay().EnableControl();
    // Goes on when the copy of the target is gone and the player has pinched or made the third
    // find. A pinch alone leaves Found() at 2, which leads to CenterThirdTarget; a find makes it 3
    // and skips that.
    co_await WaitUntil([&] { return !_zoomTutorialTempItem && (zoom->isZoomedThisSession || Found() > kZoomTarget); });

    if (Found() == kZoomTarget) co_await CenterThirdTarget();
    CloseHands();
    Gameplay().DisableControl();
    co_await WaitForSeconds(kShortPause);
    Gameplay().SmoothZoomOut();
    co_await WaitForSeconds(kZoomOutTime);
}

Sequence TutorialManager::CenterThirdTarget() {
    CloseHands();
    co_await WaitForSeconds(kShortPause);
    const Ref<ZoomHandler> zoom = Gameplay().GetZoomHandler();
    Gameplay().SmoothZoomOut();
    Gameplay().canZoomAndDrag = false;
    zoom->KillAllTween();
    co_await NextFrame();

    // The target moves along with zoomTarget, so this aims it at the world's origin: with
    // zoomTarget at (1, 0) and the target at (3, 2) the result is (-2, -2), a shift by (-3, -2).
    // The clamp may stop it short, which is why the hand reads the position again after the move.
    const Vec2 centered = zoom->zoomTarget->Position() - Target(kZoomTarget)->Position();
    Tweens::Move(zoom->zoomTarget, zoom->ClampPositionBasedOnScaleForTutorial(centered), kShortPause);
    co_await WaitForSeconds(kShortPause);
    OpenTutorialHand(Target(kZoomTarget)->Position() + kCenteredHandOffset);
    Gameplay().canClick = true;
    co_await UntilFound(kZoomTarget + 1);
}

// Lasts until the highlight has closed. The callback is taken up for that, so one set by the
// caller is overwritten.
Sequence TutorialManager::ShowHighlight(Highlight highlight) {
    co_await WaitForCallback([&](Action done) {
        highlight.callback = done;
        OpenHighlightTutorial(highlight);
    });
}

Sequence TutorialManager::HintLesson() {
    if (GameData::Values().PLIX_scan_version > 0)
        UIManager::Instance()->EnterButton(CanvasName::BottomBar, ButtonName::Scan);
    UIManager::Instance()->EnterButton(CanvasName::TopArea, ButtonName::OpenSettings);
    // Waited for, unlike the buttons before it, because the arrow is placed from this button,
    // which has to have arrived by then.
    co_await Widgets::EnterButton(CanvasName::Hint, ButtonName::Hint);
    co_await ShowHighlight(Highlight::On(HintButton(), GetText("HintTutorial"), kArrowOffset));

    Gameplay().EnableControl();
    _idleTime = 0;
    while (Found() < kFoundBeforeBarLesson) {
        TickIdleHand();
        co_await NextFrame();
    }
}

Sequence TutorialManager::ItemBarLesson() {
    CloseHands();
    co_await WaitForSeconds(kBarLessonDelay);
    // A quick player has won by now, and the bar is leaving.
    if (IsWon()) co_return;
    const int count = LevelListMechanism::Instance()->GetCurrentLevelInfo().hoCount;
    const std::string text = count == LevelListMechanism::maxHoCount
                                 ? ReplaceAll(GetText("AnswersTutorial"), "XX", ToText(count))
                                 : GetText("AnswersTutorialNoCount");
    Highlight highlight = Highlight::On(ItemHolder::OnScreen().holder, text, kBarArrowOffset);
    highlight.timeOut = kHighlightTimeOut;
    co_await ShowHighlight(highlight);
}

Sequence TutorialManager::FinalPhase() {
    if (IsWon()) co_return;
    UIManager::Instance()->EnterButton(CanvasName::TopArea, ButtonName::OpenSettings);
    Gameplay().EnableControl();
    _idleTime = 0;
    int lastFound = Found();
    while (GameManager::Instance()->GetGameStatus() != GameStatus::LevelSuccess) {
        // The exchange stores the new count and hands back the old one: going from 4 to 5 closes
        // the hands, which also restarts the idle timer.
        if (std::exchange(lastFound, Found()) != Found()) CloseHands();
        TickIdleHand();
        co_await NextFrame();
    }
}

// Must run once a frame, as it adds the time of that frame. The timer also counts while a hint is
// active, so the hand can appear as soon as the hint has gone.
void TutorialManager::TickIdleHand() {
    _idleTime += Time::DeltaTime();
    if (_idleTime <= kIdleSeconds || Gameplay().IsHintActive() || !GameManager::IsPlaying()) return;
    if (mainHand->Object()->IsActiveSelf()) return;
    OpenTutorialHand(HintButton()->Position() + kIdleHandOffset, kIdleHandDegrees);
    Tweens::DelayedCall(this, kIdleHandSeconds, {this, &TutorialManager::CloseHands});
}

}  // namespace Plix
