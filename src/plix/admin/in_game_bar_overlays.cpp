// What the bar draws on the picture: outlines of hit boxes, the items' numbers, and where taps land.
#include "engine/core/format.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "plix/admin/in_game_bar.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/services/game_data.h"

namespace Plix {
namespace {

// The bar's outlines and the numbers SetColliders rebuilds live in _outlines and _indexes. Each
// line's own Blink sequence keeps its colour up to date until the line is destroyed.
constexpr int kOutlineOrder = 201;
constexpr float kOutlineWidth = 0.075f;
constexpr Color kEnabledColor{0, 1, 0, 1};
constexpr Color kDisabledColor{0.5f, 0.5f, 0.5f, 1};
constexpr float kBlinkTime = 1;
constexpr float kClickShownTime = 0.75f;
constexpr float kClickFadeTime = 0.5f;

// Green while the collider of the hit box above the line is enabled, grey once it is not. A line
// without a HiddenInfoRef above it keeps the colour it had.
void FollowHitBox(LineRenderer* line) {
    const auto* hitBox = line->Object()->GetComponentInParent<HiddenInfoRef>();
    if (hitBox) line->color = hitBox->GetComponent<Collider>()->IsEnabled() ? kEnabledColor : kDisabledColor;
}

// Runs for as long as the line exists. Each pass recolours and flips it, so a line is on for one
// second and off for the next, and a collider that gets disabled turns grey up to a second later.
// The null test must follow the wait, because the line may have been destroyed in the meantime.
Sequence Blink(Ref<LineRenderer> line) {
    while (true) {
        co_await WaitForSeconds(kBlinkTime);
        if (!line) co_return;
        FollowHitBox(line);
        line->SetEnabled(!line->IsEnabled());
    }
}

void DestroyAll(std::vector<Ref<SceneObject>>& objects) {
    // The list is emptied before anything is destroyed, and entries that are already gone are
    // skipped, so calling this twice does no harm.
    for (const auto& object : std::exchange(objects, {})) {
        if (object) object->Destroy();
    }
}

}  // namespace

void InGameBar::ToggleColliders() {
    // The flag flips even outside play, where SetColliders returns at once; the next SetColliders
    // during play then goes by it.
    _canShowColliders = !_canShowColliders;
    SetColliders();
}

void InGameBar::SetColliders() {
    if (!GameManager::IsPlaying()) return;
    // Everything is torn down first, also when overlays are being switched off, so a repeated call
    // never doubles the outlines or numbers.
    DestroyOutlines();
    DestroyIndexes();
    if (!_canShowColliders) return;
    for (const auto& item : GameplayManager::Instance()->levelAndInfo.levelInfo.hiddenOrderedItemList) {
        for (Collider* collider : item->Object()->GetComponentsInChildren<Collider>(true)) {
            if (auto* box = dynamic_cast<BoxCollider*>(collider)) VisualizeBoxCollider(box, kOutlineOrder);
            if (auto* polygon = dynamic_cast<PolygonCollider*>(collider))
                VisualizePolygonCollider(polygon, kOutlineOrder);
        }
    }
    AddIndexLabels();
}

void InGameBar::AddIndexLabels() {
    const HOLevelInfo& info = GameplayManager::Instance()->levelAndInfo.levelInfo;
    const bool isMirrored = GameplayManager::Instance()->IsLevelReverse();
    for (std::size_t k = 0; k < info.hiddenOrderedItemList.size(); ++k) {
        const HiddenItem& item = *info.hiddenOrderedItemList[k];
        SceneObject* label = Templates::Instantiate(indexLabel, item.Object()->Parent());
        // The k-th entry of realIndexes belongs to the k-th item, so both lists must keep the same
        // order and length. The label hangs beside the item under its parent, not below the item
        // itself.
        label->name = Format("Index_{}", info.realIndexes[k]);
        // In a mirrored level the label is flipped once more, and -1 times -1 makes the number
        // readable again.
        label->localScale = {isMirrored ? -1 : 1, 1};
        label->GetComponentInChildren<Label>(true)->text = ToText(info.realIndexes[k]);
        label->Child(0)->SetActive(item.rotationStatus == BarItemRotationStatus::InAtlasRotation);
        _indexes.emplace_back(label);
    }
}

void InGameBar::VisualizeBoxCollider(BoxCollider* boxCollider, int sortingOrder) {
    if (!_canShowColliders) return;
    ShowOutline(boxCollider->Object()->GetOrAddComponent<LineRenderer>(), boxCollider->Outlines().front(),
                sortingOrder);
}

void InGameBar::VisualizePolygonCollider(PolygonCollider* polygonCollider, int sortingOrder) {
    if (!_canShowColliders) return;
    for (std::size_t p = 0; p < polygonCollider->paths.size(); ++p) {
        // Each path gets a child object of its own, since a polygon may have several paths and one
        // line draws a single run of points.
        SceneObject* path = SceneObject::Create(Format("Path{}", p), polygonCollider->Object());
        ShowOutline(path->AddComponent<LineRenderer>(), polygonCollider->paths[p], sortingOrder);
    }
}

void InGameBar::ShowOutline(LineRenderer* line, std::vector<Vec2> corners, int sortingOrder) {
    // The first corner is repeated to close the ring: four corners become five points. An empty
    // path stays empty, as it has no front to copy.
    if (!corners.empty()) corners.push_back(corners.front());
    line->points = std::move(corners);
    line->width = kOutlineWidth;
    line->sortingOrder = sortingOrder;
    FollowHitBox(line);
    _outlines.emplace_back(line);
    StartSequence(Blink(line));
}

void InGameBar::DestroyOutlines() {
    for (const auto& line : std::exchange(_outlines, {})) {
        // Removed at once, because SetColliders goes straight on to GetOrAddComponent on the same
        // boxes and could otherwise pick up a line that is about to go.
        if (line) line->DestroyImmediately();
    }
}

void InGameBar::DestroyIndexes() { DestroyAll(_indexes); }

void InGameBar::DestroyTempObjects() { DestroyAll(tempObjects); }

void InGameBar::OnClickOnLevel(Vec2 worldPoint) {
    if (_canShowColliders) ShowClickPreview(worldPoint, kClickShownTime);
}

void InGameBar::ShowClickPreview(Vec2 worldPoint, float seconds) const {
    SceneObject* preview = Templates::Instantiate(clickPreview);
    preview->SetPosition(worldPoint);
    // The radius is doubled to a diameter, so 0.3 gives a scale of 0.6. With the 0.75 seconds of
    // OnClickOnLevel and the half-second fade, the mark is gone after 1.25 seconds.
    preview->SetScale(2 * GameData::Values().PLIX_click_radius);
    Tweens::Fade(preview->RequireComponent<SpriteRenderer>(), 0, kClickFadeTime)
        .SetDelay(seconds)
        .OnComplete({preview, &SceneObject::Destroy});
}

}  // namespace Plix
