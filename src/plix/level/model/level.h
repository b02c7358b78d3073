#pragma once

#include <string>
#include <vector>

#include "engine/render/drawables/sprite_renderer.h"
#include "engine/render/sprite_mask.h"
#include "plix/level/model/level_category.h"

// The components that a level's picture is made of.
namespace Plix {

/// The size of every level's picture at scale 1, in world units.
constexpr float kLevelWidth = 16.5f;
constexpr float kLevelHeight = 24.0f;
constexpr int kLevelPointCount = 30;

/// The layer of the targets' hit colliders, and that of the collider that covers the picture.
constexpr std::string_view kHitboxLayer = "Hitbox";
constexpr std::string_view kPictureMaskLayer = "SpriteMaskPlix";

enum class BarItemRotationStatus { InGameRotation = 0, InAtlasRotation = 1 };
ENGINE_ENUM_NAMES(BarItemRotationStatus, InGameRotation, InAtlasRotation)

/// An item that can be asked for. Its object also carries the item's SpriteRenderer.
class HiddenItem : public Component {
public:
    /// Optional; a child with a SpriteRenderer.
    Ref<SceneObject> shadow;
    /// A child at the visual centre of the item.
    Ref<SceneObject> weightedCenter;
    /// InAtlasRotation lets the item bar show the item at `atlasRotation` instead of as it lies in the picture.
    BarItemRotationStatus rotationStatus = BarItemRotationStatus::InGameRotation;
    float atlasRotation = 0;
    /// The outline of the hit area in local units; without one, the box of the sprite is used.
    std::vector<Vec2> polygonPoints;

    SpriteRenderer* Renderer() const { return Object()->RequireComponent<SpriteRenderer>(); }
    void ShowShadow(bool shown) const {
        if (shadow) shadow->SetActive(shown);
    }
};

class HiddenPoint : public Component {
public:
    Ref<SceneObject> pointUIHolder;
    /// Null once the point has become a decoy.
    Ref<HiddenItem> item;
};

/// A decoy: an item that is shown but cannot be found.
class DecorItem : public Component {
public:
    Ref<SceneObject> shadow;
};

class DecorPoint : public Component {
public:
    Ref<DecorItem> item;
    Ref<SceneObject> pointUIHolder;
};

/// Leads from a hit collider, on the same object, to its target.
class HiddenInfoRef : public Component {
public:
    /// The position in HOLevelInfo::hiddenOrderedItemList as the level began.
    int index = 0;
};

/// On the root of a level's picture.
class Level : public Component {
public:
    /// The candidates, by point index.
    std::vector<Ref<HiddenPoint>> hiddenPoints;
    std::vector<Ref<DecorPoint>> decorPoints;
    Ref<SpriteRenderer> background;
    Ref<SceneObject> HOPointsParent;
    Ref<SceneObject> DecorPointsParent;
    std::vector<LevelCategory> levelTags;
    /// The share of the points that are no targets which shows as decoys at low complexity.
    int easyLevelComplexityPercentage = 0;
    std::string creatorName;
};

}  // namespace Plix
