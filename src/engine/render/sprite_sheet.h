#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace Engine {

/// Makes sprites of encoded pictures, packing the small ones into shared textures so that they are drawn together. They
/// are decoded straight into their texture, and none need be in memory on its own. Nothing if a header is damaged, or
/// else if a picture is. `inBands`, a shared texture is painted a row of pictures at a time as it goes to the device,
/// for which it is to be preloaded, and only its Read tells whether its pictures were sound. Any thread may call it.
std::optional<std::map<std::string, Sprite>> PackSprites(std::map<std::string, Bytes> encoded, bool inBands = false);
/// Whether PackSprites packs a picture of that size with others; a bigger one has a texture of its own.
bool IsPacked(int width, int height);

}  // namespace Engine
