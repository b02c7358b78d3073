#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr int kRingSegments = 32;
/// How many batches back a shape looks for one of its own material.
constexpr std::size_t kMergeReach = 8;

Vec2 ToUv(const std::shared_ptr<Texture>& texture, const Rect& region, Vec2 fraction) {
    return texture ? region.At({fraction.x, 1 - fraction.y}) / Vec2(texture->Width(), texture->Height()) : Vec2(0);
}

/// The whole pixels that a scissor lets through, rounded as the renderer gives it to the device.
Rect PixelsThrough(const Rect& scissor) {
    const auto round = [](Vec2 corner) { return Vec2(RoundToInt(corner.x), RoundToInt(corner.y)); };
    return {round(scissor.min), round(scissor.max)};
}

/// Whether the scissor leaves every pixel of the shape. The device fills the pixels whose centres are inside, so an
/// edge that stands less than half a pixel beyond the whole pixels of the scissor fills none beyond them.
bool LeavesWhole(const Rect& scissor, const Rect& bounds) {
    constexpr float kShortOfACentre = 0.25f;
    const Rect through = PixelsThrough(scissor);
    return bounds.min.x >= through.min.x - kShortOfACentre && bounds.min.y >= through.min.y - kShortOfACentre &&
           bounds.max.x <= through.max.x + kShortOfACentre && bounds.max.y <= through.max.y + kShortOfACentre;
}

Rect BoundsOf(std::span<const DrawList::Vertex> vertices) {
    Rect bounds{vertices.front().position, vertices.front().position};
    for (const auto& vertex : vertices) bounds = bounds.Including(vertex.position);
    return bounds;
}

/// Whether a shape may join a batch of that material if its vertices name the mipmap that they read: sprites of one
/// page at different scales, such as an icon over its button, would otherwise take turns in batches of their own.
bool JoinsAtItsLevel(const DrawList::Material& batch, DrawList::Material shape) {
    if (!shape.level || !(batch.level || batch.levelPerVertex)) return false;
    shape.level = batch.level;
    shape.levelPerVertex = batch.levelPerVertex;
    return shape == batch;
}

/// Moves the side of an upright quad that lies under the cover, where the cover is as long as that side, out to the
/// cover's edge. The picture is mapped evenly along each axis, so the pixels that still show read what they read
/// before. Says whether it moved a side.
bool TrimBehind(const Rect& cover, DrawList::Shape& shape, std::span<DrawList::Vertex> quad) {
    // A quad is added as two triangles that share their first and third corners.
    if (quad.size() != 6 || quad[2].position != quad[3].position || quad[5].position != quad[0].position) return false;
    const Rect bounds = BoundsOf(quad);
    const std::array corners{quad[0].position, quad[1].position, quad[2].position, quad[4].position};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 at = corners[i];
        if ((at.x != bounds.min.x && at.x != bounds.max.x) || (at.y != bounds.min.y && at.y != bounds.max.y))
            return false;
        if (std::find(corners.begin() + i + 1, corners.end(), at) != corners.end()) return false;
    }
    if (std::ranges::any_of(quad, [&](const DrawList::Vertex& vertex) { return vertex.color != quad[0].color; }))
        return false;
    Rect kept = bounds;
    for (const int axis : {0, 1}) {
        const int across = 1 - axis;
        if (cover.min[across] > bounds.min[across] || cover.max[across] < bounds.max[across]) continue;
        if (cover.min[axis] <= bounds.min[axis] && cover.max[axis] > bounds.min[axis]) kept.min[axis] = cover.max[axis];
        if (cover.max[axis] >= bounds.max[axis] && cover.min[axis] < bounds.max[axis]) kept.max[axis] = cover.min[axis];
    }
    if (kept == bounds || kept.IsEmpty()) return false;
    // The picture is mapped onto the quad by an affine map, which its corners give.
    const auto corner = [&](float x, float y) {
        return std::ranges::find_if(quad,
                                    [&](const DrawList::Vertex& vertex) { return vertex.position == Vec2(x, y); });
    };
    const Vec2 origin = corner(bounds.min.x, bounds.min.y)->uv;
    const Vec2 perX = (corner(bounds.max.x, bounds.min.y)->uv - origin) / bounds.Width();
    const Vec2 perY = (corner(bounds.min.x, bounds.max.y)->uv - origin) / bounds.Height();
    for (DrawList::Vertex& vertex : quad) {
        const Vec2 at = vertex.position;
        vertex.position = {at.x == bounds.min.x ? kept.min.x : kept.max.x,
                           at.y == bounds.min.y ? kept.min.y : kept.max.y};
        vertex.uv = origin + perX * (vertex.position.x - bounds.min.x) + perY * (vertex.position.y - bounds.min.y);
    }
    shape.bounds = shape.bounds.Intersection(kept);
    return true;
}

