#include "engine/render/texture.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <tuple>

#include <GLES3/gl3.h>

#include "engine/core/format.h"
#include "engine/core/static.h"
#include "engine/core/workers.h"
#include "engine/render/display.h"
#include "engine/runtime/application.h"
#include "engine/time/time.h"

namespace Engine {
namespace {

constexpr int kMaxLevels = 4;
/// The rows of each band of zeros that replaces a damaged picture.
constexpr int kBlankRows = 256;

using Shape = Texture::Shape;
using Kind = Texture::Kind;

/// The device's layout of each kind: its internal format, and the format and type of the rows that fill it.
struct Layout {
    GLenum internal;
    GLenum format;
    GLenum type;
};

Layout LayoutOf(Kind kind) {
    switch (kind) {
        case Kind::Opaque:
            return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case Kind::Coverage:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case Kind::Colour:
            break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

unsigned NewStorage(const Shape& shape) {
    const auto [width, height, levels, kind] = shape;
    unsigned handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexStorage2D(GL_TEXTURE_2D, levels, LayoutOf(kind).internal, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage reads as premultiplied white, so that it draws as a colour picture does.
    if (kind == Kind::Coverage)
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    return handle;
}

/// The device's memory of textures that were dropped, or made ahead behind a loading screen, kept for the next picture
/// of their shape, one for each shape. Allocating that much stalls a frame, and the next such picture usually has the
/// size of one before. It belongs to its graphics context, and is gone with that.
struct SpareStorage {
    static constexpr int kLeastPixels = 4 << 20;
    std::weak_ptr<const void> context;
    std::map<Shape, unsigned> handles;
    /// Shapes whose storage is to be made at the end of the next frame, rather than in the frame that already stalls
    /// for the allocation that asked for it.
    std::set<Shape> toMake;

    static bool IsBig(const Shape& candidate) { return std::get<0>(candidate) * std::get<1>(candidate) > kLeastPixels; }

    unsigned Take(const std::weak_ptr<const void>& owner, const Shape& wanted) {
        Follow(owner);
        const auto kept = handles.find(wanted);
        if (kept == handles.end()) return 0;
        const unsigned handle = kept->second;
        handles.erase(kept);
        return handle;
    }

    /// Keeps the storage, and gives the one of its shape that it replaces, or else 0.
    unsigned Keep(const std::weak_ptr<const void>& owner, const Shape& shape, unsigned handle) {
        Follow(owner);
        return std::exchange(handles[shape], handle);
    }

    /// Asks for storage of the shape ahead, unless the picture that it would be made for has come already.
    void AskFor(const std::weak_ptr<const void>& owner, const Shape& shape) {
        Follow(owner);
        if (!toMake.erase(shape)) toMake.insert(shape);
    }

    void MakeAsked() {
        for (const Shape& shape : std::exchange(toMake, {}))
            if (!context.expired() && !handles.contains(shape)) handles[shape] = NewStorage(shape);
    }

private:
    /// The names of an earlier context mean nothing in the current one.
    void Follow(const std::weak_ptr<const void>& owner) {
        if (context.expired()) *this = {.context = owner};
    }
} spareStorage;

/// The device's memory of textures dropped in play, freed a few a frame at its end: a software renderer gives a big
/// picture's memory back in the call that deletes it, which costs the frame most of a millisecond, and a level's change
/// drops several at once. It belongs to the context that it listens to; a texture of another is freed at once.
struct DroppedStorage {
    /// The time that a frame spends freeing, once it has freed one texture.
    static constexpr std::chrono::microseconds kFreeingPerFrame{250};
    std::weak_ptr<const void> context;
    std::deque<unsigned> handles;

    /// Frees the dropped textures of the context at the end of each frame from now on.
    void Listen(const std::weak_ptr<const void>& owner) {
        if (IsOf(owner)) return;
        // The names of an earlier context mean nothing in the current one.
        *this = {.context = owner};
        Application::FrameEnded() += [this] { FreeSome(); };
    }

    void Drop(const std::weak_ptr<const void>& owner, unsigned handle) {
        if (IsOf(owner)) return handles.push_back(handle);
        glDeleteTextures(1, &handle);
    }

private:
    bool IsOf(const std::weak_ptr<const void>& owner) const {
        return !context.expired() && !context.owner_before(owner) && !owner.owner_before(context);
    }

    /// Frees the oldest, within the time of a frame, and at least an eighth of those waiting, so that none waits long
    /// however many more are dropped each frame.
    void FreeSome() {
        if (context.expired()) return handles.clear();
        const auto end = std::chrono::steady_clock::now() + kFreeingPerFrame;
        const std::size_t least = (handles.size() + 7) / 8;
        for (std::size_t freed = 1; !handles.empty(); ++freed) {
            glDeleteTextures(1, &handles.front());
            handles.pop_front();
            if (freed >= least && std::chrono::steady_clock::now() >= end) break;
        }
    }
} droppedStorage;

/// Says whether every pixel was opaque.
bool Premultiply(std::span<std::uint8_t> pixels) {
    bool opaque = true;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha == 255) continue;
        opaque = false;
        for (std::size_t c = i; c < i + 3; ++c) pixels[c] = static_cast<std::uint8_t>((pixels[c] * alpha + 127) / 255);
    }
    return opaque;
}

/// Each smaller level halves the one before, down to a side of one pixel.
int LevelCount(int width, int height, bool mipmaps) {
    int levels = 1;
    for (; mipmaps && levels < kMaxLevels && std::min(width, height) >= 2; ++levels) {
        width /= 2;
        height /= 2;
    }
    return levels;
}

/// A 4x4 ordered dither's thresholds, spread over a step of the fewer bits.
constexpr std::array<std::array<unsigned, 4>, 4> kDither = [] {
    constexpr std::array<std::array<unsigned, 4>, 4> order{
        {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};
    std::array<std::array<unsigned, 4>, 4> thresholds{};
    for (std::size_t y = 0; y < 4; ++y)
        for (std::size_t x = 0; x < 4; ++x) thresholds[y][x] = (order[y][x] * 2 + 1) * 255 / 32;
    return thresholds;
}();

/// Rows of opaque RGBA, from row `y` of their level on, as 5-6-5 bits a pixel. The dither keeps the mean colour of
/// every small patch, so that gradients show no bands.
Bitmap ToOpaqueLayout(const Bitmap& rows, int y) {
    Bitmap packed{rows.width, rows.height, Bytes(std::size_t(rows.width) * rows.height * 2)};
    auto* out = reinterpret_cast<std::uint16_t*>(packed.pixels.data());
    const std::uint8_t* in = rows.pixels.data();
    for (int row = 0; row < rows.height; ++row) {
        const auto& thresholds = kDither[(y + row) & 3];
        for (int x = 0; x < rows.width; ++x, in += 4) {
            const unsigned threshold = thresholds[x & 3];
            const auto reduce = [&](unsigned value, unsigned most) { return (value * most + threshold) / 255; };
            *out++ = static_cast<std::uint16_t>(reduce(in[0], 31) << 11 | reduce(in[1], 63) << 5 | reduce(in[2], 31));
        }
    }
    return packed;
}

/// Rows of premultiplied white as their opacity alone.
Bitmap ToCoverageLayout(const Bitmap& rows) {
    Bitmap packed{rows.width, rows.height, Bytes(std::size_t(rows.width) * rows.height)};
    for (std::size_t i = 0; i < packed.pixels.size(); ++i) packed.pixels[i] = rows.pixels[i * 4 + 3];
    return packed;
}

void WriteRows(int level, int x, int y, int width, int rows, const std::uint8_t* pixels, Kind kind) {
    // Rows of coverage and of 5-6-5 pixels need not be a multiple of four bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const Layout layout = LayoutOf(kind);
    glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, rows, layout.format, layout.type, pixels);
}

/// Fills every level of the bound texture with zeros, a few rows at a time from one small block: new storage holds
/// whatever the device left there, and rows of zeros for all of it at once would be megabytes of main memory to make.
/// A framebuffer that clears it instead makes a software renderer keep megabytes of its own.
void Clear(int width, int height, int levels, Kind kind, std::size_t bytesPerPixel) {
    constexpr std::size_t kBlockBytes = 256 << 10;
    const int rowsAtOnce = std::max(1, static_cast<int>(kBlockBytes / (width * bytesPerPixel)));
    const Bytes zeros(std::size_t(std::min(rowsAtOnce, height)) * width * bytesPerPixel);
    for (int level = 0; level < levels; ++level, width = std::max(1, width / 2), height = std::max(1, height / 2)) {
        for (int y = 0; y < height; y += rowsAtOnce)
            WriteRows(level, 0, y, width, std::min(rowsAtOnce, height - y), zeros.data(), kind);
    }
}

}  // namespace

/// Spends a fixed budget of bytes each frame on the textures that were asked to preload, one after the other, so that
/// the device's memory of the next is taken only when the main memory of the one before has been given back. One that
/// waits for its worker holds no more than a few bands in main memory, so the next goes on meanwhile.
class Texture::Preloader {
public:
    Preloader() { Application::FrameEnded() += {this, &Preloader::Step}; }

