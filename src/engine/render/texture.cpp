#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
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

constexpr std::size_t kMaxLevels = 4;
/// About a millisecond of a frame on a software renderer, where four times as much took up to ten. A level's pictures
/// then reach the device in a quarter of a second, and leave main memory soon after they were decoded.
constexpr std::size_t kBytesPerFrame = 4 << 20;

/// The device's memory of the last big texture that was dropped. Allocating that much stalls a frame, and the next big
/// picture usually has the same size. It belongs to its graphics context, and is gone with that.
struct SpareStorage {
    static constexpr int kLeastPixels = 4 << 20;
    using Shape = std::tuple<int, int, std::size_t>;

    std::weak_ptr<const void> context;
    /// Width, height and the number of levels.
    Shape shape;
    unsigned handle = 0;

    unsigned Take(const Shape& wanted) { return !context.expired() && shape == wanted ? std::exchange(handle, 0) : 0; }
} spareStorage;

/// Says whether every pixel was opaque.
bool Premultiply(Bytes& pixels) {
    bool opaque = true;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha == 255) continue;
        opaque = false;
        for (std::size_t c = i; c < i + 3; ++c) pixels[c] = static_cast<std::uint8_t>((pixels[c] * alpha + 127) / 255);
    }
    return opaque;
}

Bitmap Halve(const Bitmap& source) {
    Bitmap half{source.width / 2, source.height / 2};
    half.pixels.resize(std::size_t(half.width) * half.height * 4);
    std::uint8_t* out = half.pixels.data();
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* upper = source.At(0, 2 * y);
        const std::uint8_t* lower = source.At(0, 2 * y + 1);
        for (int x = 0; x < half.width; ++x, upper += 8, lower += 8) {
            for (int c = 0; c < 4; ++c) *out++ = (upper[c] + upper[c + 4] + lower[c] + lower[c + 4] + 2) / 4;
        }
    }
    return half;
}

void WriteRows(std::size_t level, int x, int y, int width, int rows, const std::uint8_t* pixels) {
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), x, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace

/// Spends a fixed budget of bytes each frame on the textures that were asked to preload.
class Texture::Preloader {
public:
    Preloader() { Application::FrameEnded() += {this, &Preloader::Step}; }

    Future<> Add(std::weak_ptr<Texture> texture) { return _queue.emplace_back(std::move(texture), Future<>()).second; }

private:
    void Step() {
        std::size_t budget = kBytesPerFrame;
        while (!_queue.empty()) {
            const auto [texture, done] = _queue.front();
            if (const auto living = texture.lock(); living && !living->Upload(budget)) return;
            _queue.erase(_queue.begin());
            done.Resolve();
        }
    }

    std::vector<std::pair<std::weak_ptr<Texture>, Future<>>> _queue;
};

/// Whoever comes first, the worker or a drawing, makes the levels; a second one waits until they are made.
struct Texture::Decoding {
    std::function<Prepared()> make;
    std::once_flag once;
    Prepared prepared;
    std::atomic<bool> done = false;

    void Run() {
        std::call_once(once, [this] {
            prepared = std::exchange(make, nullptr)();
            done = true;
        });
    }
};

Texture::Prepared Texture::Prepare(Bitmap bitmap, bool mipmaps) {
    Prepared prepared{.opaque = Premultiply(bitmap.pixels)};
    auto& levels = prepared.levels;
    levels.push_back(std::move(bitmap));
    while (mipmaps && levels.size() < kMaxLevels && std::min(levels.back().width, levels.back().height) >= 2) {
        levels.push_back(Halve(levels.back()));
    }
    return prepared;
}

