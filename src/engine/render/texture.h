#pragma once

#include <memory>
#include <optional>

#include "engine/core/future.h"
#include "engine/render/bitmap.h"

namespace Engine {

/// A picture that can be drawn. It goes to the graphics device when it is first drawn or preloaded, and its copy in
/// main memory is then dropped. Any thread may make one; after that it belongs to the main thread.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// Premultiplies the pixels and works out the smaller sizes, so big pictures are best made on a worker.
    static std::shared_ptr<Texture> Create(Bitmap bitmap, bool mipmaps = true);
    /// A picture that a worker decodes, premultiplies and halves; its size is read from the header at once. A first
    /// drawing that comes sooner does that work itself, or waits for the worker that has begun it, and a preload waits
    /// for it in turn. Gives null for a damaged header; a picture damaged further on is logged and stays transparent.
    static std::shared_ptr<Texture> Decode(Bytes encoded, bool mipmaps = true);
    /// A transparent texture, to be filled by Write.
    static std::shared_ptr<Texture> CreateBlank(int width, int height);
    ~Texture();

    int Width() const { return _width; }
    int Height() const { return _height; }
    // These wait for the pixels, as a drawing does.
    bool IsOpaque();
    /// The number of mipmaps, the picture itself included.
    int Levels();

    /// Uploads the picture a slice per frame, so that its first drawing does not stall.
    Future<> Preload();
    /// Replaces a part with premultiplied pixels.
    void Write(int x, int y, const Bitmap& premultiplied);
    /// For the renderer: finishes the upload and gives the device's name of the texture.
    unsigned Handle();
    /// For the renderer: makes the texture current, to be read at this one level, or at the level that each pixel
    /// needs.
    void Bind(std::optional<int> level);

private:
    class Preloader;
    struct Prepared {
        bool opaque = false;
        std::vector<Bitmap> levels;
    };
    struct Decoding;

    Texture(int width, int height) : _width(width), _height(height) {}
    static Prepared Prepare(Bitmap bitmap, bool mipmaps);
    /// Takes the levels from the worker that makes them, or makes them, or leaves them. Says whether they are here.
    bool Receive(bool wait);
    void Allocate();
    void ReadLevel(std::optional<int> level);
    /// Takes the bytes that it uploads off the budget, and says whether it has finished.
    bool Upload(std::size_t& budget);

    int _width;
    int _height;
    bool _opaque = false;
    std::vector<Bitmap> _pendingLevels;
    std::shared_ptr<Decoding> _decoding;
    std::size_t _nextLevel = 0;
    std::optional<int> _readLevel;
    int _nextRow = 0;
    unsigned _handle = 0;
    std::weak_ptr<const void> _context;
};

}  // namespace Engine