    Future<> Add(const std::shared_ptr<Texture>& texture) {
        const auto queued =
            std::ranges::find_if(_queue, [&](const auto& entry) { return entry.first.lock() == texture; });
        return queued != _queue.end() ? queued->second : _queue.emplace_back(texture, Future<>()).second;
    }

    std::size_t bytesPerFrame = kPreloadBytesPerFrame;

    /// Whether a loading screen, which has no play to keep smooth, allows more than play does.
    bool IsLoading() const { return bytesPerFrame > kPreloadBytesPerFrame; }

private:
    void Step() {
        // Its context takes milliseconds to make, which a loading screen hides and play would show.
        if (IsLoading()) Display::Get().Storage();
        spareStorage.MakeAsked();
        std::size_t budget = bytesPerFrame;
        for (auto entry = _queue.begin(); entry != _queue.end() && budget > 0;) {
            const auto [texture, done] = *entry;
            const auto living = texture.lock();
            // A software renderer clears a texture's storage as it makes it, which stalls a frame for milliseconds, so
            // in play that storage comes from the storage thread, or where there is none, the frame that makes it
            // uploads nothing. Either is asked for only in a frame that has uploaded nothing before it.
            if (living && living->_handle == 0 && !IsLoading()) {
                if (!living->_ordered && budget == bytesPerFrame) {
                    if (!living->OrderStorage()) living->Allocate();
                    budget = 0;
                } else if (living->_ordered && living->_ordered->IsReady()) {
                    living->Allocate();
                }
                if (living->_handle == 0 || budget == 0) {
                    ++entry;
                    continue;
                }
            }
            if (living && !living->Upload(budget)) {
                ++entry;
                continue;
            }
            entry = _queue.erase(entry);
            done.Resolve();
        }
    }

