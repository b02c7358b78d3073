#include "engine/render/bitmap.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <png.h>
#include <webp/decode.h>

namespace Engine {
namespace {

constexpr std::int64_t kMaxSide = 4096;
constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
/// The signature, the first chunk's length and its type "IHDR", then the width and the height.
constexpr std::size_t kPngSizeAt = 16;

bool IsSideAllowed(std::int64_t side) { return side >= 1 && side <= kMaxSide; }

std::uint32_t ReadBigEndian(const Bytes& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           bytes[at + 3];
}

std::optional<Bitmap> Allocate(std::int64_t width, std::int64_t height) {
    if (!IsSideAllowed(width) || !IsSideAllowed(height)) return std::nullopt;
    return Bitmap{static_cast<int>(width), static_cast<int>(height),
                  Bytes(static_cast<std::size_t>(width * height * 4))};
}

std::optional<Bitmap> DecodePng(const Bytes& encoded) {
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    auto bitmap = Allocate(image.width, image.height);
    if (bitmap && !png_image_finish_read(&image, nullptr, bitmap->pixels.data(), 0, nullptr)) bitmap.reset();
    png_image_free(&image);
    return bitmap;
}

}  // namespace

std::optional<Bitmap> Bitmap::Decode(const Bytes& encoded) {
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(encoded.data(), encoded.size(), &width, &height)) return DecodePng(encoded);
    auto bitmap = Allocate(width, height);
    if (!bitmap) return std::nullopt;
    Bytes& pixels = bitmap->pixels;
    if (!WebPDecodeRGBAInto(encoded.data(), encoded.size(), pixels.data(), pixels.size(), width * 4)) bitmap.reset();
    return bitmap;
}

std::optional<std::pair<int, int>> Bitmap::ReadSize(const Bytes& encoded) {
    int width = 0;
    int height = 0;
    if (WebPGetInfo(encoded.data(), encoded.size(), &width, &height)) {
        if (!IsSideAllowed(width) || !IsSideAllowed(height)) return std::nullopt;
        return std::pair(width, height);
    }
    if (encoded.size() < kPngSizeAt + 8 || !std::equal(kPngSignature.begin(), kPngSignature.end(), encoded.begin()) ||
        !std::equal(encoded.begin() + kPngSizeAt - 4, encoded.begin() + kPngSizeAt, "IHDR")) {
        return std::nullopt;
    }
    const std::int64_t pngWidth = ReadBigEndian(encoded, kPngSizeAt);
    const std::int64_t pngHeight = ReadBigEndian(encoded, kPngSizeAt + 4);
    if (!IsSideAllowed(pngWidth) || !IsSideAllowed(pngHeight)) return std::nullopt;
    return std::pair(static_cast<int>(pngWidth), static_cast<int>(pngHeight));
}

Bytes Bitmap::EncodePng() const {
    // An opaque picture is stored without its alpha.
    Bytes rgb;
    rgb.reserve(pixels.size() / 4 * 3);
    for (auto pixel = pixels.begin(); pixel != pixels.end() && pixel[3] == 255; pixel += 4) {
        rgb.insert(rgb.end(), pixel, pixel + 3);
    }
    const bool isOpaque = rgb.size() / 3 == pixels.size() / 4;

    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width),
                    .height = static_cast<png_uint_32>(height),
                    .format = isOpaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, (isOpaque ? rgb : pixels).data(), 0, nullptr)) {
        throw std::runtime_error(std::string("Cannot encode a picture: ") + image.message);
    }
    encoded.resize(size);
    encoded.shrink_to_fit();
    return encoded;
}

}  // namespace Engine
