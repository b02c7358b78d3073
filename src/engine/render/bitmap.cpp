#include "engine/render/bitmap.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <png.h>
#include <sys/mman.h>
#include <unistd.h>
#include <webp/decode.h>

namespace Engine {
namespace {

constexpr std::int64_t kMaxSide = 4096;
/// The encoded bytes that a band is decoded from: some hundred rows of a big picture.
constexpr std::size_t kBandInputBytes = 32 << 10;
constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
/// The signature, the first chunk's length and its type "IHDR", then the width and the height.
constexpr std::size_t kPngSizeAt = 16;

bool IsSideAllowed(std::int64_t side) { return side >= 1 && side <= kMaxSide; }

std::uint32_t ReadBigEndian(const Bytes& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           bytes[at + 3];
}

/// Room for a whole decoded picture whose rows are given back to the system once they have been read, so that only the
/// rows between the decoder and the reader take memory.
class PassingRows {
public:
    explicit PassingRows(std::size_t size) : _size(size) {
        void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        _data = mapped == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(mapped);
    }
    PassingRows(const PassingRows&) = delete;
    PassingRows& operator=(const PassingRows&) = delete;
    ~PassingRows() {
        if (_data) munmap(_data, _size);
    }

    std::uint8_t* Data() const { return _data; }
    /// Gives back the whole pages between the offsets, which are not read again.
    void Release(std::size_t from, std::size_t to) const {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        from = (from + page - 1) / page * page;
        to = to / page * page;
        if (from < to) madvise(_data + from, to - from, MADV_DONTNEED);
    }

private:
    std::size_t _size;
    std::uint8_t* _data;
};

bool IsOpaque(const Bytes& pixels) {
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 255) return false;
    return true;
}

/// Writes each pixel's colour without its alpha from `to` on, which may be where the pixels are.
void DropAlpha(const Bytes& pixels, std::uint8_t* to) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) to = std::copy_n(&pixels[i], 3, to);
}

Bytes EncodeAs(int width, int height, bool opaque, const std::uint8_t* pixels) {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width),
                    .height = static_cast<png_uint_32>(height),
                    .format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    // Room for the picture uncompressed, left as it comes so that only what the encoder writes takes memory.
    const auto encoded = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    if (!png_image_write_to_memory(&image, encoded.get(), &size, 0, pixels, 0, nullptr)) {
        throw std::runtime_error(std::string("Cannot encode a picture: ") + image.message);
    }
    return {encoded.get(), encoded.get() + size};
}

}  // namespace

/// The incremental decoder of a WebP, which writes into room for the whole picture that it gives back as rows are read.
class BandReader::WebP {
public:
    WebP(int width, int height)
        : width(width),
          height(height),
          _rows(Stride() * height),
          _decoder(_rows.Data() ? WebPINewRGB(MODE_RGBA, _rows.Data(), Stride() * height, static_cast<int>(Stride()))
                                : nullptr,
                   WebPIDelete) {}

    /// The next rows that it decodes from the encoded bytes, fed a little at a time. Nothing at the end or at a fault.
    std::optional<Bitmap> Next(const Bytes& encoded) {
        while (_decoder && !_finished) {
            _fed = std::min(encoded.size(), _fed + kBandInputBytes);
            const VP8StatusCode status = WebPIUpdate(_decoder.get(), encoded.data(), _fed);
            if (status != VP8_STATUS_OK && status != VP8_STATUS_SUSPENDED) return std::nullopt;
            _complete = status == VP8_STATUS_OK;
            _finished = _complete || _fed == encoded.size();
            int decoded = _given;
            if (!WebPIDecGetRGB(_decoder.get(), &decoded, nullptr, nullptr, nullptr)) decoded = _given;
            if (decoded > _given) {
                const std::uint8_t* first = _rows.Data() + _given * Stride();
                Bitmap band{width, decoded - _given, Bytes(first, first + (decoded - _given) * Stride())};
                _rows.Release(_given * Stride(), decoded * Stride());
                _given = decoded;
                return band;
            }
        }
        return std::nullopt;
    }

