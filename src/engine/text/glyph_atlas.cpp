/*
 * Draws glyphs with cairo as coverage bitmaps and packs them in rows on a texture page. Get draws
 * a missing glyph at once and Prepare has a worker draw it; both end in Place, which finds room,
 * writes the pixels and stores the picture. A full page gives way to a new one, and its drawings
 * are kept for one page more. Nothing is locked, so only Draw may run on a worker. A reference
 * from Get is good only until a new page starts, which a later Get or an arriving drawing may
 * cause.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>

#include <cairo.h>

#include "engine/core/workers.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr int kPageWidth = 2048;
constexpr int kPageHeight = 1024;

/// A byte a pixel, as the page keeps it.
Bitmap Coverage(cairo_surface_t* surface) {
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    Bitmap bitmap{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    const unsigned char* row = cairo_image_surface_get_data(surface);
    bitmap.pixels.reserve(std::size_t(bitmap.width) * bitmap.height);
    // Cairo pads its rows to four bytes: a glyph 13 pixels wide has a stride of 16, and the last 3
    // bytes are left out.
    for (int y = 0; y < bitmap.height; ++y, row += cairo_image_surface_get_stride(surface))
        bitmap.pixels.insert(bitmap.pixels.end(), row, row + bitmap.width);
    return bitmap;
}

}  // namespace

const GlyphAtlas::Picture& GlyphAtlas::Get(const FontHandle& font, unsigned glyph, float scale, float grow) {
    const Key key(font, glyph, scale, grow);
    if (const auto found = _pictures.find(key); found != _pictures.end()) return found->second.picture;
    // Taken out of `_previous` before Place, which may start a page and clear that map.
    if (auto kept = _previous.extract(key)) return Place(key, std::move(kept.mapped()));
    return Place(key, Draw(key));
}

void GlyphAtlas::Prepare(const FontHandle& font, unsigned glyph, float scale, float grow) {
    const Key key(font, glyph, scale, grow);
    if (_pictures.contains(key)) return;
    if (auto kept = _previous.extract(key)) {
        Place(key, std::move(kept.mapped()));
        return;
    }
    if (std::ranges::find(_coming, key, &decltype(_coming)::value_type::first) != _coming.end()) return;
    // The copied key shares the font, which keeps it alive while the worker draws.
    const Future<Drawing> drawing = RunOnWorker([key] { return Draw(key); });
    _coming.emplace_back(key, drawing);
    drawing.Then([this](const Future<Drawing>&) { PlaceArrived(); });
}

void GlyphAtlas::PlaceArrived() {
    // If the second drawing asked for is done first, it waits here, and both are placed when the
    // first is done. A failed one is dropped, so the glyph can be asked for again.
    for (; !_coming.empty() && _coming.front().second.IsDone(); _coming.pop_front()) {
        const auto& [key, drawing] = _coming.front();
        // A Get that came first has placed it already.
        if (!drawing.HasFailed() && !_pictures.contains(key)) Place(key, std::move(drawing.Get()));
    }
}

GlyphAtlas::Drawing GlyphAtlas::Draw(const Key& key) {
    const auto& [font, glyph, scale, grow] = key;
    const cairo_glyph_t outline{glyph, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font.get(), &outline, 1, &extents);
    // The margin keeps a clear pixel between neighbours in the texture.
    const double margin = grow * scale + 2;
    const int left = FloorToInt(extents.x_bearing * scale - margin);
    const int top = FloorToInt(extents.y_bearing * scale - margin);
    const int width = CeilToInt((extents.x_bearing + extents.width) * scale + margin) - left;
    const int height = CeilToInt((extents.y_bearing + extents.height) * scale + margin) - top;
    // An empty drawing is still stored by Place, so the glyph is not tried at every Get. The size
    // check also assures Allocate that a picture fits on a fresh page.
    if (extents.width <= 0 || width > kPageWidth || height > kPageHeight) return {};

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* pen = cairo_create(surface);
    // Set before the scale, so that the shift is in whole pixels.
    cairo_translate(pen, -left, -top);
    cairo_scale(pen, scale, scale);
    cairo_set_scaled_font(pen, font.get());
    cairo_glyph_path(pen, &outline, 1);
    if (grow > 0) {
        cairo_fill_preserve(pen);
        cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
        // A stroke lies half inside the outline, so twice the width thickens the glyph by `grow`
        // outside it.
        cairo_set_line_width(pen, 2 * grow);
        cairo_stroke(pen);
    } else {
        // A stroke of no width draws nothing.
        cairo_fill(pen);
    }
    cairo_destroy(pen);
    // Cairo's y runs down and the box's up: a top of -12 and a height of 20 become -8 to 12.
    Drawing drawing{Coverage(surface), {{left, -top - height}, {left + width, -top}}};
    cairo_surface_destroy(surface);
    return drawing;
}

const GlyphAtlas::Picture& GlyphAtlas::Place(const Key& key, Drawing drawing) {
    Picture picture;
    if (const Bitmap& pixels = drawing.coverage; pixels.width > 0) {
        const Vec2 corner = Allocate(pixels.width, pixels.height);
        _page->Write(ToInt(corner.x), ToInt(corner.y), pixels);
        picture = {{_page, {corner, corner + Vec2(pixels.width, pixels.height)}}, drawing.box};
    }
    // Placing it may have started a new page, which empties the map.
    return _pictures.insert_or_assign(key, Placed{std::move(picture), std::move(drawing)}).first->second.picture;
}

Vec2 GlyphAtlas::Allocate(int width, int height) {
    // At x 2000 a glyph 60 wide would end at 2060, past 2048, so it opens a new row below the
    // tallest glyph of this one.
    if (_x + width > kPageWidth) {
        _x = 0;
        _y += std::exchange(_rowHeight, 0);
    }
    if (!_page || _y + height > kPageHeight) StartPage();
    _rowHeight = std::max(_rowHeight, height);
    if (!_nextPage && _y + _rowHeight > kPageHeight / 2) {
        _nextPage = Texture::CreateBlank(kPageWidth, kPageHeight, true);
        _nextPage->Preload();
    }
    return {std::exchange(_x, _x + width), _y};
}

void GlyphAtlas::StartPage() {
    _previous.clear();
    for (auto& [key, placed] : _pictures) _previous.emplace(key, std::move(placed.drawing));
    _pictures.clear();
    // The move leaves `_nextPage` null, which lets Allocate prepare another once this page is half
    // full.
    _page = _nextPage ? std::move(_nextPage) : Texture::CreateBlank(kPageWidth, kPageHeight, true);
    _x = _y = _rowHeight = 0;
}

}  // namespace Engine
