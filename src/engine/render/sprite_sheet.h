#pragma once

#include <map>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace Engine {

/// Makes sprites of pictures, packing the small ones into shared textures so that they are drawn together.
/// Any thread may call it.
std::map<std::string, Sprite> PackSprites(std::map<std::string, Bitmap> pictures);
/// Whether PackSprites puts a picture of this size into a shared texture, rather than into one of its own.
bool IsPacked(int width, int height);

}  // namespace Engine
