#include "engine/render/drawables/shape_renderers.h"

#include "engine/render/draw_list.h"

namespace Engine {

void LineRenderer::Draw(DrawList& list, const Rect&) {
    const float pixels = width * list.pixelsPerWorldUnit;
    for (std::size_t i = 1; i < points.size(); ++i) list.AddLine(points[i - 1], points[i], pixels, color);
    if (loop && points.size() > 2) list.AddLine(points.back(), points.front(), pixels, color);
}

void RingRenderer::Draw(DrawList& list, const Rect&) {
    // The fields are fractions of the diameter, the list wants fractions of the radius.
    const float outer = 1 - 2 * outlineThickness;
    const float inner = outer - 2 * ringThickness;
    const float hole = inner - 2 * outlineThickness;
    list.AddRing(radius, {.hole = hole, .inner = inner, .outer = outer, .outline = outlineColor}, color);
}

}  // namespace Engine
