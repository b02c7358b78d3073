#include "engine/render/bitmap.h"

#include <stdexcept>

#include <png.h>
#include <webp/decode.h>

namespace Engine {
namespace {

constexpr std::int64_t kMaxSide = 4096;

std::optional<Bitmap> Allocate(std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return std::nullopt;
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
