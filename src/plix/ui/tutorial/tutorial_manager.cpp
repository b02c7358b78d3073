// The highlight and the hands.
#include "plix/ui/tutorial/tutorial_manager.h"

#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/ui/base/primary_pointer.h"
#include "plix/ui/tutorial/canvas_tutorial.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

/// For so long a new highlight ignores taps, and buttons stay off.
constexpr float kCooldown = 0.6f;
constexpr float kTextDistance = 5;
constexpr int kLiftedOrder = UIManager::ButtonSortingOrderHigh;
/// In place of a sorting order: the widget had no canvas of its own.
constexpr int kAddedCanvas = -99;
/// During the zoom lesson, the lesson itself decides when play goes on.
constexpr int kFoundAtZoomLesson = 2;

constexpr float kHandFadeTime = 0.25f;
constexpr float kTapFrameTime = 0.2f;
constexpr float kPinchFrameTime = 1;

}  // namespace

// The sign of offset.x alone chooses the direction: {3, 0} stands right of the widget and points
// left, {-3, 0} the reverse, and {0, 2} stands above it and points down. In that last case the
// text goes above the arrow, otherwise below.
Highlight Highlight::On(SceneObject* widget, std::string text, Vec2 offset) {
    const Direction direction = offset.x > 0 ? Direction::Left : offset.x < 0 ? Direction::Right : Direction::Down;
    return {.highlightedItems = {widget},
            .tutorialText = std::move(text),
            .position = widget->Position() + offset,
            .direction = direction,
            .panelUp = direction == Direction::Down};
}

bool TutorialManager::IsTutorialLevel() { return UserData::RegularLevel() == 0 && GameManager::IsRegularMode(); }

// May be called while another highlight is open or closing; the new one then takes over the
// overlay.
void TutorialManager::OpenHighlightTutorial(Highlight highlight) {
    UIButton::SetGlobalInput(false);
    if (!highlight.isSprite) GameplayManager::Instance()->DisableControl();
    // Makes OnOverlayClosed return early if the closing of an earlier highlight is reported from
    // now on, which would otherwise end this one.
    _isClosing = false;
    // Items must be back at their own order before any is lifted again, or the lifted order would
    // be recorded as the one to restore.
    RestoreLiftedItems();
    for (const auto& item : highlight.highlightedItems) highlight.isSprite ? LiftSprite(item) : LiftWidget(item);
    UIManager::Instance()->OpenPanel(PanelName::Tutorial);
    Tweens::DelayedCall(this, kCooldown, [] { UIButton::SetGlobalInput(true); });

    auto& canvas = UIManager::CanvasAs<CanvasTutorial>(CanvasName::Tutorial);
    canvas.ShowArrow(highlight.position, highlight.direction);
    // ShowArrow switches the arrow on, so hiding it for a sprite has to come afterwards.
    canvas.arrow->SetActive(!highlight.isSprite);
    canvas.ShowText(highlight.tutorialText,
                    highlight.position.y + (highlight.panelUp ? kTextDistance : -kTextDistance));

    _onTapClose = highlight.onTapClose;
    // A time limit counts only together with onTapClose; without that it is ignored.
    if (highlight.timeOut > 0 && highlight.onTapClose) {
        _isTimeOut = true;
        _timeOutTime = highlight.timeOut;
    }
    _highlightCooldown = 0;
    isTutorialActive = true;
    Wake();
    // The callback waits for the flag rather than for this highlight, so if another takes over, it
    // runs after that one has closed.
    StartSequence([this, callback = highlight.callback]() -> Sequence {
        co_await WaitUntil([this] { return !isTutorialActive; });
        callback();
    });
}

void TutorialManager::LiftSprite(SceneObject* item) {
    auto* renderer = item->RequireComponent<SpriteRenderer>();
    _sortingOrderInfos.push_back({item, renderer->sortingOrder});
    // A sorting group is sorted as a whole, so a sprite inside one cannot rise above the overlay
    // by its own order. Such a sprite gets a copy outside the group instead.
    if (!item->GetComponentInParent<SortingGroup>()) {
        renderer->sortingOrder = kLiftedOrder + 1;
        return;
    }
    // Set before cloning, so that the copy carries the lifted order too.
    renderer->sortingOrder = kLiftedOrder;
    if (_zoomTutorialTempItem) _zoomTutorialTempItem->Destroy();
    // Cloned beside the item and detached later, so that it starts out with the item's place and
    // size.
    _zoomTutorialTempItem = item->Clone(item->Parent());
    Wake();
    _zoomTutorialTempItem->SetParent(nullptr);
    _zoomTutorialTempItem->RequireComponent<SpriteRenderer>()->masking = WorldDrawable::Masking::None;
    // Keeps the copy from catching touches meant for the item beneath it.
    if (auto* collider = _zoomTutorialTempItem->GetComponentInChildren<Collider>()) collider->SetEnabled(false);
}

void TutorialManager::LiftWidget(SceneObject* item) {
    auto* canvas = item->GetComponent<Canvas>();
    // Records the state before it is changed. The marker kAddedCanvas tells RestoreLiftedItems to
    // remove the canvas again instead of resetting it.
    _sortingOrderInfos.push_back(
        {item, canvas ? canvas->sortingOrder : kAddedCanvas, canvas && canvas->overrideSorting});
    if (!canvas) canvas = item->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kLiftedOrder;
}

