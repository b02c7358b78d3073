#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/picture.h"

namespace Content {

struct AtlasSprite {
    std::string name;
    Picture picture;
    /// Left, top, right and bottom for a nine-slice sprite; empty for any other.
    std::vector<int> border;
};

/// Packs the sprites into pages, and writes those and their `index.json` into the folder. Sprites that are white
/// throughout go on pages of their own, whose entries say `"coverage": true`: the game keeps only their opacity.
void WriteAtlas(std::vector<AtlasSprite> sprites, const std::filesystem::path& folder);

}  // namespace Content
