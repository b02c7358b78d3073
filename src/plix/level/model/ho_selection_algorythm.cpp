/*
 * Splits a level's points into targets, decoys and hidden ones, and alters the level object to
 * match. GetLevelInfo walks the points that were not requested in index order, converts the first
 * of them until the decoy quota is met and hides the rest. Their indexes stay in
 * willBeDeletedPoints, which RemoveHiddenObjects reads, so that call must come before another
 * selection replaces them.
 */
#include "plix/level/model/ho_selection_algorythm.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace Plix {
namespace {

bool Holds(const auto& list, const auto& value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Medium lies halfway between the level's own share and 100, rounded down: 45 gives 72.
int DecoyPercentage(const Level& level, LevelComplexity complexity) {
    if (complexity == LevelComplexity::Low) return level.easyLevelComplexityPercentage;
    return complexity == LevelComplexity::Medium ? (level.easyLevelComplexityPercentage + 100) / 2 : 100;
}

DecorItem* ConvertToDecoy(Level& level, HiddenPoint& point) {
    point.Object()->name = "ConvertedPoint";
    auto* decorPoint = point.Object()->AddComponent<DecorPoint>();
    level.decorPoints.emplace_back(decorPoint);

    // Fetched before the component is destroyed, since the object is reached through it.
    SceneObject* item = point.item->Object();
    point.item->DestroyImmediately();
    item->name = "ConvertedItem";
    decorPoint->item = item->AddComponent<DecorItem>();
    decorPoint->pointUIHolder = point.pointUIHolder;
    return decorPoint->item;
}

void SetLayersToDefault(SceneObject* root) {
    root->Visit(true, [](SceneObject& object) { object.layer = "Default"; });
}

void AddCollider(HiddenItem& item) {
    SceneObject* holder = SceneObject::Create("Collider", item.Object());
    holder->layer = kHitboxLayer;
    const Sprite sprite = item.Renderer()->sprite;
    if (item.polygonPoints.empty()) {
        auto* box = holder->AddComponent<BoxCollider>();
        box->offset = sprite.Bounds().Center();
        box->size = sprite.Bounds().Size();
    } else {
        holder->AddComponent<PolygonCollider>()->paths = {item.polygonPoints};
    }
    auto* renderer = holder->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->color = Color::White().WithAlpha(0);
}

void PlaceHO(Level& level, const HOLevelInfo& info) {
    // Has to come first, as it would overwrite the layer of the colliders added below.
    SetLayersToDefault(level.Object());
    for (const auto& hidden : info.notVisibleItemList) hidden->SetActive(false);
    for (const auto& point : level.hiddenPoints) {
        if (!point->item) {
            point->Object()->SetParent(level.DecorPointsParent);
        } else if (Holds(info.hiddenOrderedItemList, point->item.Get())) {
            point->item->Renderer()->SetEnabled(true);
            AddCollider(*point->item);
        }
    }
}

}  // namespace

HOLevelInfo HOSelectionAlgorythm::GetLevelInfo(Level* level, const Points& points, LevelComplexity complexity,
                                               const std::vector<int>& indexes) {
    HOLevelInfo info;
    // An index out of range throws here, before the level object has been changed.
    for (const int index : indexes) info.hiddenOrderedItemList.push_back(points.at(index)->item);
    info.realIndexes = indexes;
    willBeDeletedPoints.clear();

    const auto others = static_cast<float>(std::ssize(points) - std::ssize(indexes));
    // Rounded up: 30 points with 5 targets leave 25 others, and 70 percent of them is 17.5, so 18
    // decoys.
    const int decoys = CeilToInt(others / 100 * static_cast<float>(DecoyPercentage(*level, complexity)));
    for (int i = 0; i < std::ssize(points); ++i) {
        if (Holds(indexes, i)) continue;
        willBeDeletedPoints.push_back(i);
        HiddenPoint& point = *points[i];
        // Points from kLevelPointCount on are hidden even if the quota is not met, though they
        // count towards it.
        if (i < kLevelPointCount && std::ssize(info.convertedList) < decoys) {
            info.convertedList.emplace_back(ConvertToDecoy(*level, point));
        } else {
            info.notVisibleItemList.emplace_back(point.item->Object());
            point.Object()->name = "NotVisiblePoint";
            point.item->Object()->name = "NotVisibleItem";
        }
    }
    PlaceHO(*level, info);
    return info;
}

void HOSelectionAlgorythm::RemoveHiddenObjects(Level* level, const Points& points) {
    // Runs backwards so that erasing does not shift the indexes still to come: of 1 and 3, 3 goes
    // first and 1 keeps its place. Call it once per selection, since afterwards the noted indexes
    // no longer match the list.
    for (auto i = std::min(std::ssize(points), std::ssize(level->hiddenPoints)); i-- > 0;) {
        if (!Holds(willBeDeletedPoints, i)) continue;
        level->hiddenPoints[i]->Destroy();
        level->hiddenPoints.erase(level->hiddenPoints.begin() + i);
    }
}

}  // namespace Plix
