#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

using Fill = Image::Fill;

constexpr float kWedgeDegrees = 45;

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

void DrawSliced(DrawList& list, const Sprite& sprite, const Rect& rect, float borderScale, const Rect& shown,
                Color color) {
    const Insets& border = sprite.border;
    float scale = borderScale;
    for (const int axis : {0, 1}) {
        if (border.Total()[axis] > 0) scale = std::min(scale, rect.Size()[axis] / border.Total()[axis]);
    }
    const Rect& region = sprite.region;
    const float xs[] = {rect.min.x, rect.min.x + border.left * scale, rect.max.x - border.right * scale, rect.max.x};
    const float ys[] = {rect.max.y, rect.max.y - border.top * scale, rect.min.y + border.bottom * scale, rect.min.y};
    const float us[] = {region.min.x, region.min.x + border.left, region.max.x - border.right, region.max.x};
    const float vs[] = {region.min.y, region.min.y + border.top, region.max.y - border.bottom, region.max.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect slice{{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}};
            if (row == 1 && column == 1 && IsLargePlain(list, sprite, slice.Intersection(shown))) {
                list.AddQuad(slice.Intersection(shown), nullptr, {}, color * *sprite.centre);
                continue;
            }
            DrawSlice(list, sprite, slice, {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}, shown, color);
        }
    }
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
