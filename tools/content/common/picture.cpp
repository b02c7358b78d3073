/*
 * Renders SVG into pixels through librsvg and cairo, and encodes pixels as WebP. Cairo leaves
 * colours multiplied by their alpha while WebP expects them straight, so RenderSvg converts the
 * pixels before it returns them. Both encoding functions prepare a configuration and share Encode,
 * which gathers the file in a string.
 */
#include "common/picture.h"

#include <memory>
#include <stdexcept>

#include <librsvg/rsvg.h>
#include <webp/encode.h>

namespace Content {
namespace {

constexpr int kBytesPerPixel = 4;
// Higher efforts take several times as long to save a few percent.
constexpr int kLosslessEffort = 1;
constexpr int kLossyEffort = 2;

// Copies the message before it frees the error, and accepts null for a failure that came without
// details.
[[noreturn]] void Throw(GError* error) {
    const std::string message = error ? error->message : "the drawing failed";
    g_clear_error(&error);
    throw std::runtime_error(message);
}

std::uint32_t Straighten(std::uint32_t premultiplied) {
    const std::uint32_t alpha = premultiplied >> 24;
    // A clear pixel would divide by zero below, and an opaque one is the same in both forms.
    if (alpha == 0 || alpha == 255) return premultiplied;
    std::uint32_t pixel = alpha << 24;
    // Adding half of alpha rounds to the nearest: 64 under an alpha of 128 becomes (64 * 255 + 64)
    // / 128 = 128. A colour must not exceed its alpha, or the result would spill into the next
    // channel.
    for (const int shift : {0, 8, 16}) pixel |= (((premultiplied >> shift & 255) * 255 + alpha / 2) / alpha) << shift;
    return pixel;
}

WebPConfig DefaultConfig() {
    WebPConfig config;
    if (!WebPConfigInit(&config)) throw std::runtime_error("the WebP library does not match its headers");
    return config;
}

std::string Encode(const Picture& picture, const WebPConfig& config) {
    WebPPicture input;
    WebPPictureInit(&input);
    // The encoder writes to the pixels that it is given.
    std::vector<std::uint32_t> pixels = picture.pixels;
    std::string bytes;
    input.use_argb = 1;
    input.width = input.argb_stride = picture.width;
    input.height = picture.height;
    input.argb = pixels.data();
    input.custom_ptr = &bytes;
    // The encoder calls this for one piece of the file after another, and a nonzero result tells
    // it to go on. A C function pointer cannot capture, so the string travels in `custom_ptr`.
    input.writer = [](const std::uint8_t* data, std::size_t size, const WebPPicture* from) {
        static_cast<std::string*>(from->custom_ptr)->append(reinterpret_cast<const char*>(data), size);
        return 1;
    };
    const bool encoded = WebPEncode(&config, &input);
    // Releases what the encoder allocated, also after a failure; the pixels still belong to the
    // vector.
    WebPPictureFree(&input);
    if (!encoded) throw std::runtime_error("cannot encode a picture as WebP");
    return bytes;
}

}  // namespace

Picture RenderSvg(std::string_view document, int width, int height) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> svg(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    if (!svg) Throw(error);

    Picture picture(width, height);
    // Cairo draws straight into the picture's memory: its ARGB32 is a native 32-bit word with
    // alpha on top, and the rows have no padding.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, width, height, width * kBytesPerPixel);
    cairo_t* context = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg_handle_render_document(svg.get(), context, &viewport, &error);
    // Both are released before the check, so that a failure does not leak them, and before the
    // pixels are read, as cairo has to be done with them.
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    if (!drawn) Throw(error);

    for (std::uint32_t& pixel : picture.pixels) pixel = Straighten(pixel);
    return picture;
}

std::string EncodeLosslessWebp(const Picture& picture) {
    WebPConfig config = DefaultConfig();
    WebPConfigLosslessPreset(&config, kLosslessEffort);
    return Encode(picture, config);
}

std::string EncodeLossyWebp(const Picture& picture, float quality) {
    WebPConfig config = DefaultConfig();
    config.quality = quality;
    config.method = kLossyEffort;
    return Encode(picture, config);
}

}  // namespace Content
