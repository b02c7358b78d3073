/*
 * Builds the item bar for a level, closes slots as their targets are found, and runs its
 * scrolling, selection, count and preview. OnLevelInitializeStart() stores the targets and starts
 * Fill(), which works over several frames: the grid places the slots once and is then switched
 * off, so that tweens can move them. RemoveItem() later closes a slot and has SlideTogether() move
 * the rest. Closed slots stay in _barItems, inactive, so a target index remains a valid position
 * there, while layout and scrolling count places among OpenSlots().
 */
#include "plix/gameplay/bar/item_holder.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "plix/gameplay/bar/bar_item.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/hints/button_hint.h"
#include "plix/gameplay/lives/health.h"
#include "plix/gameplay/touch/zoom_handler.h"
#include "plix/gameplay/widgets.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/game_data.h"
#include "plix/services/media/haptic_handler.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

constexpr float kMaxSidePadding = 35;
constexpr float kRaisedBackgroundY = 184;
constexpr float kSlowSeconds = 2 * ItemHolder::tweenDuration;

// A long scroll takes its time by the slots that pass, up to a limit.
constexpr int kSlotsInView = 6;
constexpr float kScrollSecondsPerSlot = 0.1f;

constexpr int kNoPreview = 0;
constexpr int kFixedPreview = 2;
constexpr float kFixedPictureSize = 350;
constexpr float kFixedFrameSize = 500;
constexpr float kMaxPictureSize = 700;
constexpr float kFramePerPicture = 1.4f;
constexpr float kMinFrameSize = 230;
constexpr float kMaxFrameSize = 980;

/// Keeps the target's stretch and flips within the slot's square.
Vec2 SlotScale(Vec2 targetScale) {
    const bool mirrored = LevelListMechanism::Instance()->GetLoopCount(false) % 2 != 0;
    // Dividing by the larger side keeps proportions and signs: (2, -4) becomes (0.5, -1), and
    // (-0.5, -1) when the loop count is odd.
    return targetScale / std::max(std::abs(targetScale.x), std::abs(targetScale.y)) * Vec2(mirrored ? -1 : 1, 1);
}

}  // namespace

ItemHolder& ItemHolder::OnScreen() {
    return Widgets::Element<ItemHolder>(CanvasName::BottomBar, UIElementName::ItemHolder);
}

void ItemHolder::Init() {
    // The first slot lines up with the picture's left edge, as the lives do.
    const float edge = Widgets::AnchoredPositionAt(Health::OnScreen().Object(), {-kLevelWidth / 2, 0}).x;
    // An edge of 28.6 gives a padding of 28, and one of 60 is held to 35.
    Grid().padding.left = Grid().padding.right = std::trunc(std::min(edge, kMaxSidePadding));
}

void ItemHolder::OpenBg() {
    if (GameData::Values().PLIX_zoom_and_drag_features.IsClampFree) background->anchoredPosition.y = kRaisedBackgroundY;
    CanvasGroup* group = Widgets::GroupOf(background);
    // A fade from CloseBg() may still be running or waiting out its delay, and its end would hide
    // the background again.
    Tweens::Kill(group);
    group->alpha = 1;
    background->SetActive(true);
}

void ItemHolder::CloseBg() {
    Tweens::Fade(Widgets::GroupOf(background), 0, kSlowSeconds)
        .SetDelay(GameplayManager::Instance()->IsZoomed() ? kSlowSeconds : 0)
        .SetEase(Ease::InOutCubic)
        .OnComplete([this] { background->SetActive(false); });
}

void ItemHolder::OnLevelInitializeStart(const std::vector<Ref<SceneObject>>& items) {
    // Must come before _barItems is cleared, since Deselect() looks up the selected slot there and
    // at() throws on a missing one.
    Deselect();
    holderContent->DestroyChildren();
    _targets = items;
    _barItems.clear();
    _rotatedItemCount = _closedItemIndex = _shownCount = 0;
    // A fill still under way for the level before would go on adding its slots to the new list.
    _fill.Stop();
    _fill = Engine::StartSequence(Object(), Fill());
    SetScrollRectEnabled(true);
}

