#pragma once

#include <deque>
#include <map>
#include <memory>

#include "engine/core/future.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

struct _cairo_scaled_font;

namespace Engine {

using FontHandle = std::shared_ptr<_cairo_scaled_font>;

/// Glyphs drawn once, at the very size at which they are shown, and kept in a texture so that texts batch.
class GlyphAtlas {
public:
    struct Picture {
        Sprite sprite;
        /// In pixels from the glyph's origin, y up.
        Rect box;
    };

    /// `scale` is pixels per unit of the font's size; `grow` thickens the glyph by that many units on every side. A
    /// picture that it does not hold yet is drawn at once.
    const Picture& Get(const FontHandle& font, unsigned glyph, float scale, float grow);
    /// Has a worker draw the picture, which joins the page at the start of a later frame, unless a Get needs it first.
    void Prepare(const FontHandle& font, unsigned glyph, float scale, float grow);
    /// The pictures that it holds, on its current page.
    std::size_t Count() const { return _pictures.size(); }

private:
    using Key = std::tuple<FontHandle, unsigned, float, float>;
    /// A glyph's coverage, a byte a pixel, with its box as in Picture; no pixels for a glyph that shows nothing.
    struct Drawing {
        Bitmap coverage;
        Rect box;
    };
    struct Placed {
        Picture picture;
        /// Kept for the page that follows, should the glyph be wanted there.
        Drawing drawing;
    };

    /// Touches nothing of the atlas, so that a worker may call it.
    static Drawing Draw(const Key& key);
    const Picture& Place(const Key& key, Drawing drawing);
    void PlaceArrived();
    /// Finds room for a picture, starting over on a fresh page when this one is full.
    Vec2 Allocate(int width, int height);
    void StartPage();

    std::map<Key, Placed> _pictures;
    /// The drawings of the page before. Glyphs that are still shown or soon shown again come back from it, copied to
    /// this page rather than drawn again; the others go with the next page.
    std::map<Key, Drawing> _previous;
    /// Drawings that workers make, placed in the order asked for whenever they finish, so that a run lays its pages out
    /// the same way every time: where a glyph lies decides the last bit of a pixel drawn from it at a smaller size.
    std::deque<std::pair<Key, Future<Drawing>>> _coming;
    std::shared_ptr<Texture> _page;
    /// The page that follows, uploaded in slices once this one is half full: a fresh page made on the spot gives the
    /// device megabytes of clear pixels in the middle of a drawing.
    std::shared_ptr<Texture> _nextPage;
    int _x = 0;
    int _y = 0;
    int _rowHeight = 0;
};

}  // namespace Engine
