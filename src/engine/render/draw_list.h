#pragma once

#include <array>
#include <cstdint>
#include <optional>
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
        std::optional<Ring> ring;
        Rect scissor;
        Stencil stencil = Stencil::Ignore;
        bool opaque = false;
        bool overlay = false;
        bool operator==(const Material&) const = default;
    };

    struct Batch {
        Material material;
        int firstVertex;
        int vertexCount;
    };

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
    void AddLine(Vec2 from, Vec2 to, float widthInPixels, Color color);
    void AddRing(float radius, Ring ring, Color color);

    void Clear();
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<Batch>& Batches() const { return _batches; }

private:
    std::array<std::uint8_t, 4> Pack(Color color) const;
    /// Makes room for that many vertices in a batch of this material.
    Vertex* Reserve(Material material, int count);
    void PushQuad(Material material, const std::array<Vertex, 4>& corners);

    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
};

}  // namespace Engine
