#pragma once

#include <array>

#include "engine/render/draw_list.h"
#include "engine/render/shaders.h"

namespace Engine {

struct Placed;

/// Turns the scene into draw calls. Its graphics objects go with the context, which ends with the application.
class Renderer {
public:
    static Renderer& Get();
    Renderer();

    // Choose where the next picture goes; each gives the viewport to draw it in.
    Rect UseWindow(const Rect& viewport, Vec2 windowSize);
    Rect UseTarget(Vec2 size);

    // Both give the number of draw calls.
    int DrawScreen(const Rect& viewport);
    int DrawCamera(const Camera& camera, const Rect& viewport);

    /// Reads the picture that UseTarget chose last.
    Bitmap ReadTarget() const;

    /// The fewest pieces that fit the surface and together make a picture of that size, all of one size but for those
    /// at the right and top edges. In pixels from the bottom left, a row of pieces after another.
    static std::vector<Rect> Pieces(Vec2 picture, Vec2 surface);
    /// A part of a picture on its way back from the device, in a buffer of its own. It holds the buffer until it has
    /// placed the part, or until it goes.
    class PartRead {
    public:
        PartRead(const PartRead&) = delete;
        PartRead& operator=(const PartRead&) = delete;
        PartRead(PartRead&& other) noexcept;
        PartRead& operator=(PartRead&& other) noexcept;
        ~PartRead();

        /// Once the device has drawn the part, puts its pixels into their place in the picture, held bottom row first,
        /// and gives true; until then gives false at once, without waiting for the device. Only the first true places.
        bool TryPlace(Bitmap& picture);

    private:
        friend class Renderer;
        PartRead(unsigned buffer, const void* fence, const Rect& part);
        void Free() noexcept;

        unsigned _buffer = 0;
        const void* _fence = nullptr;
        Rect _part;
    };

    /// Draws a part of a piece of what the camera shows in a picture of that size, the piece placed at the lower left
    /// of the surface chosen last, and starts reading the part back without waiting for the device: the surface may be
    /// drawn over meanwhile. Turning the picture upright is left to whoever has the time. The parts of a piece, drawn
    /// one by one, give the same pixels as the piece drawn whole.
    PartRead StartPiece(const Camera& camera, const Rect& piece, const Rect& part, Vec2 picture);
    /// How many parts are on their way back.
    static int PartsInFlight();

private:
    /// An off-screen picture: its colour and stencil buffers.
    struct Target {
        unsigned framebuffer = 0;
        std::array<unsigned, 2> buffers{};
        Vec2 size{0};
    };

    Rect Use(Target& target, Vec2 size);
    static Bitmap Read(const Target& target);
    /// Reads that part of the picture, whose lower left lies at `origin` on the surface chosen last, into its place in
    /// the picture held bottom row first.
    static void ReadInto(const Rect& part, Bitmap& picture, Vec2 origin);
    /// The screen, unlike a camera's capture, shows the overlays. Only what lies within `drawn` on the surface is
    /// drawn at all.
    int Draw(const Camera* camera, const Rect& view, const Rect& viewport, bool screen, const Rect& drawn);
    void AddMasks(const Camera* camera, const Affine& worldToPixels, const Rect& area, bool stencilNeeded);
    void Add(const Placed& placed, const Affine& worldToPixels, const Rect& area);
    void Submit(const Camera* camera, const Rect& viewport, bool onScreen, const Rect& drawn);

    DrawList _list;
    Shaders _shaders;
    /// Set while the masks of this picture amount to one upright rectangle, which a scissor handles for free.
    std::optional<Rect> _maskRectangle;
    unsigned _vertexBuffer = 0;
    /// Two, so that pictures of a second size, such as a camera's captures beside a screen drawn off screen, do not
    /// make the first size's buffers again each time.
    std::array<Target, 2> _targets;
    std::size_t _currentTarget = 0;
    /// The size of what is drawn into, window or target, of which the viewport may be a part.
    Vec2 _surfaceSize{0};
};

}  // namespace Engine