    std::vector<std::pair<std::weak_ptr<Texture>, Future<>>> _queue;
};

/// Takes the rows of a picture top first, premultiplies them, and halves them into the smaller levels as their pairs
/// come, so that each level is given in bands and no level need be whole in memory. Levels before `firstGiven` are
/// only halved into the next.
class Texture::Mipmapper {
public:
    Mipmapper(int width, int height, int levels, int firstGiven, std::function<void(Band)> give)
        : _give(std::move(give)), _levels(levels), _firstGiven(firstGiven) {
        for (int level = 0; level < levels; ++level, width /= 2, height /= 2) _progress.emplace_back(width, height);
    }

    void Add(Bitmap rows) {
        _opaque &= Premultiply(rows.pixels);
        AddTo(0, {rows.width, rows.height, rows.pixels.data()}, &rows);
    }

    /// Premultiplies the rows where they are, unless their picture says that it has no alpha, and copies them only for
    /// a level that is given, and only if they have no owner to take them from.
    void Add(BorrowedRows rows, bool declaredOpaque) {
        if (!declaredOpaque) _opaque &= Premultiply({rows.pixels, rows.Size()});
        AddTo(0, rows, rows.owner);
    }

    bool Opaque() const { return _opaque; }

private:
    struct Level {
        Level(int width, int height) : width(width), height(height) {}
        int width;
        int height;
        int given = 0;
        /// The last row of an odd band, which waits for its pair.
        Bytes unpaired;
    };

    /// `owned`, where there is one, holds the rows, and is given without a copy.
    void AddTo(int level, BorrowedRows rows, Bitmap* owned) {
        Level& at = _progress[level];
        rows.height = std::min(rows.height, at.height - at.given);
        if (rows.height <= 0) return;
        std::optional<Bitmap> half;
        if (level + 1 < _levels) half = Halve(at, rows, _progress[level + 1]);
        const int y = std::exchange(at.given, at.given + rows.height);
        if (level >= _firstGiven) _give({level, y, Own(rows, owned)});
        if (half) AddTo(level + 1, {half->width, half->height, half->pixels.data()}, &*half);
    }

