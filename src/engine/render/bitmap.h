#pragma once

#include <functional>
#include <optional>

#include "engine/core/strings.h"

namespace Engine {

/// Pixels in memory: RGBA, not premultiplied, top row first. Any thread may use one.
struct Bitmap {
    int width = 0;
    int height = 0;
    Bytes pixels;

    /// Reads PNG or WebP. Gives nothing for damaged data, and for a picture too large to be a texture.
    static std::optional<Bitmap> Decode(const Bytes& encoded);
    /// Reads PNG or WebP and gives the picture to `take` in bands of whole rows, top first, so that a big picture need
    /// not be in memory all at once. Says whether it was read to its end; the bands before a fault have been given.
    static bool DecodeInBands(const Bytes& encoded, const std::function<void(Bitmap band)>& take);
    /// The width and height that a PNG or WebP header gives, without decoding. Nothing for a damaged header.
    static std::optional<std::pair<int, int>> ReadSize(const Bytes& encoded);
    Bytes EncodePng() const;

    const std::uint8_t* At(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
};

}  // namespace Engine