Sequence ItemHolder::Fill() {
    // The previous fill left the grid off, and the new slots need it for their first places.
    Grid().SetEnabled(true);
    co_await NextFrame();
    for (const auto& target : _targets) _barItems.emplace_back(CreateBarItem(*target->RequireComponent<HiddenItem>()));
    co_await NextFrame();
    // Found slots are switched off before the content is measured, because its width counts the
    // open ones.
    OpenItems();
    UpdateContentSize();
    Layout::Rebuild(holderContent);
    Scroll().StopMovement();
    Scroll().SetNormalizedPosition(Vec2(0));
    co_await NextFrame();

    // From here on the slots move by tweens.
    Grid().SetEnabled(false);
    UpdateProgress(_closedItemIndex);
    co_await NextFrame();
    if (AreCentred()) CenterItems();
    // Until play starts the bar shows the number of saved finds; after that it takes the count
    // from GameplayManager.
    co_await WaitUntil(GameManager::IsPlaying);
    UpdateProgress(GameplayManager::Instance()->GetFoundHOCount());
}

BarItem* ItemHolder::CreateBarItem(const HiddenItem& target) {
    auto* slot = Templates::Instantiate(slotTemplate, holderContent)->RequireComponent<BarItem>();
    // Read before the slot joins the list, so the size is its own index: 0 for the first.
    slot->index = static_cast<int>(_barItems.size());
    slot->Object()->name = Format("Slot{}", slot->index);
    Image& image = *slot->itemImage;
    image.sprite = target.Renderer()->sprite;
    image.color = target.Renderer()->color;
    image.Object()->localRotation = SlotRotation(target);
    image.Object()->localScale = SlotScale(target.Object()->localScale);
    return slot;
}

float ItemHolder::SlotRotation(const HiddenItem& target) {
    const auto& [bounds, limits] = GameData::Values().PLIX_bar_item_rotation;
    const float inPicture = target.Object()->Rotation();
    // Without bounds no slot takes the atlas rotation. A first bound of 0 gives it to each target
    // marked for it, with no limit and no counting.
    if (bounds.empty() || target.rotationStatus != BarItemRotationStatus::InAtlasRotation) return inPicture;
    if (bounds.front() == 0) return target.atlasRotation;

    // The bounds must ascend, with a limit for each. With bounds {10, 30} and limits {1, 3}, level
    // 12 falls under bound 30, so three slots may take the atlas rotation and a fourth keeps the
    // one it has in the picture. From level 30 on there is no limit.
    if (const int level = UserData::RegularLevel(); level < bounds.back()) {
        const auto range = std::ranges::find_if(bounds, [=](int bound) { return level < bound; }) - bounds.begin();
        if (_rotatedItemCount >= limits.at(range)) return inPicture;
    }
    ++_rotatedItemCount;
    return target.atlasRotation;
}

void ItemHolder::OpenItems() {
    const auto found = UserData::RegularSavedLevel();
    for (const auto& slot : _barItems) {
        slot->isRemoved = std::ranges::count(found, slot->index) > 0;
        slot->Object()->SetActive(!slot->isRemoved);
    }
    // RemoveItem() counts on from here and knows the last slot by the total, so the saved list
    // must name each target once.
    _closedItemIndex = static_cast<int>(found.size());
}

void ItemHolder::SelectItem(int index) {
    // Has to be asked before Deselect() clears the index, or a second tap would select the slot
    // again.
    const bool wasSelected = index == selectedItemIndex;
    Deselect();
    if (wasSelected) return;
    selectedItemIndex = index;
    _barItems.at(index)->selectedItemBg->SetActive(true);
    ButtonHint::OnScreen().Animate();
}

void ItemHolder::Deselect() {
    if (selectedItemIndex == kNoSelection) return;
    _barItems.at(std::exchange(selectedItemIndex, kNoSelection))->selectedItemBg->SetActive(false);
}

SceneObject* ItemHolder::GetItem(int index) const { return _barItems.at(index)->Object(); }

bool ItemHolder::IsItemVisible(int index) const {
    // Rounding must not push out a slot that touches the edge.
    constexpr float kTolerance = 0.001f;
    const Rect slot = GetItem(index)->WorldRect();
    const Rect view = holder->WorldRect();
    return slot.min.x >= view.min.x - kTolerance && slot.max.x <= view.max.x + kTolerance;
}

void ItemHolder::SetScrollRectEnabled(bool enabled) {
    Tweens::Complete(&Scroll());
    Scroll().SetEnabled(enabled);
    TutorialManager::Instance()->CloseHands();
}

