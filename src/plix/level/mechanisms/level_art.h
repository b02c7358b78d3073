#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "plix/plix.h"

namespace Plix {

/// A picture of the bundle, and how many of its pixels make a unit.
struct PictureSource {
    std::string picture;
    float pixelsPerUnit = 0;
};

struct ShadowSource {
    PictureSource picture;
    /// In the item's space.
    Vec2 position;
};

/// A point and the item that lies at its origin. A level may hold tens of thousands, so the members are ordered to
/// leave no gaps, and the shadow, which many items lack, is held apart, shared by the copies.
struct PointSource {
    std::string name = "Item";
    PictureSource picture;
    /// A name of BarItemRotationStatus; the item keeps its own where this is none.
    std::string rotationStatus;
    std::vector<Vec2> polygonPoints;
    std::shared_ptr<const ShadowSource> shadow;
    Vec2 position;
    float rotation = 0;
    float atlasRotation = 0;
    // In the item's space.
    Vec2 weightedCenter;
};

/// A bundle's "level" asset (docs/levels.md), as its text gives it.
struct LevelArtFile {
    std::string creatorName;
    int easyLevelComplexityPercentage = 0;
    /// Names of LevelCategory.
    std::vector<std::string> levelTags;
    PictureSource background;
    std::vector<PointSource> points;

    /// Reads the text straight into the file's fields, and throws, saying why, when the text is no JSON object or
    /// one of the fields is missing or of another type. A key given again takes the later value; real numbers go
    /// through `ClampToInt`; whatever else the text holds is passed over.
    static LevelArtFile Read(std::string_view text);
};

/// Empty when the asset is missing or unreadable, which is logged.
using LevelArtSource = std::optional<LevelArtFile>;

/// Reads the asset on a worker: its text takes about a millisecond to read, most of what a level's opening costs.
Task<LevelArtSource> ReadLevelArtAsync(std::shared_ptr<const Bundle> bundle, std::string name);

/// Builds the picture that the asset describes, as an inactive object with a Level component. Gives null, which is
/// logged, when the asset is not a whole level.
SceneObject* BuildLevelArt(const Bundle& bundle, const LevelArtFile& source, const std::string& name,
                           SceneObject* parent);

/// Both at once. Gives null when the asset is missing or is not a whole level.
SceneObject* LoadLevelArt(const Bundle& bundle, const std::string& name, SceneObject* parent);

}  // namespace Plix
