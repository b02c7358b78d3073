/*
 * Sends a copy of the button's icon across the gameplay canvas to find the first targets of the
 * level, at one charge per find, and keeps the badge in step. RunAutoHint is a coroutine that
 * holds input off from its first steps to its last and awaits VisitTarget for one target after
 * another. The finds go through GameplayManager by index, which works although its control is
 * disabled. The badge shows the saved count less `_unshown` and `_chargesOfRun`; a run reserves
 * its charges in the latter at the start, then moves them to the saved count find by find.
 */
#include "plix/gameplay/hints/button_auto_hint.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/widgets.h"

namespace Plix {
namespace {

constexpr int kFindsPerRun = 3;
constexpr Vec2 kButtonPosition{6.75f, -10.5f};
constexpr int kMagnifierSortingOrder = 502;
constexpr float kMagnifierScale = 2;
constexpr float kUnitsPerSecond = 30;
constexpr float kShortestFlight = 0.4f;
constexpr float kKnockSeconds = 0.4f;
constexpr float kRestSeconds = 0.6f;
constexpr float kMarkSeconds = 1;
constexpr int kHaloChild = 0;

/// How the magnifier approaches the targets of one half of the picture: from the middle, and a little above.
struct Approach {
    float side;
    float hoverDegrees;
    float knockDegrees;
    int markChild;
};
constexpr Approach kToLeftTarget{1, -4, 26, 2};
constexpr Approach kToRightTarget{-1, -84, -114, 1};
constexpr Vec2 kClearance{1, 0.25f};

void LeaveMark(SceneObject* magnifier, int child) {
    // The copy hangs on the magnifier's parent, so it stays at the target when the magnifier flies
    // on.
    SceneObject* mark = magnifier->Child(child)->Clone(magnifier->Parent());
    mark->SetPosition(magnifier->Child(child)->Position());
    mark->SetActive(true);
    Tweens::DelayedCall(mark, kMarkSeconds, [mark] { mark->Destroy(); });
}

}  // namespace

void ButtonAutoHint::Reset() {
    // The same sum as in ShowCount, but here a result of zero or less turns the badge off.
    const int charges = UserData::AutoHintCount() - _unshown - _chargesOfRun;
    notifCircle->SetNotifState(charges > 0 ? NotifState::Count : NotifState::Off);
    if (charges > 0) notifCircle->SetCount(charges, false);
}

void ButtonAutoHint::LandAutoHints(int amount) {
    // Stops at zero, so landing more than was awaited cannot push the badge above the saved count.
    _unshown = std::max(0, _unshown - amount);
    notifCircle->SetNotifState(NotifState::Count);
    ShowCount(true);
}

void ButtonAutoHint::ShowCount(bool animate) {
    notifCircle->SetCount(UserData::AutoHintCount() - _unshown - _chargesOfRun, animate);
}

void ButtonAutoHint::UseAutoHint() {
    // Owned by the object, so that input comes back even if the canvas closes meanwhile.
    if (UserData::AutoHintCount() >= kFindsPerRun) Engine::StartSequence(Object(), RunAutoHint());
}

Sequence ButtonAutoHint::RunAutoHint() {
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    gameplay->DisableControl();
    SetGlobalInput(false);
    GetUITransition()->StartConditions(Widgets::AnchoredPositionAt(Object(), kButtonPosition));
    co_await Widgets::EnterButton(CanvasName::Hint, ButtonName::AutoHint);
    co_await WaitForSeconds(0.2f);

    // Set before the badge is drawn: with 8 charges saved it drops to 5 at once, while the saved
    // count stays 8 until the first find.
    _chargesOfRun = kFindsPerRun;
    ShowCount(true);
    const Ref<SceneObject> magnifier = CreateMagnifier();
    co_await WaitForSeconds(kRestSeconds);
    UIManager::Instance()->ExitButton(CanvasName::Hint, ButtonName::AutoHint);

    // A level with fewer than three targets gets only as many visits as it has targets.
    for (int index = 0; index < kFindsPerRun && index < std::ssize(gameplay->allItems); ++index) {
        co_await VisitTarget(magnifier, index);
    }
    // Charges whose targets were not found are still in the saved count. Clearing the reservation
    // lets the next badge update show them again.
    _chargesOfRun = 0;
    co_await WaitForSeconds(0.4f);
    magnifier->Child(kHaloChild)->SetActive(false);
    co_await Tweens::Fade(magnifier->RequireComponent<Image>(), 0, 0.4f);

    magnifier->Destroy();
    icon->Object()->SetActive(true);
    gameplay->EnableControl();
    SetGlobalInput(true);
}

SceneObject* ButtonAutoHint::CreateMagnifier() {
    SceneObject* magnifier = icon->Object()->Clone(UIManager::CanvasAs<UICanvas>(CanvasName::Gameplay).Object());
    magnifier->name = "Magnifier";
    magnifier->SetPosition(icon->Object()->Position());
    magnifier->Child(kHaloChild)->SetActive(true);
    Widgets::Lift(magnifier, kMagnifierSortingOrder);
    // Hidden only after the copy has taken its look and position; RunAutoHint shows it again once
    // the magnifier is destroyed.
    icon->Object()->SetActive(false);
    return magnifier;
}

Sequence ButtonAutoHint::VisitTarget(Ref<SceneObject> magnifier, int index) {
    const SceneObject* target = GameplayManager::Instance()->allItems[index];
    const Approach& approach = target->Position().x < 0 ? kToLeftTarget : kToRightTarget;
    const Rect bounds = target->RequireComponent<SpriteRenderer>()->WorldBounds();
    // Stops beside the upper corner that faces the middle. A target centred on (-4, 2) and 2 by 1
    // in size gives (-2, 2.75); one centred on (4, 2) gives (2, 2.75).
    const Vec2 destination = bounds.Center() + (bounds.Size() / 2.0f + kClearance) * Vec2(approach.side, 1);
    // 24 units take 0.8 seconds; anything under 12 takes the minimum of 0.4.
    const float seconds = std::max(Distance(magnifier->Position(), destination) / kUnitsPerSecond, kShortestFlight);

    // Scaling and turning are not awaited: they run alongside the move, which has the same length
    // and is the one that holds up the coroutine.
    Tweens::Scale(magnifier, kMagnifierScale, seconds).SetEase(Ease::InOutSine);
    Tweens::Rotate(magnifier, approach.hoverDegrees, seconds).SetEase(Ease::InOutSine);
    Tweens::DelayedCall(magnifier, seconds / 2,
                        [=, this] { magnifier->RequireComponent<Image>()->sprite = magnifierIcons.at(1); });
    co_await Tweens::Move(magnifier, destination, seconds).SetEase(Ease::InOutSine);
    co_await Tweens::Rotate(magnifier, approach.knockDegrees, kKnockSeconds).SetEase(Ease::InBack);

    GameplayManager& gameplay = *GameplayManager::Instance();
    gameplay.FindHiddenObjectWithIndex(index);
    // Nothing is found while the game is not playing, and then the charge is kept. Otherwise both
    // counts fall together, so the badge stands still: 8 - 3 and 7 - 2 are both 5.
    if (gameplay.IsFound(index) && _chargesOfRun > 0) {
        --_chargesOfRun;
        UserData::AutoHintCount.Add(-1);
    }
    LeaveMark(magnifier, approach.markChild);
    // The knock has already used 0.4 of the 0.6 seconds between arriving and leaving.
    co_await WaitForSeconds(kRestSeconds - kKnockSeconds);
}

}  // namespace Plix