Vec2 ItemHolder::ShowItem(int index, Action callback) {
    // For a slot in view the callback runs before this method returns; otherwise it waits for the
    // end of the scroll.
    if (IsItemVisible(index)) {
        callback();
        return GetItem(index)->Position();
    }
    ScrollView* scroll = &Scroll();
    Tweens::Complete(scroll);
    scroll->StopMovement();

    const auto slots = OpenSlots();
    const auto count = static_cast<float>(slots.size());
    const auto place = static_cast<float>(std::ranges::find(slots, GetItem(index)) - slots.begin());
    const float current = scroll->NormalizedPosition().x;
    // A slot ahead of the scroll position is aimed at by its far edge, one behind by its near
    // edge. For place 7 of 10 open slots, a scroll from 0.2 goes to 0.8, and one from 0.9 goes to
    // 0.7.
    const float target = (current < place / count ? place + 1 : place) / count;
    // With 10 open slots, 4 lie beyond the 6 in view, so going from 0.2 to 0.8 passes 2.4 slots
    // and takes 0.24 seconds. The clamp keeps the time between 0.2 and 0.5 seconds.
    const float slotsPassing = std::abs(current - target) * std::abs(count - kSlotsInView);
    Tweens::Value(scroll, current, target, Clamp(slotsPassing, 2, 5) * kScrollSecondsPerSlot,
                  [scroll](float x) { scroll->SetNormalizedPosition({x, 0}); })
        .SetEase(Ease::InSine)
        .OnComplete(callback);
    return holder->Position();
}

void ItemHolder::RemoveItem(int index, int foundedCount, Action callback) {
    const Ref<BarItem> slot = _barItems.at(index);
    // The mark is set at once although the slot closes when its tween ends, so a second call in
    // between does nothing and its callback does not run.
    if (std::exchange(slot->isRemoved, true)) return;
    // A short flight may overtake a longer one that began before it.
    UpdateProgress(std::max(foundedCount, _shownCount));

    // Waits 0.2 seconds and fades for 0.2, ending together with the picture, which shrinks for
    // 0.4.
    Tweens::Fade(slot->GetComponent<Image>(), 0, tweenDuration).SetDelay(tweenDuration);
    SceneObject* picture = slot->itemImage->Object();
    Tweens::Scale(picture, picture->localScale / 4.0f, kSlowSeconds).SetEase(Ease::InBack).OnComplete([=, this] {
        callback();
        // A closed slot never hears of its finger lifting.
        slot->Release();
        // Must be off before SlideTogether(), which places the active slots.
        slot->Object()->SetActive(false);
        if (++_closedItemIndex == std::ssize(_barItems)) GameplayManager::Instance()->lastItemRemoved = true;
        SlideTogether();
    });
}

void ItemHolder::UpdateProgress(int count) {
    const bool complete = count == std::ssize(_barItems);
    // The new count is stored in either case. With 5 slots, a 5 after a 4 plays the check mark,
    // while a 5 after a 5 returns, so that the fill does not start over.
    const bool wasComplete = std::exchange(_shownCount, count) == count && complete;
    if (wasComplete) return;

    completionRate->text = Format("{}/{}", count, _barItems.size());
    completeCheck->Object()->SetActive(complete);
    if (!complete) {
        // A fade left from a full count would end by hiding the label that is needed again.
        Tweens::Kill(completionRate);
        completionRate->Object()->SetActive(true);
        completionRate->color.a = 1;
        return;
    }
    Tweens::Fade(completionRate, 0, kSlowSeconds).SetEase(Ease::InSine).OnComplete([this] {
        completionRate->Object()->SetActive(false);
    });
    completeCheck->fillAmount = 0;
    completeCheck->color.a = 1;
    Tweens::Field(completeCheck, completeCheck->fillAmount, 1, kSlowSeconds).SetEase(Ease::InSine);
}

void ItemHolder::SlideTogether() {
    const auto slots = OpenSlots();
    if (AreCentred()) {
        CenterItems();
    } else {
        for (int i = 0; i < std::ssize(slots); ++i) {
            // WidthOf(i + 1) reaches the right edge of slot i, and half a cell back is its middle.
            // With padding 20, cells of 100 and spacing 10, slot 1 goes to 20 + 210 - 50 = 180.
            const float x = Grid().padding.left + WidthOf(i + 1) - Grid().cellSize.x / 2;
            Tweens::LocalMoveX(slots[i], x, tweenDuration).SetEase(Ease::InSine);
        }
    }
    UpdateContentSize();
}

