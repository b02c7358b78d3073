#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace Engine {

/// Collects the triangles of one picture, in pixels, and merges neighbours that can share a draw call.
class DrawList {
public:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        /// Premultiplied.
        std::array<std::uint8_t, 4> color;
        /// The mipmap that it reads, where its batch holds a picture at several scales.
        float level = 0;
    };

    /// Radii as fractions of the outer one: the hole, and the ring between its two outlines.
    struct Ring {
        float hole, inner, outer;
        /// The width of a pixel, in the same measure.
        float pixel;
        Color outline;
        bool operator==(const Ring&) const = default;
    };

    enum class Stencil { Ignore, Write, Inside, Outside };

    struct Material {
        std::shared_ptr<Texture> texture;
        /// The one mipmap to read; without it the device works that out for every pixel.
        std::optional<int> level;
        /// Shapes of one picture at different scales share the batch, and each reads the mipmap that its vertices name.
        bool levelPerVertex = false;
        std::optional<Ring> ring;
        /// Blends the colours of each triangle's corners across it, where they differ.
        bool shaded = false;
        Rect scissor;
        Stencil stencil = Stencil::Ignore;
        bool opaque = false;
        bool overlay = false;
        bool operator==(const Material&) const = default;
    };

    struct Shape {
        /// Its visible bounds.
        Rect bounds;
        /// Its vertices, which follow those of the shapes before it.
        std::size_t vertexCount;
    };

    struct Batch {
        Material material;
        std::vector<Vertex> vertices;
        std::vector<Shape> shapes;
    };

    /// Leans towards the larger mipmap, so that pictures are never stretched by much.
    static constexpr float kMipmapBias = -0.35f;
    /// From this size on, in pixels, a shape is worth a draw call of its own: an opaque one needs no blending.
    static constexpr float kLargeArea = 500 * 500;

    /// The whole picture.
    Rect area;

    // The state for what is added next. The renderer sets it before it calls a drawable.
    Affine toPixels;
    float pixelsPerWorldUnit = 1;
    /// How large a unit of the enclosing canvas is at rest, in pixels; 0 outside a canvas.
    float pixelsPerCanvasUnit = 0;
    float alpha = 1;
    Rect scissor;
    Stencil stencil = Stencil::Ignore;
    bool overlay = false;

    /// `region` is in pixels from the texture's top left. Without a texture the rectangle is plain.
    void AddQuad(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& region, Color color);
    void AddSprite(const Rect& rect, const Sprite& sprite, Color color) {
        AddQuad(rect, sprite.texture, sprite.region, color);
    }
    /// Maps the sprite onto `rect`, and shows the triangle whose corners are these fractions of it.
    void AddTriangle(const Rect& rect, const Sprite& sprite, const std::array<Vec2, 3>& corners, Color color);
    /// A plain triangle whose corners are these fractions of `rect`, each of its own colour. It is much faster to fill
    /// than a picture that holds the same blend.
    void AddShadedTriangle(const Rect& rect, const std::array<Vec2, 3>& corners, const std::array<Color, 3>& colors);
    void AddLine(Vec2 from, Vec2 to, float widthInPixels, Color color);
    void AddRing(float radius, Ring ring, Color color);

    void Clear() {
        _batches.clear();
        _coveredRows.clear();
    }
    const std::vector<Batch>& Batches() const { return _batches; }
    /// Whether opaque shapes hide every pixel of the area, which then needs no clearing first.
    bool CoversArea() const;

private:
    std::array<std::uint8_t, 4> Pack(Color color) const;
    /// The mipmap that fills `rect` with `region` of the texture under `toPixels`.
    std::optional<int> LevelFor(const std::shared_ptr<Texture>& texture, const Rect& region, const Rect& rect) const;
    Batch& BatchFor(const Material& material, const Rect& bounds, std::span<const Vertex> triangles);
    /// Spares what has been added so far the filling of what this opaque rectangle covers: the shapes that lie wholly
    /// inside it, the sides of quads that it hides, and the strip that it covers where it is as wide as the area.
    void HideBehind(const Rect& cover);
    /// Drops the shapes that lie wholly inside the rectangle, cuts the quads that it hides a side of, and cuts a hole
    /// for it in the plain quads that it overlaps.
    void Bury(const Rect& cover);
    void Push(Material material, std::span<const Vertex> triangles);
    /// A plain shape that lies exactly over the plain shape last added is folded into it as one shape of their stacked
    /// colour, which spares the device a pass over its pixels. Says whether it was.
    static bool LayOver(Batch& batch, std::span<const Vertex> triangles);
    void PushQuad(Material material, const std::array<Vertex, 4>& corners);

    std::vector<Batch> _batches;
    /// The rows of pixels, from the first to one past the last, that opaque shapes as wide as the area hide.
    std::vector<std::pair<int, int>> _coveredRows;
};

}  // namespace Engine
