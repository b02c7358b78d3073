#pragma once

#include <memory>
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
    /// Reads PNG or WebP into rows `rowBytes` apart, such as those of a bigger picture, from `first` on, where there is
    /// room for the size that ReadSize gives. Tells whether the picture was sound.
    static bool DecodeInto(const Bytes& encoded, std::uint8_t* first, std::size_t rowBytes);
    /// The width and height that a PNG or WebP header gives, without decoding. Nothing for a damaged header.
    static std::optional<std::pair<int, int>> ReadSize(const Bytes& encoded);
    /// Whether a PNG or WebP header says that the picture has no alpha, so that every pixel of it is opaque.
    static bool DeclaresOpaque(const Bytes& encoded);
    Bytes EncodePng() const&;
    /// Encodes in the picture's own memory, which a copy of a big one would double, and gives it back to the system row
    /// by row as it goes: the pixels read as zeros after.
    Bytes EncodePng() &&;

    /// Puts the rows in the opposite order, such as the bottom row first that the graphics device reads back.
    void TurnOver();

    const std::uint8_t* At(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
};

/// Rows of RGBA pixels that belong to another, which says how long they stay.
struct BorrowedRows {
    int width = 0;
    int height = 0;
    std::uint8_t* pixels = nullptr;
    /// Where the rows are a bitmap of their own, that bitmap, which whoever takes them may move away instead of
    /// copying them.
    Bitmap* owner = nullptr;

    const std::uint8_t* At(int x, int y) const { return pixels + (std::size_t(y) * width + x) * 4; }
    std::size_t Size() const { return std::size_t(width) * height * 4; }
};

/// Gives a picture in bands of whole rows, top first, so that a big picture need not be in memory all at once. Any
/// thread may use one, one at a time.
class BandSource {
public:
    virtual ~BandSource() = default;
    /// The next band, which lives in the source until the next call and may be changed in place: a big picture's
    /// rows are not copied on their way. Nothing once the picture has ended or turned out damaged.
    virtual std::optional<BorrowedRows> Next() = 0;
    /// Whether the picture was read to its end, once Next has given nothing.
    virtual bool IsWhole() const = 0;
};

/// Reads a PNG or WebP in bands. A PNG comes as one band.
class BandReader final : public BandSource {
public:
    explicit BandReader(Bytes encoded);
    ~BandReader() override;
    BandReader(const BandReader&) = delete;
    BandReader& operator=(const BandReader&) = delete;

    std::optional<BorrowedRows> Next() override;
    bool IsWhole() const override { return _whole; }

private:
    class WebP;

    Bytes _encoded;
    std::unique_ptr<WebP> _webP;
    /// The one band of a picture that is not read in bands.
    std::optional<Bitmap> _picture;
    bool _ended = false;
    bool _whole = false;
};

}  // namespace Engine