/// Cuts a plain upright quad that the cover overlaps without hiding a whole side of it, such as a veil over the page
/// beneath a popup's panel, into the strips around the cover: above and below it across the quad, and beside it. The
/// cover's edges stand on whole pixels, so the strips fill every pixel that the quad filled outside it, each once, in
/// its one colour. Only a hole worth a draw call of its own is cut, since each strip costs the device triangles of its
/// own. Says whether it cut the quad, whose strips then take its place at the end of the vertices.
bool CutAround(const Rect& cover, std::vector<DrawList::Shape>& shapes, std::vector<DrawList::Vertex>& vertices) {
    const DrawList::Shape shape = shapes.back();
    const std::span quad = std::span(vertices).last(shape.vertexCount);
    if (quad.size() != 6 || quad[2].position != quad[3].position || quad[5].position != quad[0].position) return false;
    const Rect bounds = BoundsOf(quad);
    if (std::ranges::any_of(quad, [&](const DrawList::Vertex& vertex) {
            const Vec2 at = vertex.position;
            return vertex.color != quad[0].color || (at.x != bounds.min.x && at.x != bounds.max.x) ||
                   (at.y != bounds.min.y && at.y != bounds.max.y);
        }))
        return false;
    const Rect hole = bounds.Intersection(cover);
    if (hole.IsEmpty() || hole.Width() * hole.Height() < DrawList::kLargeArea) return false;
    const std::array<DrawList::Vertex, 6> corners{quad[0], quad[1], quad[2], quad[3], quad[4], quad[5]};
    const Rect strips[] = {{bounds.min, {bounds.max.x, hole.min.y}},
                           {{bounds.min.x, hole.max.y}, bounds.max},
                           {{bounds.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
                           {{hole.max.x, hole.min.y}, {bounds.max.x, hole.max.y}}};
    shapes.pop_back();
    vertices.resize(vertices.size() - corners.size());
    for (const Rect& strip : strips) {
        const Rect shown = strip.Intersection(shape.bounds);
        if (strip.IsEmpty() || shown.IsEmpty()) continue;
        // Each corner keeps its place in the quad, so the strips wind as the quad did.
        for (DrawList::Vertex corner : corners) {
            corner.position = {corner.position.x == bounds.min.x ? strip.min.x : strip.max.x,
                               corner.position.y == bounds.min.y ? strip.min.y : strip.max.y};
            vertices.push_back(corner);
        }
        shapes.push_back({shown, corners.size()});
    }
    return true;
}

/// Whether a shape may join a batch that is drawn without blending, which leaves a plain shape of an opaque colour as
/// it is: the plain edges of a plate then share the draw call of its large middle.
bool JoinsUnblended(const DrawList::Material& batch, DrawList::Material shape,
                    std::span<const DrawList::Vertex> triangles) {
    if (!batch.opaque || shape.texture || shape.ring) return false;
    if (std::ranges::any_of(triangles, [](const DrawList::Vertex& vertex) { return vertex.color[3] != 255; }))
        return false;
    shape.opaque = true;
    return shape == batch;
}

}  // namespace

std::array<std::uint8_t, 4> DrawList::Pack(Color color) const {
    const float opacity = Clamp01(color.a * alpha);
    const auto byte = [opacity](float value) {
        return static_cast<std::uint8_t>(ToInt(Clamp01(value) * opacity * 255 + 0.5f));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(1)};
}

DrawList::Batch& DrawList::BatchFor(const Material& material, const Rect& bounds, std::span<const Vertex> triangles) {
    // A shape may join an earlier batch as long as nothing drawn since then lies under it.
    for (std::size_t i = _batches.size(); i-- > 0 && _batches.size() - i <= kMergeReach;) {
        Batch& batch = _batches[i];
        if (batch.material == material || JoinsUnblended(batch.material, material, triangles)) return batch;
        if (JoinsAtItsLevel(batch.material, material)) {
            batch.material.level.reset();
            batch.material.levelPerVertex = true;
            return batch;
        }
        if (std::ranges::any_of(batch.shapes, [&](const Shape& shape) { return shape.bounds.Overlaps(bounds); })) break;
    }
    return _batches.emplace_back(Batch{material});
}

void DrawList::Push(Material material, std::span<const Vertex> triangles) {
    const Rect bounds = BoundsOf(triangles);
    const Rect visible = bounds.Intersection(scissor);
    if (visible.IsEmpty()) return;
    // A shape that its scissor does not cut can share a batch with any other such shape. The triangles of a shaded
    // picture keep its scissor all the same, or those that it cuts and those that it leaves would take turns in
    // batches of their own.
    material.scissor = !material.shaded && LeavesWhole(scissor, bounds.Intersection(area)) ? area : scissor;
    material.stencil = stencil;
    material.overlay = overlay;
    Batch& batch = BatchFor(material, visible, triangles);
    if (LayOver(batch, triangles)) return;
    batch.vertices.insert(batch.vertices.end(), triangles.begin(), triangles.end());
    batch.shapes.push_back({visible, triangles.size()});
}

bool DrawList::LayOver(Batch& batch, std::span<const Vertex> triangles) {
    const Material& material = batch.material;
    if (material.texture || material.ring || material.shaded || material.stencil == Stencil::Write) return false;
    if (batch.vertices.size() < triangles.size()) return false;
    // The batch is the last that this shape overlaps, so the shape that ended it is the one right below.
    const std::span below(batch.vertices.end() - std::ssize(triangles), batch.vertices.end());
    const auto color = triangles.front().color;
    const auto under = below.front().color;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (below[i].position != triangles[i].position || below[i].color != under || triangles[i].color != color)
            return false;
    }
    // Premultiplied colours stack as the blending would stack them, to within the rounding of a channel.
    const unsigned through = 255 - color[3];
    std::array<std::uint8_t, 4> stacked{};
    for (std::size_t c = 0; c < stacked.size(); ++c)
        stacked[c] = static_cast<std::uint8_t>(color[c] + (under[c] * through + 127) / 255);
    for (Vertex& vertex : below) vertex.color = stacked;
    return true;
}

