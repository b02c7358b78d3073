#include "engine/render/bitmap.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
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

std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

/// Gives back to the system the whole pages between the offsets, whose memory is not read again.
void GiveBack(std::uint8_t* data, std::size_t from, std::size_t to) {
    const std::size_t page = PageSize();
    // A whole page lies at a multiple of its size, which the start of the pixels need not be.
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    from = (address + from + page - 1) / page * page - address;
    to = (address + to) / page * page - address;
    if (from < to) madvise(data + from, to - from, MADV_DONTNEED);
}

/// Room for a whole decoded picture, written top first, whose rows take memory only between the writer and the reader.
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

    /// Takes back the memory between the offsets, which is not read again, where nothing has been written from `to`
    /// on. Its whole pages move to the rows that are written next, whose memory the system then need not find and
    /// clear as they are first written; what cannot move is given back.
    void Pass(std::size_t from, std::size_t to) {
        const std::size_t page = PageSize();
        // The room starts at a page, and ends within its last.
        const std::size_t first = (from + page - 1) / page * page;
        const std::size_t last = to / page * page;
        if (first >= last) return;
        const std::size_t at = std::max(_ahead, (to + page - 1) / page * page);
        const std::size_t end = (_size + page - 1) / page * page;
        std::size_t moving = at < end ? std::min(last - first, end - at) : 0;
        // The pages leave their place empty but still held, so that nothing else can be put there.
        constexpr int kMove = MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP;
        if (moving > 0 && mremap(_data + first, moving, moving, kMove, _data + at) != MAP_FAILED) {
            _ahead = at + moving;
        } else {
            moving = 0;
        }
        GiveBack(_data, first + moving, last);
    }

private:
    std::size_t _size;
    std::uint8_t* _data;
    /// The end of the pages moved ahead of the writer.
    std::size_t _ahead = 0;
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

/// The rows that the encoder takes between givings back of the pages that held them.
constexpr int kEncodedBand = 64;
/// Unfiltered rows, lightly compressed: such pictures are written in play, beside its frames, and are read back seldom.
constexpr int kCompressionLevel = 3;

void AppendEncoded(png_structp png, png_bytep data, png_size_t length) {
    auto& encoded = *static_cast<Bytes*>(png_get_io_ptr(png));
    encoded.insert(encoded.end(), data, data + length);
}

/// Writes the rows top first. Where `passing` is given, it is the same rows, which nothing reads again, and the pages
/// of those written are given back as it goes. Says whether it wrote them; a fault of the encoder jumps back to the
/// start, so nothing between needs undoing.
bool WritePng(png_structp png, png_infop info, int width, int height, bool opaque, const std::uint8_t* pixels,
              std::uint8_t* passing, Bytes& encoded) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &encoded, AppendEncoded, nullptr);
    png_set_IHDR(png, info, width, height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kCompressionLevel);
    png_write_info(png, info);
    const std::size_t rowBytes = std::size_t(width) * (opaque ? 3 : 4);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, pixels + y * rowBytes);
        if (passing && (y + 1) % kEncodedBand == 0)
            GiveBack(passing, (y + 1 - kEncodedBand) * rowBytes, (y + 1) * rowBytes);
    }
    png_write_end(png, info);
    return true;
}

/// Encodes rows of three bytes a pixel if opaque, or else four, that follow each other.
Bytes EncodeAs(int width, int height, bool opaque, const std::uint8_t* pixels, std::uint8_t* passing = nullptr) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Bytes encoded;
    const bool written = info && WritePng(png, info, width, height, opaque, pixels, passing, encoded);
    png_destroy_write_struct(&png, &info);
    if (!written) throw std::runtime_error("Cannot encode a picture");
    return encoded;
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
    /// The rows given before are read no more.
    std::optional<BorrowedRows> Next(const Bytes& encoded) {
        _rows.Pass(_passed * Stride(), _given * Stride());
        _passed = _given;
        while (_decoder && !_finished) {
            _fed = std::min(encoded.size(), _fed + kBandInputBytes);
            const VP8StatusCode status = WebPIUpdate(_decoder.get(), encoded.data(), _fed);
            if (status != VP8_STATUS_OK && status != VP8_STATUS_SUSPENDED) return std::nullopt;
            _complete = status == VP8_STATUS_OK;
            _finished = _complete || _fed == encoded.size();
            int decoded = _given;
            if (!WebPIDecGetRGB(_decoder.get(), &decoded, nullptr, nullptr, nullptr)) decoded = _given;
            if (decoded > _given) {
                const BorrowedRows band{width, decoded - _given, _rows.Data() + _given * Stride()};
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
    /// The rows before this one have been given back.
    int _passed = 0;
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

std::optional<BorrowedRows> BandReader::Next() {
    if (_ended) return std::nullopt;
    // Pictures that are big enough to matter are WebP.
    if (_webP) {
        const auto band = _webP->Next(_encoded);
        _ended = !band;
        _whole = _webP->IsWhole();
        return band;
    }
    _ended = true;
    _picture = Bitmap::Decode(_encoded);
    _whole = _picture.has_value();
    if (!_picture) return std::nullopt;
    return BorrowedRows{_picture->width, _picture->height, _picture->pixels.data(), &*_picture};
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
    return EncodeAs(width, height, true, rgb.data(), rgb.data());
}

Bytes Bitmap::EncodePng() && {
    const bool opaque = IsOpaque(pixels);
    if (opaque) DropAlpha(pixels, pixels.data());
    return EncodeAs(width, height, opaque, pixels.data(), pixels.data());
}

void Bitmap::TurnOver() {
    // Through a spare row: a swap of single bytes would take several times as long.
    const std::size_t rowBytes = std::size_t(width) * 4;
    Bytes spare(rowBytes);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* const upper = pixels.data() + y * rowBytes;
        std::uint8_t* const lower = pixels.data() + (height - 1 - y) * rowBytes;
        std::memcpy(spare.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, spare.data(), rowBytes);
    }
}

}  // namespace Engine