    static Bitmap Own(const BorrowedRows& rows, Bitmap* owned) {
        if (!owned) return {rows.width, rows.height, Bytes(rows.pixels, rows.pixels + rows.Size())};
        owned->height = rows.height;
        owned->pixels.resize(rows.Size());
        return std::move(*owned);
    }

    /// The rows of the next level that these rows complete, each the average of a square of four pixels.
    static Bitmap Halve(Level& at, const BorrowedRows& rows, const Level& next) {
        const auto row = [&](int index) {
            return at.unpaired.empty() ? rows.At(0, index) : index == 0 ? at.unpaired.data() : rows.At(0, index - 1);
        };
        const int available = rows.height + (at.unpaired.empty() ? 0 : 1);
        Bitmap half{next.width, available / 2};
        half.pixels.resize(std::size_t(half.width) * half.height * 4);
        std::uint8_t* out = half.pixels.data();
        for (int y = 0; y < half.height; ++y) {
            const std::uint8_t* upper = row(2 * y);
            const std::uint8_t* lower = row(2 * y + 1);
            for (int x = 0; x < half.width; ++x, upper += 8, lower += 8) {
                for (int c = 0; c < 4; ++c) *out++ = (upper[c] + upper[c + 4] + lower[c] + lower[c + 4] + 2) / 4;
            }
        }
        if (available % 2 == 0) {
            at.unpaired.clear();
        } else {
            const std::uint8_t* last = row(available - 1);
            at.unpaired.assign(last, last + std::size_t(at.width) * 4);
        }
        return half;
    }

    std::function<void(Band)> _give;
    int _levels;
    int _firstGiven;
    std::vector<Level> _progress;
    bool _opaque = true;
};

/// The read of a picture, and the bands that it has made, waiting for the main thread. Whoever comes first, a worker or
/// a drawing, goes on with the read. Once it is to be preloaded, a worker stops while the device is too far behind, and
/// the upload that catches up starts it again, so that few of the picture's rows are in main memory at once.
struct Texture::Decoding {
    Decoding(std::unique_ptr<BandSource> bands, int width, int height, int levels, int firstStored, Kind kind)
        : reader(std::move(bands)),
          width(width),
          height(height),
          levels(levels),
          firstStored(firstStored),
          kind(kind),
          mipmapper(width, height, levels, firstStored, [this](Band band) { Give(std::move(band)); }) {}

    // Only the thread that holds `working` touches these.
    /// Gone once the read has ended, since a decoder holds much memory of its own.
    std::unique_ptr<BandSource> reader;
    const int width;
    const int height;
    const int levels;
    /// Larger levels are only halved into the next.
    const int firstStored;
    const Kind kind;
    int rows = 0;
    Mipmapper mipmapper;

    std::atomic<bool> working = false;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Band> bands;
    /// The bytes of the bands that are not on the device yet.
    std::size_t waiting = 0;
    bool paced = false;
    bool parked = false;
    bool done = false;
    bool opaque = false;
    Future<bool> read;

    /// Goes on with the read unless another thread is at it. A worker may stop before the end. The main thread stops
    /// once it has given a band, so that each can go to the device before the next is made, and leaves a stopped worker
    /// to the uploads to start again.
    void Run(bool onWorker) {
        if (working.exchange(true)) return;
        if (onWorker) SetParked(false);
        while (!done) {
            if (onWorker && Park()) return;
            Step();
            if (!onWorker && !done && HasBands()) {
                working = false;
                return;
            }
        }
    }

    /// Tells that the uploads follow the bands from now on, or will once those ahead of them are done.
    void Pace() {
        const std::lock_guard lock(mutex);
        paced = true;
    }

    /// Lets a worker read to the end without waiting for uploads, which a run without graphics never makes.
    void Unpace(const std::shared_ptr<Decoding>& self) {
        const std::lock_guard lock(mutex);
        paced = false;
        if (std::exchange(parked, false)) Workers::Enqueue(Lane::Any, [self] { self->Run(true); });
    }