    bool IsWhole() const { return _complete && _given == height; }

    const int width;
    const int height;

private:
    std::size_t Stride() const { return std::size_t(width) * 4; }

    PassingRows _rows;
    std::unique_ptr<WebPIDecoder, void (*)(WebPIDecoder*)> _decoder;
    std::size_t _fed = 0;
    int _given = 0;
    bool _complete = false;
    bool _finished = false;
};

BandReader::BandReader(Bytes encoded) : _encoded(std::move(encoded)) {
    int width = 0;
    int height = 0;
    if (WebPGetInfo(_encoded.data(), _encoded.size(), &width, &height)) {
        if (IsSideAllowed(width) && IsSideAllowed(height)) _webP = std::make_unique<WebP>(width, height);
        _ended = !_webP;
    }
}

BandReader::~BandReader() = default;

std::optional<Bitmap> BandReader::Next() {
    if (_ended) return std::nullopt;
    // Pictures that are big enough to matter are WebP.
    auto band = _webP ? _webP->Next(_encoded) : Bitmap::Decode(_encoded);
    _ended = !_webP || !band;
    _whole = _webP ? _webP->IsWhole() : band.has_value();
    return band;
}

std::optional<Bitmap> Bitmap::Decode(const Bytes& encoded) {
    const auto size = ReadSize(encoded);
    if (!size) return std::nullopt;
    const auto [width, height] = *size;
    Bitmap bitmap{width, height, Bytes(std::size_t(width) * height * 4)};
    if (!DecodeInto(encoded, bitmap.pixels.data(), std::size_t(width) * 4)) return std::nullopt;
    return bitmap;
}

bool Bitmap::DecodeInto(const Bytes& encoded, std::uint8_t* first, std::size_t rowBytes) {
    const auto size = ReadSize(encoded);
    if (!size) return false;
    const auto [width, height] = *size;
    const std::size_t room = rowBytes * (height - 1) + std::size_t(width) * 4;
    if (WebPGetInfo(encoded.data(), encoded.size(), nullptr, nullptr))
        return WebPDecodeRGBAInto(encoded.data(), encoded.size(), first, room, static_cast<int>(rowBytes)) != nullptr;
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    // For pixels of bytes the stride counts bytes.
    const bool read = std::cmp_equal(image.width, width) && std::cmp_equal(image.height, height) &&
                      png_image_finish_read(&image, nullptr, first, static_cast<png_int_32>(rowBytes), nullptr);
    png_image_free(&image);
    return read;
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

bool Bitmap::DeclaresOpaque(const Bytes& encoded) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(encoded.data(), encoded.size(), &features) == VP8_STATUS_OK) return !features.has_alpha;
    // Grey or RGB, with no chunk of transparency before the pixels.
    constexpr std::size_t kColourTypeAt = kPngSizeAt + 9;
    if (!ReadSize(encoded) || encoded.size() <= kColourTypeAt) return false;
    if (encoded[kColourTypeAt] != 0 && encoded[kColourTypeAt] != 2) return false;
    constexpr std::size_t kChunkFrame = 12;
    for (std::size_t at = kPngSizeAt - 8; at + 8 <= encoded.size(); at += kChunkFrame + ReadBigEndian(encoded, at)) {
        const std::string_view type(reinterpret_cast<const char*>(&encoded[at + 4]), 4);
        if (type == "IDAT") return true;
        if (type == "tRNS") return false;
    }
    return false;
}

Bytes Bitmap::EncodePng() const& {
    // An opaque picture is stored without its alpha.
    if (!IsOpaque(pixels)) return EncodeAs(width, height, false, pixels.data());
    Bytes rgb(pixels.size() / 4 * 3);
    DropAlpha(pixels, rgb.data());
    return EncodeAs(width, height, true, rgb.data());
}

Bytes Bitmap::EncodePng() && {
    const bool opaque = IsOpaque(pixels);
    if (opaque) DropAlpha(pixels, pixels.data());
    return EncodeAs(width, height, opaque, pixels.data());
}

}  // namespace Engine
