/*
 * Paints scenes and items with cairo, in scene units that the context's matrix turns into pixels.
 * Marks reach the Paint overload of their type through PaintBackdrop; stamps are first rendered to
 * a Picture and then go through PaintStamp, as do plain pictures and lying items' shadows. A
 * Picture holds straight alpha whereas cairo wants colours multiplied by alpha, so ToSurface and
 * ToPicture convert at the border. BeginClip and EndClip must come in matching pairs, since one
 * saves the state that the other restores.
 */
#include "levels/output/canvas.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include <cairo.h>

namespace Content {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kStampMargin = 2;
// A silhouette drawn this coarsely is blurred by being enlarged.
constexpr double kSilhouettePixelsPerUnit = 22;
constexpr Point kDropOffset{0.02, 0.05};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Applies the function to the three colour channels and keeps alpha. Opaque pixels are the same in
// both forms, and returning early for alpha 0 spares ToPicture a division by zero.
template <typename Scale>
std::uint32_t ScaleColour(std::uint32_t pixel, Scale scale) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 255) return pixel;
    if (alpha == 0) return 0;
    std::uint32_t result = alpha << 24;
    for (const int shift : {0, 8, 16}) result |= std::min(255u, scale(pixel >> shift & 255, alpha)) << shift;
    return result;
}

Surface ToSurface(const Picture& picture) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height),
                    cairo_surface_destroy);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    std::ranges::transform(picture.pixels, pixels, [](std::uint32_t pixel) {
        // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 25727 / 255 = 100.
        return ScaleColour(pixel, [](std::uint32_t value, std::uint32_t alpha) { return (value * alpha + 127) / 255; });
    });
    // Cairo has to be told that its pixels were written directly.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

cairo_t* CreateContext(const Box& view, double pixelsPerUnit) {
    const Picture blank(static_cast<int>(std::lround(view.Width() * pixelsPerUnit)),
                        static_cast<int>(std::lround(view.Height() * pixelsPerUnit)));
    // The context holds its own reference, so the surface outlives this temporary.
    cairo_t* context = cairo_create(ToSurface(blank).get());
    cairo_scale(context, pixelsPerUnit, pixelsPerUnit);
    // The call made last applies first: with the view's left at 2 and 40 pixels per unit, x 3
    // becomes (3 - 2) * 40 = 40.
    cairo_translate(context, -view.left, -view.top);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    return context;
}

void AddStop(cairo_pattern_t* gradient, double offset, const Colour& colour) {
    cairo_pattern_add_color_stop_rgba(gradient, offset, colour.red, colour.green, colour.blue, colour.alpha);
}

}  // namespace

Canvas::Canvas(const Box& view, double pixelsPerUnit, Illustrations& illustrations)
    : _pixelsPerUnit(pixelsPerUnit),
      _illustrations(illustrations),
      _context(CreateContext(view, pixelsPerUnit), cairo_destroy) {}

void Canvas::PaintBackdrop(const Scene& scene) {
    const auto paint = [this](const std::vector<Mark>& marks) {
        for (const Mark& mark : marks) std::visit([this](const auto& each) { Paint(each); }, mark);
    };
    paint(scene.ground);
    std::vector<std::size_t> order(scene.props.size());
    std::iota(order.begin(), order.end(), 0);
    // The index breaks ties, so props of equal depth keep their order in the scene; the sort alone
    // does not promise that.
    std::ranges::sort(order, {}, [&](std::size_t i) { return std::pair(scene.props[i].depth, i); });
    for (const std::size_t i : order) paint(scene.props[i].marks);
}

void Canvas::PaintShadow(const Item& item) {
    if (item.pose == Pose::Resting) Paint(ContactShadow(item.stamp));
    if (item.pose != Pose::Lying) return;
    Stamp dropped = item.stamp;
    dropped.centre = dropped.centre + kDropOffset;
    const Picture silhouette = _illustrations.Render(dropped, kSilhouettePixelsPerUnit, kStampMargin);
    // With a tint, only the silhouette's alpha matters and its own colours are ignored.
    PaintStamp(dropped, silhouette, kSilhouettePixelsPerUnit, &kShadowColour);
}

void Canvas::Paint(const Shape& shape) {
    SetSource(shape);
    Trace(shape.points);
    // A width of 0 means a filled shape. Filling and stroking both clear the path, which Trace
    // relies on.
    if (shape.lineWidth == 0) return cairo_fill(_context.get());
    cairo_set_line_width(_context.get(), shape.lineWidth);
    cairo_stroke(_context.get());
}

void Canvas::Paint(const Stamp& stamp) {
    // Drawn larger than it shows, so that resampling leaves it as sharp as an item.
    const double pixelsPerUnit = _pixelsPerUnit * 1.4;
    PaintStamp(stamp, _illustrations.Render(stamp, pixelsPerUnit, kStampMargin), pixelsPerUnit, nullptr);
}

void Canvas::Paint(const Picture& picture, Point at) {
    // PaintStamp wants the centre, whereas `at` is the top left corner: 100 pixels at 50 per unit
    // are 2 units, so the centre lies 1 further.
    const Point size = Point{1.0 * picture.width, 1.0 * picture.height} * (1 / _pixelsPerUnit);
    PaintStamp({.centre = at + size * 0.5}, picture, _pixelsPerUnit, nullptr);
}