    /// Counts the bytes that have reached the device, and starts the stopped worker again once few wait.
    void Uploaded(const std::shared_ptr<Decoding>& self, std::size_t bytes) {
        const std::lock_guard lock(mutex);
        waiting -= bytes;
        if (!parked || waiting >= kMostWaitingBytes) return;
        parked = false;
        Workers::Enqueue(Lane::Any, [self] { self->Run(true); });
    }

private:
    /// Two frames of play's uploads.
    static constexpr std::size_t kMostWaitingBytes = 2 * kPreloadBytesPerFrame;

    void Step() {
        if (auto band = reader->Next()) {
            if (band->width != width || rows + band->height > height) return;
            rows += band->height;
            return mipmapper.Add(*band, kind == Kind::Opaque);
        }
        if (reader->IsWhole() && rows == height) return Finish(mipmapper.Opaque(), true);
        Console::LogError(Format("A picture of {}x{} is damaged, and stays blank", width, height));
        // The rows given so far are covered as well, since they may already be on the device.
        Mipmapper blank(width, height, levels, firstStored, [this](Band band) { Give(std::move(band)); });
        for (int y = 0; y < height; y += kBlankRows) {
            const int band = std::min(kBlankRows, height - y);
            blank.Add({width, band, Bytes(std::size_t(width) * band * 4)});
        }
        Finish(false, false);
    }

    /// Stops if too much waits for the device; the thread then no longer holds the read.
    bool Park() {
        const std::lock_guard lock(mutex);
        if (!paced || waiting < kMostWaitingBytes) return false;
        parked = true;
        working = false;
        arrived.notify_all();
        return true;
    }

    bool HasBands() {
        const std::lock_guard lock(mutex);
        return !bands.empty();
    }

    void SetParked(bool isParked) {
        const std::lock_guard lock(mutex);
        parked = isParked;
    }

    void Give(Band band) {
        if (kind == Kind::Opaque) band.rows = ToOpaqueLayout(band.rows, band.y);
        if (kind == Kind::Coverage) band.rows = ToCoverageLayout(band.rows);
        const std::lock_guard lock(mutex);
        waiting += band.rows.pixels.size();
        bands.push_back(std::move(band));
        arrived.notify_all();
    }