void ItemHolder::CenterItems() {
    const auto slots = OpenSlots();
    const Vec2 view = holder->Size();
    // In a view 1000 wide, three cells of 100 with spacing 10 take 320. That leaves a margin of
    // 340 and puts the middles at 390, 500 and 610.
    const float margin = (view.x - WidthOf(static_cast<int>(slots.size()))) / 2;
    for (int i = 0; i < std::ssize(slots); ++i) {
        const Vec2 place(margin + WidthOf(i + 1) - Grid().cellSize.x / 2, -view.y / 2);
        Tweens::LocalMove(slots[i], place, tweenDuration).SetEase(Ease::InSine);
    }
}

void ItemHolder::UpdateContentSize() {
    const int open = static_cast<int>(OpenSlots().size());
    // If 9.09 slots fit across the canvas, the content is at least 9 slots wide, while
    // AreCentred() rounds up to 10 and so centres up to 9 open slots.
    const int fitting = FloorToInt(SlotsAcrossCanvas());
    holderContent->SetSize({WidthOf(std::max(open, fitting)) + Grid().padding.Total().x, holderContent->Size().y});
}

// Counting the slot that shows in part: a bar that is filled and one that has slid together must agree, or the
// slots jump sideways at the first find.
bool ItemHolder::AreCentred() const { return std::ssize(OpenSlots()) < CeilToInt(SlotsAcrossCanvas()); }

std::vector<SceneObject*> ItemHolder::OpenSlots() const {
    std::vector<SceneObject*> slots;
    for (const auto& slot : _barItems) {
        if (slot->Object()->IsActiveSelf()) slots.push_back(slot->Object());
    }
    return slots;
}

float ItemHolder::SlotsAcrossCanvas() const {
    return Canvas::RootOf(Object())->Object()->Size().x / (Grid().cellSize.x + Grid().spacing.x);
}

float ItemHolder::WidthOf(int slots) const {
    return static_cast<float>(slots) * (Grid().cellSize.x + Grid().spacing.x) - Grid().spacing.x;
}

void ItemHolder::ShowItemOriginalScale(SceneObject* slot) {
    if (GameData::Values().PLIX_bar_item_scale == kNoPreview) return;
    isItemPopActive = true;
    const Image& source = *slot->RequireComponent<BarItem>()->itemImage;

    float pictureSize = kFixedPictureSize;
    float frameSize = kFixedFrameSize;
    if (GameData::Values().PLIX_bar_item_scale != kFixedPreview) {
        const float zoom = GameplayManager::Instance()->GetZoomHandler()->GetZoomAmount();
        const Vec2 onScreen = source.sprite.Bounds().Size() * zoom / Canvas::RootOf(slot)->Object()->WorldScale();
        // Converts the sprite's zoomed world size to canvas units, so the preview matches what the
        // player sees in the picture. A size of 500 gets a frame of 700; one of 100 would get 140
        // and is raised to 230.
        pictureSize = std::min(std::max(onScreen.x, onScreen.y), kMaxPictureSize);
        frameSize = Clamp(pictureSize * kFramePerPicture, kMinFrameSize, kMaxFrameSize);
    }
    // It grows from the size at which it shows now.
    scalePop->localScale *= scalePop->Size() / frameSize;
    // Follows the scale change, which needs the old size. A frame of 400 at scale 1 becomes one of
    // 500 at 0.8, so nothing jumps before the tween to 1.
    scalePop->SetSize(Vec2(frameSize));

    SceneObject* picture = scalePop->Child(1);
    picture->SetSize(Vec2(pictureSize));
    picture->localScale = source.Object()->localScale;
    picture->localRotation = source.Object()->localRotation;
    picture->RequireComponent<Image>()->sprite = source.sprite;
    picture->RequireComponent<Image>()->color = source.color;

    scalePop->SetActive(true);
    // Stops a hide still in progress, whose end would switch the new preview off.
    Tweens::Kill(scalePop);
    Tweens::Scale(scalePop, 1, tweenDuration).SetEase(Ease::InSine);
    HapticHandler::Instance()->Vibrate(HapticReason::Soft);
}

void ItemHolder::HideItemOriginalScale() {
    Tweens::Kill(scalePop);
    // The flag stays set until the shrinking ends, which gives a finger 0.2 seconds to reach the
    // next slot and still skip the hold time.
    Tweens::Scale(scalePop, 0.0f, tweenDuration).SetEase(Ease::InSine).OnComplete([this] {
        isItemPopActive = false;
        scalePop->SetActive(false);
    });
}

}  // namespace Plix
