#include "levels/scene/illustrations.h"

#include <algorithm>

#include <fmt/format.h>

namespace Content {
namespace {

constexpr int kMeasuringSize = 128;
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

Point Illustrations::Size(const std::string& name, double extent) {
    const Box& ink = Ink(name);
    return Point{ink.Width(), ink.Height()} * (extent / std::max(ink.Width(), ink.Height()));
}

Picture Illustrations::Render(const Stamp& stamp, double pixelsPerUnit, int margin) {
    const Box& ink = Ink(stamp.name);
    const int width = static_cast<int>(std::ceil(stamp.size.x * pixelsPerUnit)) + 2 * margin;
    const int height = static_cast<int>(std::ceil(stamp.size.y * pixelsPerUnit)) + 2 * margin;
    const double inkPerPixel = ink.Width() / (stamp.size.x * pixelsPerUnit);
    const Box view = Box::Around(ink.Centre(), {width * inkPerPixel, height * inkPerPixel});
    return RenderView(Find(stamp.name), view, width, height, stamp.hue);
}

const Drawing& Illustrations::Find(std::string name) const {
    // In a source a hyphen is a minus.
    std::ranges::replace(name, '_', '-');
    return _set.Find(name);
}

const Box& Illustrations::Ink(const std::string& name) {
    if (const auto known = _inks.find(name); known != _inks.end()) return known->second;

    const Drawing& drawing = Find(name);
    const double side = std::max(drawing.width, drawing.height);
    const Picture picture = RenderView(drawing, {0, 0, side, side}, kMeasuringSize, kMeasuringSize, 0);
    const double pixel = side / kMeasuringSize;
    Box ink;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) >> 24 < kFaintestInk) continue;
            ink.Include({{x * pixel, y * pixel}, {(x + 1) * pixel, (y + 1) * pixel}});
        }
    }
    return _inks[name] = ink;
}

}  // namespace Content
