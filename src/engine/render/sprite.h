#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/math/math.h"

namespace Engine {

class Texture;

/// A part of a texture, with its size and origin in the world. A value that is cheap to copy; the default one is empty.
struct Sprite {
    std::shared_ptr<Texture> texture;
    /// In pixels from the texture's top left.
    Rect region;
    /// The origin, as a fraction of the size from the bottom left.
    Vec2 pivot{0.5f};
    float pixelsPerUnit = 100;
    /// The edges that keep their size when an image is stretched, in pixels.
    Insets border;
    /// The colour of the whole middle between the edges, where it is all one: it is then filled in plain, which a
    /// software device does several times as fast as a picture.
    std::optional<Color> centre;
    /// Where the middle is all one colour: how far each edge slice is that colour too, out from the middle. Beyond
    /// lies the rim, which shows the picture.
    Insets plainEdges;

    /// One of the interface's pictures (docs/art.md lists them). Throws std::out_of_range for an unknown name.
    static Sprite Named(std::string_view name);
    static bool Exists(std::string_view name);
    /// Has workers decode the interface's pictures now, so that the first screens need not wait for them. The first
    /// use of a sprite by name does the same.
    static void DecodeAhead();
    static Sprite Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);

    explicit operator bool() const { return texture != nullptr; }
    Vec2 PixelSize() const { return region.Size(); }
    /// In local units, around the origin.
    Rect Bounds() const { return {-PixelSize() * pivot / pixelsPerUnit, PixelSize() * (1.0f - pivot) / pixelsPerUnit}; }
    bool operator==(const Sprite& other) const { return texture == other.texture && region == other.region; }
};

}  // namespace Engine
