#include "engine/ui/image.h"

#include <algorithm>
#include <limits>

#include "engine/render/draw_list.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

using Fill = Image::Fill;

constexpr float kWedgeDegrees = 45;
/// The plain parts of a plate's edges share the draw call of its middle, but a later picture that hides the middle
/// leaves that call to them alone. Only edges this large, in pixels, spare the device enough of the picture for it.
constexpr float kLargePlainEdges = DrawList::kLargeArea / 2;

Rect KeepAspect(const Rect& rect, Vec2 pixels) {
    return Rect::Around(rect.Center(), pixels * std::min(rect.Width() / pixels.x, rect.Height() / pixels.y));
}

/// The part of `rect` that a straight fill shows.
Rect FilledPart(const Rect& rect, Fill fill, float amount) {
    if (fill == Fill::FromLeft) return {rect.min, rect.At({amount, 1})};
    if (fill == Fill::FromRight) return {rect.At({1 - amount, 0}), rect.max};
    if (fill == Fill::FromBottom) return {rect.min, rect.At({1, amount})};
    if (fill == Fill::FromTop) return {rect.At({0, 1 - amount}), rect.max};
    return rect;
}

/// Draws as much of one slice as lies in `shown`.
void DrawSlice(DrawList& list, const Sprite& sprite, const Rect& slice, const Rect& region, const Rect& shown,
               Color color) {
    const Rect part = slice.Intersection(shown);
    if (part.IsEmpty()) return;
    const Vec2 from = (part.min - slice.min) / slice.Size();
    const Vec2 to = (part.max - slice.min) / slice.Size();
    list.AddQuad(part, sprite.texture, {region.At({from.x, 1 - to.y}), region.At({to.x, 1 - from.y})}, color);
}

/// Whether the middle slice is all one colour and worth a draw call of its own, in which its pixels are filled without
/// the picture.
bool IsLargePlain(const DrawList& list, const Sprite& sprite, const Rect& middle) {
    const Vec2 pixels = list.toPixels.Bounds(middle).Size();
    return sprite.centre && !middle.IsEmpty() && pixels.x * pixels.y >= DrawList::kLargeArea;
}

/// Splits the slice along the sprite's edge on that side (left, top, right, bottom) into its rim, as a slice and the
/// region that it shows, and the rest, which is plain. `depth` is the rim's width in the slice and `pixels` in the
/// region.
std::pair<std::array<Rect, 2>, Rect> SplitEdge(int side, const Rect& slice, const Rect& region, float depth,
                                               float pixels) {
    switch (side) {
        case 0:
            return {{Rect{slice.min, {slice.min.x + depth, slice.max.y}},
                     Rect{region.min, {region.min.x + pixels, region.max.y}}},
                    {{slice.min.x + depth, slice.min.y}, slice.max}};
        case 1:
            return {{Rect{{slice.min.x, slice.max.y - depth}, slice.max},
                     Rect{region.min, {region.max.x, region.min.y + pixels}}},
                    {slice.min, {slice.max.x, slice.max.y - depth}}};
        case 2:
            return {{Rect{{slice.max.x - depth, slice.min.y}, slice.max},
                     Rect{{region.max.x - pixels, region.min.y}, region.max}},
                    {slice.min, {slice.max.x - depth, slice.max.y}}};
        default:
            return {{Rect{slice.min, {slice.max.x, slice.min.y + depth}},
                     Rect{{region.min.x, region.max.y - pixels}, region.max}},
                    {{slice.min.x, slice.min.y + depth}, slice.max}};
    }
}

/// The side of the sprite, as SplitEdge counts them, along which a slice of the edges lies; none for the others.
std::optional<int> SideOf(int row, int column) {
    if (row == 1 && column != 1) return column;
    if (row != 1 && column == 1) return row + 1;
    return std::nullopt;
}

/// A sprite stretched over a rectangle in nine slices, of which the edges keep the border's size at that scale.
class NineSlices {
public:
    NineSlices(const Sprite& sprite, const Rect& rect, float borderScale) : _sprite(sprite) {
        const Insets& border = sprite.border;
        for (const int axis : {0, 1}) {
            if (border.Total()[axis] > 0) _scale = std::min(_scale, rect.Size()[axis] / border.Total()[axis]);
        }
        _scale = std::min(_scale, borderScale);
        const Rect& region = sprite.region;
        _xs = {rect.min.x, rect.min.x + border.left * _scale, rect.max.x - border.right * _scale, rect.max.x};
        _ys = {rect.max.y, rect.max.y - border.top * _scale, rect.min.y + border.bottom * _scale, rect.min.y};
        _us = {region.min.x, region.min.x + border.left, region.max.x - border.right, region.max.x};
        _vs = {region.min.y, region.min.y + border.top, region.max.y - border.bottom, region.max.y};
    }

    /// The slice, and the region of the sprite that it shows.
    std::pair<Rect, Rect> At(int row, int column) const {
        return {{{_xs[column], _ys[row + 1]}, {_xs[column + 1], _ys[row]}},
                {{_us[column], _vs[row]}, {_us[column + 1], _vs[row + 1]}}};
    }

