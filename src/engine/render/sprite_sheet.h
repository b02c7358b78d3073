#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace Engine {

/// Makes sprites of encoded pictures, packing the small ones into shared textures so that they are drawn together. They
/// are decoded straight into their texture, and none need be in memory on its own. Nothing if one is damaged.
/// Any thread may call it.
std::optional<std::map<std::string, Sprite>> PackSprites(const std::map<std::string, Bytes>& encoded);
/// Whether PackSprites packs a picture of that size with others; a bigger one has a texture of its own.
bool IsPacked(int width, int height);

}  // namespace Engine
