/*
 * Stages a copy of the current level and plays the vanishing of its items frame by frame. Prepare
 * must come first: it fills _items, the list that HideItems, DetachShadows and ShowFrame walk
 * through. VanishTimeline turns an item's place in that list and a frame number into a progress.
 * ShowFrame works from its arguments and the values stored by CollectItems, not from the frame
 * before, so frames can be drawn in any order.
 */
#include "plix/ui/share/share_stage.h"

#include <algorithm>

#include "engine/tween/ease.h"
#include "plix/gameplay/gameplay_manager.h"

namespace Plix {
namespace {

constexpr Vec2 kWatermarkPosition{5.2f, -10.5f};
constexpr int kWatermarkOrder = 1000;
/// A canvas is 2400 units high and a picture 24.
constexpr float kCanvasUnitsPerPicture = 100;

}  // namespace

int VanishTimeline::AnimatedFrames(int itemCount) const {
    // The last item starts after itemCount - 1 delays and then needs its whole fade: with the
    // defaults, 5 items take (0.1 * 4 + 0.4) * 30 = 24 frames.
    return CeilToInt((delayPerItem * static_cast<float>(itemCount - 1) + fadeTime) * fps);
}

float VanishTimeline::Progress(int item, int frame) const {
    // Item 2 starts at 0.2 s, so at frame 12 (0.4 s) it has reached (0.4 - 0.2) / 0.4 = 0.5. The
    // clamp holds 0 before the start and 1 after the end.
    return Clamp01((static_cast<float>(frame) / fps - delayPerItem * static_cast<float>(item)) / fadeTime);
}

void ShareStage::Clear() {
    _items.clear();
    // The loop walks a copy of the child list, since destroying children changes the parent's own.
    for (SceneObject* child : std::vector(ssParent->Children())) child->DestroyImmediately();
}

void ShareStage::Prepare() {
    Clear();
    const GameplayManager& gameplay = *GameplayManager::Instance();
    SceneObject* copy = gameplay.levelAndInfo.level->Object()->Clone(ssParent);
    copy->SetLocalPosition(Vec2(0));
    copy->localRotation = 0;
    copy->localScale = {gameplay.IsLevelReverse() ? -1 : 1, 1};
    for (auto* renderer : copy->GetComponentsInChildren<SpriteRenderer>(true)) {
        renderer->masking = WorldDrawable::Masking::None;
    }
    CollectItems(copy);

    SceneObject* mark = SceneObject::Create("Watermark", ssParent);
    mark->SetLocalPosition(kWatermarkPosition);
    auto* renderer = mark->AddComponent<SpriteRenderer>();
    renderer->sprite = watermark;
    renderer->sortingOrder = kWatermarkOrder;
    // A main camera size of 1200 canvas units becomes 12, half the height of a picture.
    ssCamera->orthographicSize = Camera::Main()->orthographicSize / kCanvasUnitsPerPicture;
}

void ShareStage::CollectItems(SceneObject* copy) {
    const std::vector<int>& order = GameplayManager::Instance()->lastSavedLevel;
    auto hitboxes = copy->GetComponentsInChildren<HiddenInfoRef>(true);
    // One that was never found goes first.
    std::ranges::sort(hitboxes, {}, [&order](const HiddenInfoRef* hitbox) {
        // Sorts by place in the saved order, then by index. With the order {7, 3}, hitboxes 3, 5
        // and 7 get the keys (1, 3), (-1, 5) and (0, 7), and come out as 5, 7, 3.
        const auto found = std::ranges::find(order, hitbox->index);
        return std::pair(found == order.end() ? -1 : found - order.begin(), hitbox->index);
    });
    for (const HiddenInfoRef* hitbox : hitboxes) {
        const HiddenItem& item = *hitbox->Object()->GetComponentInParent<HiddenItem>();
        // The item is brought back to full view before its scale and shadow alpha are recorded,
        // because ShowFrame takes these as the starting values.
        item.Object()->SetActive(true);
        item.Renderer()->color.a = 1;
        item.ShowShadow(true);
        SpriteRenderer* shadow = item.shadow ? item.shadow->GetComponent<SpriteRenderer>() : nullptr;
        _items.push_back({item.Object(), item.Object()->localScale, shadow, shadow ? shadow->color.a : 0});
    }
}

void ShareStage::HideItems() const {
    for (const Item& item : _items) item.object->SetActive(false);
}

void ShareStage::DetachShadows() const {
    for (const Item& item : _items) {
        if (item.shadow) item.shadow->Object()->SetParent(item.object->Parent());
    }
}

void ShareStage::ShowFrame(const VanishTimeline& timeline, int frame) const {
    for (int i = 0; i < ItemCount(); ++i) {
        const Item& item = _items[i];
        const float progress = timeline.Progress(i, frame);
        // InBack goes below 0 at first, so an item swells a little before it shrinks.
        item.object->localScale = progress < 1 ? item.scale * (1 - Evaluate(Ease::InBack, progress)) : Vec2(0);
        if (item.shadow) item.shadow->color.a = item.shadowAlpha * (1 - progress);
    }
}

}  // namespace Plix
