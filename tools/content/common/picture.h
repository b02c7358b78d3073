#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Content {

/// Pixels as 0xAARRGGBB with straight alpha, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Picture(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// Draws a whole SVG document to fit the size. Throws std::runtime_error when it is malformed.
Picture RenderSvg(std::string_view document, int width, int height);

/// The bytes of a WebP file.
std::string EncodeLosslessWebp(const Picture& picture);
/// `quality` runs from 0 to 100; alpha is kept exactly.
std::string EncodeLossyWebp(const Picture& picture, float quality);

}  // namespace Content
