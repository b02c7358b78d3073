#include "engine/ui/label.h"

#include "engine/core/workers.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"

namespace Engine {

const TextLayout& Label::LayoutFor(Vec2 box, std::shared_ptr<const TextLayout>& cache) const {
    return LayoutFor(text, box, cache);
}

bool Label::Holds(const TextLayout& layout, const std::string& laid, Vec2 box) const {
    if (layout.IsFor(laid, style, box)) return true;
    // A text is laid out in a box as tall as it or taller just as in one of no height limit, so a text measured for its
    // height is drawn as it was measured. That holds for a word too wide for the box, which breaks where it must,
    // unless it is to be cut off with "…": in a box of no height limit that keeps each paragraph to one line.
    return box.y > 0 && layout.IsFor(laid, style, {box.x, 0}) && layout.Size().y <= box.y &&
           !(layout.Overflows() && style.ellipsis);
}

const TextLayout& Label::LayoutFor(const std::string& laid, Vec2 box, std::shared_ptr<const TextLayout>& cache) const {
    if (cache && Holds(*cache, laid, box)) return *cache;
    // A text prepared before it was given is shaped already, and one measured for its width may be too.
    if (_coming && Holds(*_coming, laid, box)) return *(cache = _coming);
    if (_wrapped && Holds(*_wrapped, laid, box)) return *(cache = _wrapped);
    cache = std::make_shared<TextLayout>(laid, style, box);
    ++_layouts;
    return *cache;
}

Vec2 Label::TopLeft(const Rect& rect) {
    const float spare = rect.Height() - LayoutFor(rect.Size(), _shown).Size().y;
    return {rect.min.x, rect.max.y - spare * static_cast<float>(style.verticalAlign) / 2};
}

std::optional<std::string> Label::LinkAt(Vec2 screenPoint) {
    const Vec2 topLeft = TopLeft(Object()->LocalRect());
    return _shown->LinkAt(ScreenToLocal(Object(), screenPoint) - topLeft);
}

bool Label::Overflows() { return LayoutFor(Object()->Size(), _shown).Overflows(); }

Vec2 Label::CaretAt(std::size_t offset) {
    const Vec2 topLeft = TopLeft(Object()->LocalRect());
    return topLeft + _shown->CaretAt(offset);
}

std::size_t Label::OffsetNear(Vec2 localPoint) {
    const Vec2 topLeft = TopLeft(Object()->LocalRect());
    return _shown->OffsetNear(localPoint - topLeft);
}

Vec2 Label::PreferredSize(float width) {
    const Vec2 size = width > 0 ? LayoutFor({width, 0}, _wrapped).Size() : LayoutFor(Vec2(0), _natural).Size();
    return {std::ceil(size.x), std::ceil(size.y)};
}

void Label::Draw(DrawList& list, const Rect& rect) {
    if (text.empty() || color.a <= 0) return;
    const Vec2 topLeft = TopLeft(rect);
    const Rect bounds =
        Insets::All(-style.size).Shrink(rect.Including(topLeft).Including(topLeft + _shown->Size() * Vec2(1, -1)));
    if (list.toPixels.Bounds(bounds).Overlaps(list.scissor)) _shown->Draw(list, topLeft, color * stateTint);
}

void Label::Prepare() {
    if (const auto pixels = PixelsPerUnit(); pixels && !text.empty())
        LayoutFor(Object()->Size(), _shown).Prepare(pixels->first, pixels->second);
}

void Label::Prepare(const std::string& shown, float scaled) {
    if (const auto pixels = PixelsPerUnit(); pixels && !shown.empty())
        LayoutFor(shown, Object()->Size(), shown == text ? _shown : _coming)
            .Prepare(pixels->first, pixels->second * scaled);
}

Sequence Label::PrepareOnWorker() {
    const Ref<Label> self(this);
    const Vec2 box = Object()->Size();
    const bool laid = _shown && Holds(*_shown, text, box);
    if (!text.empty() && PixelsPerUnit() && !laid && TextLayout::LaysOutAnywhere(text, style)) {
        const std::shared_ptr<const TextLayout> layout = co_await RunOnWorker(
            [text = text, style = style, box] { return std::make_shared<const TextLayout>(text, style, box); });
        if (!self) co_return;
        if (layout->IsFor(text, style, Object()->Size())) _shown = layout;
    }
    Prepare();
}

std::optional<std::pair<float, float>> Label::PixelsPerUnit() const {
    const Canvas* canvas = Canvas::RootOf(Object());
    if (color.a <= 0 || !canvas) return std::nullopt;
    // The text's own scale within its canvas, which the renderer sees as pixels per unit over those per canvas unit.
    const float scale =
        Length(Object()->WorldPose().toWorld.yAxis) / Length(canvas->Object()->WorldPose().toWorld.yAxis);
    if (!std::isnormal(scale)) return std::nullopt;
    const float pixelsPerCanvasUnit = canvas->ScaleFactor();
    return std::pair{pixelsPerCanvasUnit, pixelsPerCanvasUnit * scale};
}

}  // namespace Engine
