#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <tuple>

#include "engine/core/future.h"
#include "engine/math/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/storage_thread.h"

namespace Engine {

/// A picture that can be drawn. It goes to the graphics device when it is first drawn or preloaded, and its copy in
/// main memory is then dropped. Any thread may make one; after that it belongs to the main thread.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// Premultiplies the pixels and works out the smaller sizes, so big pictures are best made on a worker.
    static std::shared_ptr<Texture> Create(Bitmap bitmap, bool mipmaps = true);
    /// A picture that a worker decodes, premultiplies and halves a band of rows at a time, each band going to the
    /// device once a preload or a drawing has asked for it, so that little of it need be in main memory: once a preload
    /// has been asked for, or from the start where one surely will be, the worker keeps no more than two frames of
    /// uploads ahead. One `toBePreloaded` has its preload asked for at the start of the next frame. Its size is read
    /// from the header at once. A first drawing that comes before the worker has begun does that work itself, or else
    /// waits for the worker and uploads behind it. Gives null for a damaged header; a picture damaged further on is
    /// logged and stays blank: transparent, or black if it has no alpha.
    /// With `topOnDemand`, the picture at its own size, three quarters of its memory, goes to the device only once it
    /// is drawn at that size: it is read again then, and until it is there such a drawing reads the next level.
    static std::shared_ptr<Texture> Decode(Bytes encoded, bool mipmaps = true, bool toBePreloaded = false,
                                           bool topOnDemand = false);
    /// A picture of that size, with mipmaps, whose bands a worker makes only once its upload has begun, so that of
    /// pictures that arrive together only those that go to the device hold rows in main memory, and then no more than
    /// two frames of uploads ahead. It is to be preloaded. A damaged one is logged and stays transparent.
    static std::shared_ptr<Texture> Paint(int width, int height, std::unique_ptr<BandSource> bands);
    /// As Decode, with mipmaps, for a picture that shows nothing but white: the device keeps its opacity alone, a
    /// quarter of the memory, and draws it as the picture.
    static std::shared_ptr<Texture> DecodeCoverage(Bytes encoded);
    /// A transparent texture, to be filled by Write. A coverage one keeps a byte a pixel, a quarter of the memory, and
    /// is drawn as white of that opacity.
    static std::shared_ptr<Texture> CreateBlank(int width, int height, bool coverage = false);
    ~Texture();

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Waits for the pixels and uploads them, as a drawing does.
    bool IsOpaque();
    /// The number of mipmaps, the picture itself included.
    int Levels() const { return _levels; }
    /// The colour of a made picture of a single pixel, which a drawing can fill in without reading the texture.
    const std::optional<Color>& Solid() const { return _solid; }
    /// Resolves once the whole picture has been read, telling whether it was sound. A damaged one stays blank.
    Future<bool> Read() const { return _read; }

    /// Uploads the picture a slice per frame, so that its first drawing does not stall. Asked for again before that
    /// has ended, it gives the same future.
    Future<> Preload();
    /// The bytes that preloads give the device in a frame: few enough for a frame of play to stay short, at about a
    /// millisecond on a software renderer. A loading screen, which has no play to keep smooth, may allow more until it
    /// goes, and then gives this back.
    static constexpr std::size_t kPreloadBytesPerFrame = 4 << 20;
    static void SetPreloadBytesPerFrame(std::size_t bytes);
    /// Whether a loading screen allows more than play does.
    static bool IsLoading();
    /// Replaces a part with premultiplied pixels, or on a coverage texture with a byte a pixel.
    void Write(int x, int y, const Bitmap& premultiplied);
    /// For the renderer: finishes the upload and gives the device's name of the texture.
    unsigned Handle();
    /// For the renderer: makes the texture current, to be read at this one level, or at the level that each pixel
    /// needs. A drawing of the screen asks for a top level that waits for its size; another reads the next level
    /// until the screen has asked for it, so that a capture of a picture that the screen never showed at its own size
    /// holds no more memory.
    void Bind(std::optional<int> level, bool onScreen);

    /// How the device keeps the pixels: four bytes, premultiplied; two, in 5-6-5 bits, for a picture that its header
    /// says has no alpha; or one of coverage, for a page of glyphs or a picture that is white throughout.
    enum class Kind : std::uint8_t { Colour, Opaque, Coverage };
    /// The width, height, number of levels and kind of a device's storage.
    using Shape = std::tuple<int, int, int, Kind>;

private:
    class Preloader;
    class Mipmapper;
    struct Decoding;
    /// Rows of one level in the layout of its kind, from row `y` on.
    struct Band {
        int level = 0;
        int y = 0;
        Bitmap rows;
    };

    Texture(int width, int height, bool mipmaps);
    static std::shared_ptr<Texture> StartDecoding(Bytes encoded, Kind kind, bool mipmaps, bool toBePreloaded,
                                                  bool topOnDemand);
    /// Has the bands read on a worker, at once or from the start of the upload, paced by the uploads if `paced`.
    void ReadBands(std::unique_ptr<BandSource> bands, bool paced, bool fromUpload);
    /// Takes the bands that the worker has made; when asked to wait, makes one more itself if no worker is at them, or
    /// else waits for one more band, the end, or the worker to stop.
    void Receive(bool wait);
    Shape StoredShape() const;
    /// Whether its storage may be kept for the next picture of its shape, which is never one of coverage: that of a big
    /// one, and that of one preloaded from the start, such as a bundle's, which comes and goes with what it belongs to
    /// while the next of its kind most likely has its size.
    bool MaySpare() const;
    int BytesPerPixel() const;
    /// Gives the texture its storage, waiting for any that the storage thread is making for it.
    void Allocate();
    /// Asks the storage thread for the texture's storage, which Allocate takes once it has come, and says whether
    /// there is such a thread. Spare storage comes at once.
    bool OrderStorage();
    void ReadLevel(std::optional<int> level);
    /// Asks for the picture at its own size, and says whether it is all on the device.
    bool HasTop();
    /// Takes the bytes that it uploads off the budget, and says whether it has finished.
    bool Upload(std::size_t& budget);

    int _width;
    int _height;
    int _levels;
    Kind _kind = Kind::Colour;
    bool _preloadedFromStart = false;
    /// Made blank, and not yet cleared on the device.
    bool _blank = false;
    /// The largest level that the device's storage holds; a larger one is a texture of its own.
    int _firstStored = 0;
    /// The encoded picture, kept while its top level has not been asked for.
    Bytes _encoded;
    std::shared_ptr<Texture> _top;
    bool _opaque = false;
    std::optional<Color> _solid;
    /// Premultiplied rows of any level, waiting for the device.
    std::deque<Band> _bands;
    /// The rows of the first band that are on the device.
    int _uploadedRows = 0;
    std::shared_ptr<Decoding> _decoding;
    Future<bool> _read;
    std::optional<int> _readLevel;
    unsigned _handle = 0;
    /// Storage on its way from the storage thread, in `_context`.
    std::shared_ptr<StorageThread::Order> _ordered;
    std::weak_ptr<const void> _context;
};

}  // namespace Engine
