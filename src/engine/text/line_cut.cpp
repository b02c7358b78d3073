#include "engine/text/line_cut.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <pango/pango.h>

#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

namespace Engine {
namespace {

// A cut leaves lines enough of the text after it to show where the line before it ends, as the rest would.
constexpr std::size_t kLeftAfter = 1024;
// The direction rules pair no more brackets than this.
constexpr std::size_t kBrackets = 63;

PangoBidiType TypeOf(gunichar letter) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    return pango_bidi_type_for_unichar(letter);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

bool IsStrong(PangoBidiType type) {
    return type == PANGO_BIDI_TYPE_L || type == PANGO_BIDI_TYPE_R || type == PANGO_BIDI_TYPE_AL;
}

/// Whether no cut can be proven in a paragraph that holds the letter: the levels after an explicit mark or a separator,
/// and the breaks of a dictionary's script, hang on letters far from it.
bool Unsettled(gunichar letter, PangoBidiType type) {
    static constexpr PangoBidiType kFar[] = {
        PANGO_BIDI_TYPE_B,   PANGO_BIDI_TYPE_S,   PANGO_BIDI_TYPE_LRE, PANGO_BIDI_TYPE_LRO,
        PANGO_BIDI_TYPE_RLE, PANGO_BIDI_TYPE_RLO, PANGO_BIDI_TYPE_PDF, PANGO_BIDI_TYPE_LRI,
        PANGO_BIDI_TYPE_RLI, PANGO_BIDI_TYPE_FSI, PANGO_BIDI_TYPE_PDI,
    };
    return std::ranges::find(kFar, type) != std::end(kFar) || letter < 0x20 ||
           g_unichar_break_type(letter) == G_UNICODE_BREAK_COMPLEX_CONTEXT;
}

}  // namespace

std::optional<LineCut> LineStartToCutAt(const std::string& text, const TextStyle& style, float width,
                                        std::size_t from) {
    const std::string plain = RichText::Parse(text, style.richText).plain;
    if (plain.size() <= from + kLeftAfter || from == 0) return std::nullopt;
    const std::size_t last = plain.size() - kLeftAfter;
    // The places where a cut would leave either side's directions and breaks as in the whole: a letter that lines may
    // break before only at the space before it, and whose direction is the paragraph's, which it then begins too, with
    // no bracket open before it that the direction rules could pair with one after it. Every opening punctuation is
    // taken for a bracket, closed only by its own mirror, and not right after a nonspacing mark, which the rules may
    // pass over.
    std::vector<std::size_t> places;
    std::optional<bool> rightToLeft;
    std::vector<gunichar> open;
    bool tooDeep = false;
    bool afterMark = false;
    for (std::size_t at = 0; at < last;) {
        const gunichar letter = g_utf8_get_char_validated(plain.data() + at, static_cast<gssize>(plain.size() - at));
        if (letter >= 0x110000) return std::nullopt;
        const PangoBidiType type = TypeOf(letter);
        if (Unsettled(letter, type)) return std::nullopt;
        const GUnicodeBreakType breaks = g_unichar_break_type(letter);
        if (at >= from && plain[at - 1] == ' ' && rightToLeft && open.empty() && !tooDeep && IsStrong(type) &&
            (type != PANGO_BIDI_TYPE_L) == *rightToLeft &&
            (breaks == G_UNICODE_BREAK_ALPHABETIC || breaks == G_UNICODE_BREAK_HEBREW_LETTER))
            places.push_back(at);
        if (!rightToLeft && IsStrong(type)) rightToLeft = type != PANGO_BIDI_TYPE_L;
        const GUnicodeType category = g_unichar_type(letter);
        if (category == G_UNICODE_OPEN_PUNCTUATION) {
            gunichar mirror = 0;
            if (!g_unichar_get_mirror_char(letter, &mirror)) mirror = 0;
            tooDeep = tooDeep || open.size() >= kBrackets;
            open.push_back(mirror);
        } else if (category == G_UNICODE_CLOSE_PUNCTUATION && !afterMark) {
            for (std::size_t i = open.size(); i-- > 0;) {
                if (open[i] != letter) continue;
                open.resize(i);
                break;
            }
        }
        afterMark = type == PANGO_BIDI_TYPE_NSM;
        at += static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(plain[at])]);
    }
    if (places.empty()) return std::nullopt;
    // Of those, the first where a line begins.
    const TextLayout layout(text, style, {width, 0});
    const std::vector<std::size_t>& lines = layout.LineStarts();
    for (const std::size_t place : places) {
        if (!std::ranges::binary_search(lines, place)) continue;
        LineCut cut{place, place};
        while (cut.before > 0 && plain[cut.before - 1] == ' ') --cut.before;
        return cut;
    }
    return std::nullopt;
}

}  // namespace Engine