// Empties the list as it is taken, so a second call finds nothing to do. Items destroyed in the
// meantime are skipped. The copy made by LiftSprite is not removed here; it stays until Update or
// the next such lift destroys it.
void TutorialManager::RestoreLiftedItems() {
    for (const SortingOrderInfo& info : std::exchange(_sortingOrderInfos, {})) {
        if (!info.obj) continue;
        auto* canvas = info.obj->GetComponent<Canvas>();
        if (auto* renderer = info.obj->GetComponent<SpriteRenderer>()) {
            renderer->sortingOrder = info.sortingOrder;
        } else if (canvas && info.sortingOrder == kAddedCanvas) {
            canvas->DestroyImmediately();
        } else if (canvas) {
            canvas->sortingOrder = info.sortingOrder;
            canvas->overrideSorting = info.overrideSorting;
        }
    }
}

void TutorialManager::Update() {
    // Until a highlight opens or a copy of a sprite is lifted above the overlay.
    if (!isTutorialActive && !_zoomTutorialTempItem) return Sleep();
    if (isTutorialActive) {
        // Counts up from 0 at the opening, so that a release within the first 0.6 s, such as the
        // end of the tap that led here, does not close the highlight.
        _highlightCooldown += Time::DeltaTime();
        if (_isTimeOut) _timeOutTime -= Time::DeltaTime();
        const bool isTapped = _onTapClose && WasPrimaryPointerReleased() && _highlightCooldown > kCooldown;
        if (isTapped || (_isTimeOut && _timeOutTime < 0)) canCloseTutorial = true;
        if (canCloseTutorial) CloseHighlightTutorial();
    }
    // The copy would stay behind as the picture moves, so it yields to the first touch of a pinch.
    if (_zoomTutorialTempItem && _highlightCooldown > kCooldown && (PrimaryPointer() || Input::WasKeyPressed("Z"))) {
        _zoomTutorialTempItem->DestroyImmediately();
        CloseHighlightTutorial();
    }
}

void TutorialManager::CloseHighlightTutorial() {
    canCloseTutorial = false;
    // Further calls while the overlay fades out stop here, so the panel is asked to close once.
    // OnOverlayClosed or a new highlight clears the flag.
    if (std::exchange(_isClosing, true)) return;
    _isTimeOut = false;
    UIManager::Instance()->ClosePanel(PanelName::Tutorial, {this, &TutorialManager::OnOverlayClosed});
}

void TutorialManager::OnOverlayClosed() {
    // Otherwise another highlight has taken over.
    if (!std::exchange(_isClosing, false)) return;
    // The flag falls after the overlay has gone, and this releases the callback that waits in
    // OpenHighlightTutorial.
    isTutorialActive = canCloseTutorial = false;
    RestoreLiftedItems();
    StartSequence([this]() -> Sequence {
        // If another highlight opens before the next frame, isTutorialActive is true again by then
        // and control stays off.
        co_await NextFrame();
        GameplayManager& gameplay = *GameplayManager::Instance();
        const bool isZoomLesson = IsTutorialLevel() && gameplay.GetFoundHOCount() == kFoundAtZoomLesson;
        if (!isZoomLesson && !isTutorialActive) gameplay.EnableControl();
    });
}

// Can be called while the hand is already showing: the old fade and the old frame sequence are
// stopped, so that two do not drive the same sprite.
void TutorialManager::OpenTutorialHand(Vec2 position, float degrees) {
    Tweens::Kill(mainHand);
    mainHand->color.a = 0;
    Tweens::Fade(mainHand, 1, kHandFadeTime);
    SceneObject* hand = mainHand->Object();
    hand->SetPosition(position);
    hand->SetRotation(degrees);
    // Must come before the sequence starts, because PlaySpriteSheet ends when it finds its object
    // inactive.
    hand->SetActive(true);
    _mainHandSequence.Stop();
    _mainHandSequence = StartSequence(PlaySpriteSheet(mainHand, handSprites, kTapFrameTime, false));
}

void TutorialManager::OpenZoomHand(Vec2 position) {
    zoomHand->Object()->SetPosition(position);
    zoomHand->Object()->SetActive(true);
    _zoomHandSequence.Stop();
    _zoomHandSequence = StartSequence(PlaySpriteSheet(zoomHand, zoomSprites, kPinchFrameTime, false));
}

// Switching the hands off also ends their sequences, at the next frame change.
void TutorialManager::CloseHands() {
    _idleTime = 0;
    mainHand->Object()->SetActive(false);
    zoomHand->Object()->SetActive(false);
}

// Loops through the frames until the object is inactive, which is tested once per step. The frames
// are taken by value, since the sequence outlives the call that started it and may extend the
// list.
Sequence TutorialManager::PlaySpriteSheet(Ref<SpriteRenderer> renderer, std::vector<Sprite> frames, float step,
                                          bool isYoyo) {
    if (isYoyo) {
        // Appends the inner frames in reverse, without the two ends, so that neither end shows
        // twice in a row: A B C D becomes A B C D C B. The signed size lets an empty list start at
        // -2 and skip the loop.
        for (auto i = std::ssize(frames) - 2; i >= 1; --i) frames.push_back(Sprite(frames[i]));
    }
    for (std::size_t i = 0; !frames.empty() && renderer->Object()->IsActiveInHierarchy(); i = (i + 1) % frames.size()) {
        renderer->sprite = frames[i];
        co_await WaitForSeconds(step);
    }
}

}  // namespace Plix