    /// Whether the edge slice on that side holds a plain part beyond its rim.
    bool HasPlainPart(int side) const { return PlainEdges()[side] > 0; }

    /// The edge slice's rim, as a slice and its region, and its plain part.
    std::pair<std::array<Rect, 2>, Rect> Split(int row, int column) const {
        const auto [slice, part] = At(row, column);
        const int side = *SideOf(row, column);
        const float rim = Borders()[side] - PlainEdges()[side];
        return SplitEdge(side, slice, part, rim * _scale, rim);
    }

private:
    std::array<float, 4> PlainEdges() const {
        const Insets& plain = _sprite.plainEdges;
        return {plain.left, plain.top, plain.right, plain.bottom};
    }
    std::array<float, 4> Borders() const {
        const Insets& border = _sprite.border;
        return {border.left, border.top, border.right, border.bottom};
    }

    const Sprite& _sprite;
    float _scale = std::numeric_limits<float>::max();
    std::array<float, 4> _xs{}, _ys{}, _us{}, _vs{};
};

/// Whether the plain parts of the edges of a plate, whose middle is plain, are worth filling in plain.
bool HasLargePlainEdges(const DrawList& list, const NineSlices& slices, const Rect& shown, Color plain) {
    // Only an opaque middle is drawn without blending, which its plain edges need to share its draw call.
    if (plain.a * list.alpha < 1) return false;
    float area = 0;
    for (const auto& [row, column] : {std::pair{0, 1}, {1, 0}, {1, 2}, {2, 1}}) {
        if (!slices.HasPlainPart(*SideOf(row, column))) continue;
        const Vec2 pixels = list.toPixels.Bounds(slices.Split(row, column).second.Intersection(shown)).Size();
        area += pixels.x * pixels.y;
    }
    return area >= kLargePlainEdges;
}

void DrawSliced(DrawList& list, const Sprite& sprite, const Rect& rect, float borderScale, const Rect& shown,
                Color color) {
    const NineSlices slices(sprite, rect, borderScale);
    const bool plainMiddle = IsLargePlain(list, sprite, slices.At(1, 1).first.Intersection(shown));
    const Color plainColor = color * sprite.centre.value_or(Color::White());
    const bool plainEdges = plainMiddle && HasLargePlainEdges(list, slices, shown, plainColor);
    // The plain parts of the edges follow the middle, so that they share its draw call; no two slices overlap.
    std::vector<Rect> plain;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto [slice, part] = slices.At(row, column);
            const std::optional<int> side = SideOf(row, column);
            if (row == 1 && column == 1 && plainMiddle) {
                list.AddQuad(slice.Intersection(shown), nullptr, {}, plainColor);
            } else if (side && plainEdges && slices.HasPlainPart(*side)) {
                const auto [rim, rest] = slices.Split(row, column);
                DrawSlice(list, sprite, rim[0], rim[1], shown, color);
                plain.push_back(rest.Intersection(shown));
            } else {
                DrawSlice(list, sprite, slice, part, shown, color);
            }
        }
    }
    for (const Rect& rest : plain) list.AddQuad(rest, nullptr, {}, plainColor);
}

void DrawPie(DrawList& list, const Sprite& sprite, const Rect& rect, float degrees, Color color) {
    const auto edge = [sign = degrees < 0 ? -1.0f : 1.0f](float angle) {
        const Vec2 direction = UnitVector(90 + sign * angle);
        return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
    };
    const float sweep = std::abs(degrees);
    for (int wedge = 0; wedge < CeilToInt(sweep / kWedgeDegrees); ++wedge) {
        const float from = static_cast<float>(wedge) * kWedgeDegrees;
        list.AddTriangle(rect, sprite, {Vec2(0.5f), edge(from), edge(std::min(from + kWedgeDegrees, sweep))}, color);
    }
}

}  // namespace

void Graphic::SetRaycastTarget(bool catches) {
    if (std::exchange(_raycastTarget, catches) != catches) World::Get().ChangeShape();
}

void Image::Draw(DrawList& list, const Rect& area) {
    const Color tint = color * stateTint;
    if (area.IsEmpty() || tint.a <= 0) return;
    const Rect rect = sprite && preserveAspect ? KeepAspect(area, sprite.PixelSize()) : area;
    const float amount = Clamp01(fillAmount);
    if (!shading.empty() && !sprite && fill == Fill::None) {
        for (std::size_t i = 0; i < shading.size(); ++i) {
            const auto& opacity = shading[i];
            list.AddShadedTriangle(rect, shape.at(i),
                                   {tint.Faded(opacity[0]), tint.Faded(opacity[1]), tint.Faded(opacity[2])});
        }
    } else if (!shape.empty() && fill == Fill::None) {
        for (const auto& triangle : shape) list.AddTriangle(rect, sprite, triangle, tint);
    } else if (fill == Fill::Clockwise || fill == Fill::CounterClockwise) {
        DrawPie(list, sprite, rect, amount * (fill == Fill::Clockwise ? -360.0f : 360.0f), tint);
    } else {
        DrawSliced(list, sprite, rect, borderScale, FilledPart(rect, fill, amount), tint);
    }
}

}  // namespace Engine
