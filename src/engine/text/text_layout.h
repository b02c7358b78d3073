#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/glyph_atlas.h"
#include "engine/text/text_style.h"

namespace Engine {

class DrawList;

/// A text shaped and broken into lines. Its coordinates start at the top left of its box, with y up.
class TextLayout {
public:
    /// A side of the box that is 0 or less does not limit the text. Workers may lay out a text that LaysOutAnywhere.
    TextLayout(std::string text, TextStyle style, Vec2 box);

    /// Makes the fonts ready for every thread. The application does it at its opening, on the main thread.
    static void LoadFonts();
    /// Looks up, for the calling thread, the fonts that the style sets a text in at that size. The first text laid out
    /// at a size otherwise does, which takes milliseconds, whatever its length.
    static void LoadFonts(const TextStyle& style, float size);
    /// How many sizes of a family and weight have been looked up ahead of use, over both threads' shapers.
    static std::size_t SizesLoaded();
    /// Whether a worker may lay the text out: the pictures that a text shows are looked up on the main thread.
    static bool LaysOutAnywhere(const std::string& text, const TextStyle& style);

    /// For tests only: while one stands, a long text is laid out at once rather than in blocks of paragraphs, a long
    /// line that does not wrap is laid out whole, and the middle of a long run of tabs whose end may show is handed to
    /// the shaper, as the reference that its blocks, its beginning and its runs must look like. What the shaper is
    /// handed otherwise, and the sizes tried, stay as they are.
    class AtOnceForTests {
    public:
        AtOnceForTests();
        ~AtOnceForTests();
        AtOnceForTests(const AtOnceForTests&) = delete;
        AtOnceForTests& operator=(const AtOnceForTests&) = delete;

    private:
        std::size_t _blockBytes;
    };

    bool IsFor(const std::string& text, const TextStyle& style, Vec2 box) const;
    Vec2 Size() const { return _size; }
    bool Overflows() const { return _overflows; }
    int MissingGlyphs() const { return _missingGlyphs; }
    /// How many bytes of the text the shaper laid out, over every size that it tried. A text longer than its box can
    /// show costs what the box shows: the rest is never shaped, and is not among the carets.
    std::size_t ShapedBytes() const { return _shapedBytes; }
    /// The most bytes that the shaper held in one layout. Its cost for a paragraph grows with all the text before it in
    /// the same layout, so a long text is laid out in blocks of whole paragraphs.
    std::size_t ShapedAtOnce() const { return _shapedAtOnce; }
    /// How many bytes of the text were read for their directions and line breaks. A text cut off below its box reads
    /// about what the box shows; of a paragraph with first-strong isolates in what it reads, each of which may take its
    /// direction from a letter anywhere after it, the letters' types are besides looked up once, to the paragraph's
    /// end.
    std::size_t AnalysedBytes() const { return _analysedBytes; }
    /// How many steps the shaper took to find the stops of the tabs that it laid out: on a line that it sets without a
    /// width to keep count by, or cuts off with "…", each tab costs the bytes before it on the line, over every size
    /// that it tried.
    std::size_t TabSteps() const { return _tabSteps; }
    /// Where a caret stands before that byte of the text, halfway up its line, and the way back.
    Vec2 CaretAt(std::size_t offset) const;
    std::size_t OffsetNear(Vec2 point) const;
    std::optional<std::string> LinkAt(Vec2 point) const;
    /// The byte of the text without tags that each line that shows begins at, from the top.
    const std::vector<std::size_t>& LineStarts() const { return _lineStarts; }

    void Draw(DrawList& list, Vec2 topLeft, Color color) const;
    /// Has workers draw the glyphs for the atlas ahead of the first frame that shows them at that scale, as `Draw`
    /// would for a list with those pixels per canvas unit (0 off a canvas) and per unit of the text.
    void Prepare(float pixelsPerCanvasUnit, float pixelsPerUnit) const;

private:
    class Typesetter;

    struct Glyph {
        FontHandle font;
        unsigned index;
        Vec2 origin;
        std::optional<Color> color;
    };
    /// An inline sprite, or without a sprite an underline.
    struct Shape {
        Rect box;
        Sprite sprite;
        std::optional<Color> color;
    };

    /// How much the glyphs thicken, in units, for the text itself and for its outline and shadow.
    float Body() const;
    float Outlined() const;
    void DrawGlyphs(DrawList& list, Vec2 topLeft, float grow, Color color, bool ownColors) const;

    std::string _text;
    TextStyle _style;
    Vec2 _box;
    std::vector<Glyph> _glyphs;
    std::vector<Shape> _shapes;
    /// Each box holds its span's target, shared rather than copied.
    std::vector<std::pair<Rect, std::shared_ptr<const std::string>>> _links;
    /// Byte offsets with their carets. Never empty.
    std::vector<std::pair<std::size_t, Vec2>> _carets;
    std::vector<std::size_t> _lineStarts;
    Vec2 _size{0};
    /// How far the text had to shrink; outlines and shadows shrink with it.
    float _shrink = 1;
    bool _overflows = false;
    int _missingGlyphs = 0;
    std::size_t _shapedBytes = 0;
    std::size_t _shapedAtOnce = 0;
    std::size_t _analysedBytes = 0;
    std::size_t _tabSteps = 0;
};

}  // namespace Engine