std::shared_ptr<Texture> Texture::Create(Bitmap bitmap, bool mipmaps) {
    std::shared_ptr<Texture> texture(new Texture(bitmap.width, bitmap.height));
    Prepared prepared = Prepare(std::move(bitmap), mipmaps);
    texture->_opaque = prepared.opaque;
    texture->_pendingLevels = std::move(prepared.levels);
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(Bytes encoded, bool mipmaps) {
    const auto size = Bitmap::ReadSize(encoded);
    if (!size) return nullptr;
    const auto [width, height] = *size;
    std::shared_ptr<Texture> texture(new Texture(width, height));
    auto decoding = std::make_shared<Decoding>();
    decoding->make = [encoded = std::move(encoded), width, height, mipmaps] {
        auto bitmap = Bitmap::Decode(encoded);
        if (!bitmap || bitmap->width != width || bitmap->height != height) {
            Console::LogError(Format("A picture of {}x{} is damaged, and stays transparent", width, height));
            bitmap = Bitmap{width, height, Bytes(std::size_t(width) * height * 4)};
        }
        return Prepare(std::move(*bitmap), mipmaps);
    };
    texture->_decoding = decoding;
    Workers::Enqueue(Lane::Any, [decoding] { decoding->Run(); });
    return texture;
}

std::shared_ptr<Texture> Texture::CreateBlank(int width, int height) {
    return Create({width, height, Bytes(std::size_t(width) * height * 4)}, false);
}

Texture::~Texture() {
    if (_context.expired()) return;
    if (_width * _height > SpareStorage::kLeastPixels) {
        const SpareStorage kept{_context, {_width, _height, _pendingLevels.size()}, _handle};
        _handle = spareStorage.Take(spareStorage.shape);
        spareStorage = kept;
    }
    glDeleteTextures(1, &_handle);
}

bool Texture::IsOpaque() {
    Receive(true);
    return _opaque;
}

int Texture::Levels() {
    Receive(true);
    return static_cast<int>(_pendingLevels.size());
}

bool Texture::Receive(bool wait) {
    if (!_decoding) return true;
    if (!wait && !_decoding->done) return false;
    _decoding->Run();
    _opaque = _decoding->prepared.opaque;
    _pendingLevels = std::move(_decoding->prepared.levels);
    _decoding.reset();
    return true;
}

Future<> Texture::Preload() {
    // A run without graphics has no frame to protect, and a fast one must not depend on whether it has drawn yet.
    if (Display::Get().Context().expired() || Clock::IsVirtual()) {
        const Future<> done;
        done.Resolve();
        return done;
    }
    return Static<Preloader>().Add(weak_from_this());
}

void Texture::Write(int x, int y, const Bitmap& premultiplied) {
    glBindTexture(GL_TEXTURE_2D, Handle());
    WriteRows(0, x, y, premultiplied.width, premultiplied.height, premultiplied.pixels.data());
}

unsigned Texture::Handle() {
    Receive(true);
    std::size_t unlimited = std::numeric_limits<std::size_t>::max();
    Upload(unlimited);
    return _handle;
}

void Texture::Bind(std::optional<int> level) {
    glBindTexture(GL_TEXTURE_2D, Handle());
    if (level != _readLevel) ReadLevel(level);
}

void Texture::Allocate() {
    Display::Get().RequireContext();
    _context = Display::Get().Context();
    _handle = spareStorage.Take({_width, _height, _pendingLevels.size()});
    if (_handle == 0) {
        glGenTextures(1, &_handle);
        glBindTexture(GL_TEXTURE_2D, _handle);
        glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(_pendingLevels.size()), GL_RGBA8, _width, _height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Spare storage comes with the state of its last drawing.
    glBindTexture(GL_TEXTURE_2D, _handle);
    ReadLevel(std::nullopt);
}

void Texture::ReadLevel(std::optional<int> level) {
    // A device filters one level much faster when it is the only one that the texture offers.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level.value_or(0));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    level || Levels() == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    _readLevel = level;
}

bool Texture::Upload(std::size_t& budget) {
    if (!Receive(false)) return false;
    if (_handle == 0) Allocate();
    for (; _nextLevel < _pendingLevels.size(); ++_nextLevel, _nextRow = 0) {
        Bitmap& level = _pendingLevels[_nextLevel];
        const std::size_t rowBytes = std::size_t(level.width) * 4;
        const int rows = static_cast<int>(std::min<std::size_t>(level.height - _nextRow, budget / rowBytes));
        glBindTexture(GL_TEXTURE_2D, _handle);
        WriteRows(_nextLevel, 0, _nextRow, level.width, rows, level.At(0, _nextRow));
        budget -= rows * rowBytes;
        _nextRow += rows;
        if (_nextRow < level.height) return false;
        level = {};
    }
    return true;
}

}  // namespace Engine