    void Finish(bool isOpaque, bool sound) {
        reader.reset();
        {
            const std::lock_guard lock(mutex);
            done = true;
            opaque = isOpaque;
            arrived.notify_all();
        }
        PostToMainThread([read = read, sound] { read.Resolve(sound); });
    }
};

Texture::Texture(int width, int height, bool mipmaps)
    : _width(width), _height(height), _levels(LevelCount(width, height, mipmaps)) {}

std::shared_ptr<Texture> Texture::Create(Bitmap bitmap, bool mipmaps) {
    std::shared_ptr<Texture> texture(new Texture(bitmap.width, bitmap.height, mipmaps));
    if (bitmap.width == 1 && bitmap.height == 1) {
        const std::uint8_t* pixel = bitmap.pixels.data();
        texture->_solid = Color{float(pixel[0]), float(pixel[1]), float(pixel[2]), float(pixel[3])} * (1 / 255.0f);
    }
    Mipmapper mipmapper(bitmap.width, bitmap.height, texture->_levels, 0,
                        [&bands = texture->_bands](Band band) { bands.push_back(std::move(band)); });
    mipmapper.Add(std::move(bitmap));
    texture->_opaque = mipmapper.Opaque();
    texture->_read.Resolve(true);
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(Bytes encoded, bool mipmaps, bool toBePreloaded, bool topOnDemand) {
    // Without alpha, two bytes a pixel hold what the eye sees of it.
    const Kind kind = Bitmap::DeclaresOpaque(encoded) ? Kind::Opaque : Kind::Colour;
    return StartDecoding(std::move(encoded), kind, mipmaps, toBePreloaded, topOnDemand);
}

std::shared_ptr<Texture> Texture::DecodeCoverage(Bytes encoded) {
    return StartDecoding(std::move(encoded), Kind::Coverage, true, false, false);
}

std::shared_ptr<Texture> Texture::StartDecoding(Bytes encoded, Kind kind, bool mipmaps, bool toBePreloaded,
                                                bool topOnDemand) {
    const auto size = Bitmap::ReadSize(encoded);
    if (!size) return nullptr;
    const auto [width, height] = *size;
    std::shared_ptr<Texture> texture(new Texture(width, height, mipmaps));
    texture->_kind = kind;
    texture->_preloadedFromStart = toBePreloaded;
    if (topOnDemand && texture->_levels > 1) {
        texture->_firstStored = 1;
        texture->_encoded = encoded;
    }
    // A fast run reads it all before the frame in which the preload is asked for.
    texture->ReadBands(std::make_unique<BandReader>(std::move(encoded)), toBePreloaded, false);
    if (toBePreloaded) {
        PostToMainThread([weak = std::weak_ptr(texture)] {
            if (const auto living = weak.lock()) living->Preload();
        });
    }
    return texture;
}

std::shared_ptr<Texture> Texture::Paint(int width, int height, std::unique_ptr<BandSource> bands) {
    std::shared_ptr<Texture> texture(new Texture(width, height, true));
    texture->ReadBands(std::move(bands), true, true);
    return texture;
}

void Texture::ReadBands(std::unique_ptr<BandSource> bands, bool paced, bool fromUpload) {
    auto decoding = std::make_shared<Decoding>(std::move(bands), _width, _height, _levels, _firstStored, _kind);
    decoding->paced = paced;
    // Until its upload begins, one read from then on waits as a worker does that the device has left behind.
    decoding->parked = fromUpload;
    _decoding = decoding;
    _read = decoding->read;
    if (!fromUpload) Workers::Enqueue(Lane::Any, [decoding] { decoding->Run(true); });
}

std::shared_ptr<Texture> Texture::CreateBlank(int width, int height, bool coverage) {
    std::shared_ptr<Texture> texture(new Texture(width, height, false));
    if (coverage) texture->_kind = Kind::Coverage;
    // Its zeros go to the device from a small block, rather than from rows made for all of it.
    texture->_blank = true;
    return texture;
}

Texture::~Texture() {
    if (_ordered) _handle = _ordered->Drop();
    if (_handle == 0 || _context.expired()) return;
    if (MaySpare()) _handle = spareStorage.Keep(_context, StoredShape(), _handle);
    if (_handle != 0) droppedStorage.Drop(_context, _handle);
}

bool Texture::IsOpaque() {
    if (_decoding) Handle();
    return _opaque;
}

void Texture::Receive(bool wait) {
    if (!_decoding) return;
    Decoding& decoding = *_decoding;
    if (wait) decoding.Run(false);
    std::unique_lock lock(decoding.mutex);
    if (wait) decoding.arrived.wait(lock, [&] { return decoding.done || !decoding.bands.empty() || decoding.parked; });
    for (Band& band : decoding.bands) _bands.push_back(std::move(band));
    decoding.bands.clear();
    if (!decoding.done) return;
    _opaque = decoding.opaque;
    lock.unlock();
    _decoding.reset();
}

Future<> Texture::Preload() {
    const Future<> done;
    done.Resolve();
    // A run without graphics has no frame to protect.
    if (Display::Get().Context().expired()) {
        if (_decoding) _decoding->Unpace(_decoding);
        return done;
    }
    if (_decoding) _decoding->Pace();
    const Future<> uploaded = Static<Preloader>().Add(shared_from_this());
    // A fast one must not depend on whether it has drawn yet, but its pictures still leave main memory as they come.
    return Clock::IsVirtual() ? done : uploaded;
}

void Texture::SetPreloadBytesPerFrame(std::size_t bytes) { Static<Preloader>().bytesPerFrame = bytes; }

bool Texture::IsLoading() { return Static<Preloader>().IsLoading(); }

void Texture::Write(int x, int y, const Bitmap& premultiplied) {
    _solid.reset();
    glBindTexture(GL_TEXTURE_2D, Handle());
    WriteRows(0, x, y, premultiplied.width, premultiplied.height, premultiplied.pixels.data(), _kind);
}

unsigned Texture::Handle() {
    std::size_t unlimited = std::numeric_limits<std::size_t>::max();
    while (!Upload(unlimited)) Receive(true);
    return _handle;
}

void Texture::Bind(std::optional<int> level, bool onScreen) {
    if (level == 0 && _firstStored > 0 && (onScreen || _top) && HasTop()) return _top->Bind(level, onScreen);
    glBindTexture(GL_TEXTURE_2D, Handle());
    if (level) level = std::max(*level, _firstStored);
    if (level != _readLevel) ReadLevel(level);
}

bool Texture::HasTop() {
    if (!_top) {
        _top = Decode(std::move(_encoded), false, true);
        _top->Preload();
    }
    // A fast run shows the same pictures every time, whenever a worker happens to finish.
    if (Clock::IsVirtual()) _top->Handle();
    return _top->_handle != 0 && !_top->_decoding && _top->_bands.empty();
}

Texture::Shape Texture::StoredShape() const {
    // Each level halves the one before, rounding down.
    return {_width >> _firstStored, _height >> _firstStored, _levels - _firstStored, _kind};
}

bool Texture::MaySpare() const {
    return _kind != Kind::Coverage && (_preloadedFromStart || SpareStorage::IsBig(StoredShape()));
}

int Texture::BytesPerPixel() const {
    switch (_kind) {
        case Kind::Opaque:
            return 2;
        case Kind::Coverage:
            return 1;
        case Kind::Colour:
            break;
    }
    return 4;
}

void Texture::Allocate() {
    Display::Get().RequireContext();
    if (const auto ordered = std::exchange(_ordered, nullptr)) _handle = ordered->Wait();
    // The names of an earlier context mean nothing in the current one.
    if (_context.expired()) _handle = 0;
    _context = Display::Get().Context();
    droppedStorage.Listen(_context);
    const Shape shape = StoredShape();
    if (_handle == 0 && _kind != Kind::Coverage) _handle = spareStorage.Take(_context, shape);
    if (_handle == 0) {
        _handle = NewStorage(shape);
        // Behind a loading screen a picture whose storage may be spared has storage made, a frame later, for the one
        // of its size that most likely follows, such as the next level's, unless that came in the meantime: should it
        // come only in play, its allocation would stall a frame there.
        if (Static<Preloader>().IsLoading() && MaySpare()) spareStorage.AskFor(_context, shape);
    }
    // Spare storage comes with the state of its last drawing.
    glBindTexture(GL_TEXTURE_2D, _handle);
    ReadLevel(std::nullopt);
    // The device is ready for the bands of a picture that waited for it, as it is when its uploads catch up.
    if (_decoding) _decoding->Uploaded(_decoding, 0);
}

bool Texture::OrderStorage() {
    StorageThread* thread = Display::Get().Storage();
    if (!thread) return false;
    _context = Display::Get().Context();
    const Shape shape = StoredShape();
    if (_kind != Kind::Coverage) _handle = spareStorage.Take(_context, shape);
    if (_handle != 0) Allocate();
    if (_handle == 0) _ordered = thread->Ask([shape] { return NewStorage(shape); });
    return true;
}

void Texture::ReadLevel(std::optional<int> level) {
    // A device filters one level much faster when it is the only one that the texture offers.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level.value_or(_firstStored) - _firstStored);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    level || _levels - _firstStored == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    _readLevel = level;
}

bool Texture::Upload(std::size_t& budget) {
    Receive(false);
    // The device's memory of a picture that is still being read is taken while its worker makes the first bands.
    if (_handle == 0) Allocate();
    glBindTexture(GL_TEXTURE_2D, _handle);
    // Spare storage holds the pixels of its last picture, and new storage anything at all.
    if (std::exchange(_blank, false)) {
        const auto [width, height, levels, kind] = StoredShape();
        Clear(width, height, levels, kind, BytesPerPixel());
        budget -= std::min(budget, std::size_t(width) * height * BytesPerPixel());
    }
    if (_bands.empty()) return !_decoding;
    while (!_bands.empty()) {
        const auto& [level, y, pixels] = _bands.front();
        const std::size_t rowBytes = std::size_t(pixels.width) * BytesPerPixel();
        const int rows = static_cast<int>(std::min<std::size_t>(pixels.height - _uploadedRows, budget / rowBytes));
        WriteRows(level - _firstStored, 0, y + _uploadedRows, pixels.width, rows,
                  pixels.pixels.data() + _uploadedRows * rowBytes, _kind);
        budget -= rows * rowBytes;
        _uploadedRows += rows;
        if (_uploadedRows < pixels.height) return false;
        if (_decoding) _decoding->Uploaded(_decoding, pixels.pixels.size());
        _bands.pop_front();
        _uploadedRows = 0;
    }
    return !_decoding;
}

}  // namespace Engine
