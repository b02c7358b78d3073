#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr int kRingSegments = 32;
// Blending costs more than a draw call only when the shape is large.
constexpr float kLargeArea = 300 * 300;

Vec2 ToUv(const std::shared_ptr<Texture>& texture, const Rect& region, Vec2 fraction) {
    return texture ? region.At({fraction.x, 1 - fraction.y}) / Vec2(texture->Width(), texture->Height()) : Vec2(0);
}

}  // namespace

std::array<std::uint8_t, 4> DrawList::Pack(Color color) const {
    const float opacity = Clamp01(color.a * alpha);
    const auto byte = [opacity](float value) {
        return static_cast<std::uint8_t>(ToInt(Clamp01(value) * opacity * 255 + 0.5f));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(1)};
}

DrawList::Vertex* DrawList::Reserve(Material material, int count) {
    material.scissor = scissor;
    material.stencil = stencil;
    material.overlay = overlay;
    const auto first = static_cast<int>(_vertices.size());
    if (_batches.empty() || _batches.back().material != material) _batches.push_back({std::move(material), first, 0});
    _batches.back().vertexCount += count;
    _vertices.resize(_vertices.size() + count);
    return &_vertices[first];
}

void DrawList::PushQuad(Material material, const std::array<Vertex, 4>& corners) {
    Vertex* out = Reserve(std::move(material), 6);
    for (const int corner : {0, 1, 2, 2, 3, 0}) *out++ = corners[corner];
}

void DrawList::AddQuad(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& region, Color color) {
    const auto packed = Pack(color);
    const Rect visible = toPixels.Bounds(rect).Intersection(scissor);
    if (packed[3] == 0 || visible.IsEmpty()) return;
    const bool opaque =
        packed[3] == 255 && (!texture || texture->IsOpaque()) && visible.Width() * visible.Height() > kLargeArea;
    const auto corner = [&](float x, float y) {
        return Vertex{toPixels.Point(rect.At({x, y})), ToUv(texture, region, {x, y}), packed};
    };
    PushQuad({.texture = texture, .opaque = opaque}, {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

void DrawList::AddTriangle(const Rect& rect, const Sprite& sprite, const std::array<Vec2, 3>& corners, Color color) {
    Vertex* out = Reserve({.texture = sprite.texture}, 3);
    for (const Vec2 corner : corners) {
        *out++ = {toPixels.Point(rect.At(corner)), ToUv(sprite.texture, sprite.region, corner), Pack(color)};
    }
}

void DrawList::AddLine(Vec2 from, Vec2 to, float widthInPixels, Color color) {
    const Vec2 a = toPixels.Point(from);
    const Vec2 b = toPixels.Point(to);
    // The ends stick out by half the width, which closes the corners of a polyline.
    const Vec2 along = Normalized(b - a) * widthInPixels / 2.0f;
    const Vec2 across(-along.y, along.x);
    const auto at = [&](Vec2 point) { return Vertex{point, Vec2(0), Pack(color)}; };
    PushQuad({}, {at(a - along - across), at(b + along - across), at(b + along + across), at(a - along + across)});
}

void DrawList::AddRing(float radius, Ring ring, Color color) {
    const float radiusInPixels = radius * Length(toPixels.xAxis);
    if (!(radiusInPixels > 0)) return;
    ring.pixel = 1 / radiusInPixels;
    ring.outline = ring.outline.Faded(alpha);
    // Only a band around the ring is filled; the shader cuts the exact shape out of it.
    const float inner = std::max(ring.hole - ring.pixel, 0.0f);
    const float outer = (1 + ring.pixel) / std::cos(kPi / kRingSegments);
    const auto at = [&](int segment, float distance) {
        const Vec2 uv = UnitVector(360.0f * float(segment % kRingSegments) / kRingSegments) * distance;
        return Vertex{toPixels.Point(uv * radius), uv, Pack(color)};
    };
    for (int i = 0; i < kRingSegments; ++i) {
        const std::array corners{at(i, inner), at(i, outer), at(i + 1, outer), at(i + 1, inner)};
        Rect bounds{corners[0].position, corners[0].position};
        for (const Vertex& corner : corners) bounds = bounds.Including(corner.position);
        if (bounds.Overlaps(scissor)) PushQuad({.ring = ring}, corners);
    }
}

void DrawList::Clear() {
    _vertices.clear();
    _batches.clear();
}

}  // namespace Engine