void DrawList::PushQuad(Material material, const std::array<Vertex, 4>& corners) {
    Push(std::move(material), std::array{corners[0], corners[1], corners[2], corners[2], corners[3], corners[0]});
}

void DrawList::Bury(const Rect& cover) {
    // Only whole pixels count, since a scissor may round an edge either way.
    const Rect inside{{std::ceil(cover.min.x), std::ceil(cover.min.y)},
                      {std::floor(cover.max.x), std::floor(cover.max.y)}};
    for (Batch& batch : _batches) {
        if (batch.material.stencil == Stencil::Write) continue;
        std::vector<Shape> shown;
        std::vector<Vertex> vertices;
        auto vertex = batch.vertices.begin();
        bool changed = false;
        for (const Shape& shape : batch.shapes) {
            const auto end = vertex + static_cast<std::ptrdiff_t>(shape.vertexCount);
            if (!inside.Contains(shape.bounds.min) || !inside.Contains(shape.bounds.max)) {
                shown.push_back(shape);
                vertices.insert(vertices.end(), vertex, end);
                const bool plain = !batch.material.texture && !batch.material.ring && !batch.material.shaded;
                changed |= TrimBehind(inside, shown.back(), std::span(vertices).last(shape.vertexCount)) ||
                           (plain && CutAround(inside, shown, vertices));
            } else {
                changed = true;
            }
            vertex = end;
        }
        if (!changed) continue;
        batch.shapes = std::move(shown);
        batch.vertices = std::move(vertices);
    }
}

void DrawList::HideBehind(const Rect& cover) {
    Bury(cover);
    std::erase_if(_batches, [](const Batch& batch) { return batch.shapes.empty(); });
    if (cover.min.x > area.min.x || cover.max.x < area.max.x) return;
    // Only whole rows count, since a scissor may round an edge either way.
    _coveredRows.emplace_back(ToInt(std::ceil(cover.min.y)), ToInt(std::floor(cover.max.y)));
    for (Batch& batch : _batches) {
        if (batch.material.stencil == Stencil::Write) continue;
        Rect& shown = batch.material.scissor;
        if (cover.min.y <= shown.min.y) shown.min.y = std::max(shown.min.y, std::floor(cover.max.y));
        if (cover.max.y >= shown.max.y) shown.max.y = std::min(shown.max.y, std::ceil(cover.min.y));
    }
    std::erase_if(_batches, [](const Batch& batch) { return batch.material.scissor.IsEmpty(); });
}