void Canvas::Paint(const BeginClip& clip) {
    cairo_save(_context.get());
    Trace(clip.points);
    cairo_clip(_context.get());
    // Clipping the finished group once is much quicker than clipping every mark in it.
    cairo_push_group(_context.get());
    // Pushing the group saved the state again, so this lifts the clip only inside the group. It is
    // back in force when EndClip paints the result.
    cairo_reset_clip(_context.get());
}

void Canvas::Paint(const EndClip&) {
    cairo_pop_group_to_source(_context.get());
    cairo_paint(_context.get());
    cairo_restore(_context.get());
}

// Expects an empty path, on which cairo's first line_to acts as a move. The path is left open, so
// an outline to be stroked must repeat its first point.
void Canvas::Trace(const Polygon& points) {
    for (const Point point : points) cairo_line_to(_context.get(), point.x, point.y);
}

void Canvas::SetSource(const Shape& shape) {
    const Colour& colour = shape.colour;
    const Box box = Box::Around(shape.points);
    // A straight level or upright line has a box without area, and scaling a gradient to it would
    // divide by zero, so it gets the plain colour.
    if ((!shape.soft && !shape.lowerColour) || box.Area() == 0) {
        return cairo_set_source_rgba(_context.get(), colour.red, colour.green, colour.blue, colour.alpha);
    }
    cairo_pattern_t* gradient =
        shape.soft ? cairo_pattern_create_radial(0, 0, 0, 0, 0, 1) : cairo_pattern_create_linear(0, -1, 0, 1);
    AddStop(gradient, 0, colour);
    if (shape.soft) AddStop(gradient, 0.55, colour.Faded(0.6));
    AddStop(gradient, 1, shape.soft ? colour.Faded(0) : *shape.lowerColour);
    // A pattern's matrix leads from the drawing to the pattern. For a box 4 wide centred on x 5, x
    // 3 becomes (3 - 5) * 2 / 4 = -1 and x 7 becomes 1, so one unit gradient fits any box and the
    // radial one turns into an ellipse.
    cairo_matrix_t toUnitBox;
    cairo_matrix_init_scale(&toUnitBox, 2 / box.Width(), 2 / box.Height());
    cairo_matrix_translate(&toUnitBox, -box.Centre().x, -box.Centre().y);
    cairo_pattern_set_matrix(gradient, &toUnitBox);
    cairo_set_source(_context.get(), gradient);
    // The context keeps its own reference to the gradient.
    cairo_pattern_destroy(gradient);
}

void Canvas::PaintStamp(const Stamp& stamp, const Picture& picture, double pixelsPerUnit, const Colour* tint) {
    cairo_t* context = _context.get();
    const Surface surface = ToSurface(picture);
    // The transformations take effect from the last to the first: the picture is centred on the
    // origin, scaled to units and mirrored, tilted, then moved into place. Mirroring before
    // tilting keeps the direction of the tilt the same for mirrored stamps.
    cairo_save(context);
    cairo_translate(context, stamp.centre.x, stamp.centre.y);
    cairo_rotate(context, stamp.tilt * kDegree);
    cairo_scale(context, (stamp.mirrored ? -1 : 1) / pixelsPerUnit, 1 / pixelsPerUnit);
    cairo_translate(context, -picture.width / 2.0, -picture.height / 2.0);
    if (tint) {
        cairo_set_source_rgba(context, tint->red, tint->green, tint->blue, tint->alpha);
        cairo_mask_surface(context, surface.get(), 0, 0);
    } else {
        cairo_set_source_surface(context, surface.get(), 0, 0);
        // The filter belongs to the source pattern, so it can only be set once the surface is the
        // source.
        cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
        cairo_paint(context);
    }
    cairo_restore(context);
}

Picture Canvas::ToPicture() const {
    cairo_surface_t* surface = cairo_get_target(_context.get());
    // A cairo context keeps its first error and ignores later drawing, so one check here covers
    // all the painting before it.
    if (const cairo_status_t status = cairo_status(_context.get())) {
        throw std::runtime_error(std::string("cannot paint: ") + cairo_status_to_string(status));
    }
    cairo_surface_flush(surface);
    // The width comes from the stride, as rows of this format have no padding; the pixels can then
    // be copied in one run.
    Picture picture(cairo_image_surface_get_stride(surface) / kBytesPerPixel, cairo_image_surface_get_height(surface));
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    std::transform(pixels, pixels + picture.pixels.size(), picture.pixels.begin(), [](std::uint32_t pixel) {
        // Undoes the multiplication in whole numbers, so a channel may lose a step: 100 at alpha
        // 128 gives 199, where 200 went in.
        return ScaleColour(pixel, [](std::uint32_t value, std::uint32_t alpha) { return value * 255 / alpha; });
    });
    return picture;
}

void Canvas::SavePng(const std::filesystem::path& file) const {
    // Cairo converts to the straight alpha of PNG by itself, so this does not go through
    // ToPicture.
    if (cairo_surface_write_to_png(cairo_get_target(_context.get()), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace Content
