/*
 * Gives drawings their size in world units and renders them as pictures. Both rest on Measure,
 * which finds the inked part of a drawing by rendering it small and looking at the pixels, so that
 * empty borders in the artwork count for nothing. Its results are kept by name in the object,
 * which is why even MakeStamp and Render change it and an instance must not be shared between
 * threads.
 */
#include "levels/scene/illustrations.h"

#include <algorithm>

#include <fmt/format.h>

namespace Content {
namespace {

constexpr int kMeasuringSize = 128;
constexpr double kFootShare = 0.2;
constexpr std::uint32_t kFaintestInk = 24;

Picture RenderView(const Drawing& drawing, const Box& view, int width, int height, int hue) {
    // The filter is only named when needed, since it is slow.
    const std::string document = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="{} {} {} {}">)"
        R"(<filter id="hue" color-interpolation-filters="sRGB"><feColorMatrix type="hueRotate" values="{}"/></filter>)"
        R"(<g {}>{}</g></svg>)",
        view.left, view.top, view.Width(), view.Height(), hue, hue != 0 ? "filter='url(#hue)'" : "", drawing.body);
    return RenderSvg(document, width, height);
}

}  // namespace

Stamp Illustrations::MakeStamp(const std::string& name, double extent) {
    const auto& [all, foot] = Measure(name);
    // The longer side of the ink becomes the extent: ink of 100 by 50 with an extent of 2 gives a
    // stamp of 2 by 1.
    const double scale = extent / std::max(all.Width(), all.Height());
    return {.name = name,
            .size = Point{all.Width(), all.Height()} * scale,
            .footOffset = (foot.Centre().x - all.Centre().x) * scale};
}

Picture Illustrations::Render(const Stamp& stamp, double pixelsPerUnit, int margin) {
    const Box& ink = Measure(stamp.name).all;
    const int width = static_cast<int>(std::ceil(stamp.size.x * pixelsPerUnit)) + 2 * margin;
    const int height = static_cast<int>(std::ceil(stamp.size.y * pixelsPerUnit)) + 2 * margin;
    // The view grows by the same scale as the picture, so rounding up and the margin add clear
    // space around the ink without stretching it. A width of 240.6 pixels with a margin of 2
    // becomes 245.
    const double inkPerPixel = ink.Width() / (stamp.size.x * pixelsPerUnit);
    const Box view = Box::Around(ink.Centre(), {width * inkPerPixel, height * inkPerPixel});
    return RenderView(Find(stamp.name), view, width, height, stamp.hue);
}

const Drawing& Illustrations::Find(std::string name) const {
    // In a source a hyphen is a minus.
    std::ranges::replace(name, '_', '-');
    return _set.Find(name);
}

const Illustrations::Ink& Illustrations::Measure(const std::string& name) {
    if (const auto known = _inks.find(name); known != _inks.end()) return known->second;

    const Drawing& drawing = Find(name);
    const double side = std::max(drawing.width, drawing.height);
    // A square view in a square picture keeps one scale for both directions, whatever the shape of
    // the drawing.
    const Picture picture = RenderView(drawing, {0, 0, side, side}, kMeasuringSize, kMeasuringSize, 0);
    const double pixel = side / kMeasuringSize;
    Ink ink;
    // Goes from the bottom row upwards, so that the foot can be taken while the ink found so far
    // is still low.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            // The top byte is the alpha, and fainter pixels are ignored so that soft edges do not
            // enlarge the ink.
            if (picture.At(x, y) >> 24 < kFaintestInk) continue;
            ink.all.Include({{x * pixel, y * pixel}, {(x + 1) * pixel, (y + 1) * pixel}});
        }
        // The foot stops growing once the ink reaches a fifth of the drawing's side, not of its
        // own height: with 128 rows, it covers 25 at most.
        if (ink.all.Height() < side * kFootShare) ink.foot = ink.all;
    }
    return _inks[name] = ink;
}

}  // namespace Content