bool DrawList::CoversArea() const {
    std::vector<std::pair<int, int>> rows = _coveredRows;
    std::ranges::sort(rows);
    int end = ToInt(std::floor(area.min.y));
    for (const auto& [first, last] : rows) {
        if (first > end) break;
        end = std::max(end, last);
    }
    return end >= ToInt(std::ceil(area.max.y));
}

std::optional<int> DrawList::LevelFor(const std::shared_ptr<Texture>& texture, const Rect& region,
                                      const Rect& rect) const {
    // A picture mapped onto a rectangle is filled at one scale, so its mipmap is known here; a device that works it out
    // for each pixel is slower.
    if (!texture) return std::nullopt;
    const Vec2 texelsPerPixel = region.Size() / (rect.Size() * Vec2(Length(toPixels.xAxis), Length(toPixels.yAxis)));
    const int level = RoundToInt(std::log2(std::max(texelsPerPixel.x, texelsPerPixel.y)) + kMipmapBias);
    return std::clamp(level, 0, texture->Levels() - 1);
}

void DrawList::AddQuad(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& region, Color color) {
    // A picture of one pixel tints the quad alike everywhere, and a plain quad is filled much faster than a textured
    // one.
    if (texture && texture->Solid()) return AddQuad(rect, nullptr, region, color * *texture->Solid());
    const auto packed = Pack(color);
    const Rect visible = toPixels.Bounds(rect).Intersection(scissor);
    if (packed[3] == 0 || visible.IsEmpty()) return;
    Material material{.texture = texture, .level = LevelFor(texture, region, rect)};
    if (visible.Width() * visible.Height() > kLargeArea) {
        material.opaque = packed[3] == 255 && (!texture || texture->IsOpaque());
        if (material.opaque && stencil == Stencil::Ignore && toPixels.xAxis.y == 0 && toPixels.yAxis.x == 0)
            HideBehind(visible);
    }
    // An upright quad that the scissor cuts is cut here instead, to the same pixels, so that it can share a batch with
    // what the scissor leaves whole.
    const bool upright = toPixels.xAxis.y == 0 && toPixels.yAxis.x == 0;
    const Rect kept = upright && !LeavesWhole(scissor, toPixels.Bounds(rect).Intersection(area))
                          ? toPixels.Inverse().Bounds(PixelsThrough(scissor)).Intersection(rect)
                          : rect;
    if (kept.IsEmpty()) return;
    const auto corner = [&](float x, float y) {
        const Vec2 fraction = (kept.At({x, y}) - rect.min) / rect.Size();
        return Vertex{toPixels.Point(kept.At({x, y})), ToUv(texture, region, fraction), packed,
                      static_cast<float>(material.level.value_or(0))};
    };
    PushQuad(std::move(material), {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

void DrawList::AddTriangle(const Rect& rect, const Sprite& sprite, const std::array<Vec2, 3>& corners, Color color) {
    const Material material{.texture = sprite.texture, .level = LevelFor(sprite.texture, sprite.region, rect)};
    const auto at = [&](Vec2 corner) {
        return Vertex{toPixels.Point(rect.At(corner)), ToUv(sprite.texture, sprite.region, corner), Pack(color),
                      static_cast<float>(material.level.value_or(0))};
    };
    Push(material, std::array{at(corners[0]), at(corners[1]), at(corners[2])});
}

void DrawList::AddShadedTriangle(const Rect& rect, const std::array<Vec2, 3>& corners,
                                 const std::array<Color, 3>& colors) {
    const auto at = [&](std::size_t i) {
        return Vertex{toPixels.Point(rect.At(corners[i])), Vec2(0), Pack(colors[i])};
    };
    const std::array triangle{at(0), at(1), at(2)};
    if (std::ranges::all_of(triangle, [](const Vertex& vertex) { return vertex.color[3] == 0; })) return;
    Push({.shaded = true}, triangle);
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
        PushQuad({.ring = ring}, {at(i, inner), at(i, outer), at(i + 1, outer), at(i + 1, inner)});
    }
}

}  // namespace Engine
