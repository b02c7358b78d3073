#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/text/text_style.h"
#include "engine/time/sequence.h"
#include "engine/ui/image.h"

namespace Engine {

class TextLayout;

/// Text in its object's rectangle. Just assign the fields: it is set anew when they change. Any script works, and
/// right-to-left text is given in its logical order.
class Label : public Graphic {
public:
    std::string text;
    TextStyle style;

    /// The target of the <link> under a screen point.
    std::optional<std::string> LinkAt(Vec2 screenPoint);
    /// Whether the text is larger than the rectangle, even after shrinking.
    bool Overflows();
    /// Between a byte offset into a text without tags and the local point of the caret before it.
    Vec2 CaretAt(std::size_t offset);
    std::size_t OffsetNear(Vec2 localPoint);

    /// A width of 0 or less means as wide as it likes.
    Vec2 PreferredSize(float width) override;
    void Draw(DrawList& list, const Rect& rect) override;
    /// Lays the text out for its rectangle and has workers draw its glyphs for the scale at which its canvas shows it
    /// at rest, so that the frame that first shows it does not have to.
    void Prepare();
    /// Lays out `shown`, a text that it is about to be given, and has its glyphs drawn for the scale at which its
    /// canvas shows it now times `scaled`, for a text that will show while its object grows or shrinks. The layout is
    /// kept for the calls that follow and for the text once given.
    void Prepare(const std::string& shown, float scaled);
    /// As Prepare, with the text laid out on a worker where it may be: the first text in a size looks its fonts up,
    /// which takes milliseconds. A text or rectangle changed meanwhile is laid out anew when it is shown.
    Sequence PrepareOnWorker();
    /// How many times it has laid a text out on the thread that runs it.
    std::size_t Layouts() const { return _layouts; }

private:
    bool Holds(const TextLayout& layout, const std::string& laid, Vec2 box) const;
    const TextLayout& LayoutFor(Vec2 box, std::shared_ptr<const TextLayout>& cache) const;
    const TextLayout& LayoutFor(const std::string& laid, Vec2 box, std::shared_ptr<const TextLayout>& cache) const;
    Vec2 TopLeft(const Rect& rect);
    /// Pixels per unit of its canvas and of its text, at which its canvas shows it now; none where it shows nothing.
    std::optional<std::pair<float, float>> PixelsPerUnit() const;

    std::shared_ptr<const TextLayout> _shown;
    std::shared_ptr<const TextLayout> _natural;
    std::shared_ptr<const TextLayout> _wrapped;
    /// The last text prepared ahead of being given, laid out once for every scale and for the frame that shows it.
    std::shared_ptr<const TextLayout> _coming;
    mutable std::size_t _layouts = 0;
};

}  // namespace Engine
