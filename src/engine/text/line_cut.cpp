#include "engine/text/line_cut.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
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

// The marks that the shaper pairs, each opening one before its closing one, in order: a closing mark takes the script
// of the opening mark before it, and with it the font, however far back that lies.
constexpr std::pair<gunichar, gunichar> kPairedMarks[] = {
    {0x0028, 0x0029}, {0x003C, 0x003E}, {0x005B, 0x005D}, {0x007B, 0x007D}, {0x00AB, 0x00BB}, {0x2018, 0x2019},
    {0x201C, 0x201D}, {0x2039, 0x203A}, {0x2045, 0x2046}, {0x207D, 0x207E}, {0x208D, 0x208E}, {0x27E6, 0x27E7},
    {0x27E8, 0x27E9}, {0x27EA, 0x27EB}, {0x27EC, 0x27ED}, {0x27EE, 0x27EF}, {0x2983, 0x2984}, {0x2985, 0x2986},
    {0x2987, 0x2988}, {0x2989, 0x298A}, {0x298B, 0x298C}, {0x298D, 0x298E}, {0x298F, 0x2990}, {0x2991, 0x2992},
    {0x2993, 0x2994}, {0x2995, 0x2996}, {0x2997, 0x2998}, {0x29FC, 0x29FD}, {0x2E02, 0x2E03}, {0x2E04, 0x2E05},
    {0x2E09, 0x2E0A}, {0x2E0C, 0x2E0D}, {0x2E1C, 0x2E1D}, {0x2E20, 0x2E21}, {0x2E22, 0x2E23}, {0x2E24, 0x2E25},
    {0x2E26, 0x2E27}, {0x2E28, 0x2E29}, {0x3008, 0x3009}, {0x300A, 0x300B}, {0x300C, 0x300D}, {0x300E, 0x300F},
    {0x3010, 0x3011}, {0x3014, 0x3015}, {0x3016, 0x3017}, {0x3018, 0x3019}, {0x301A, 0x301B}, {0xFE59, 0xFE5A},
    {0xFE5B, 0xFE5C}, {0xFE5D, 0xFE5E}, {0xFF08, 0xFF09}, {0xFF3B, 0xFF3D}, {0xFF5B, 0xFF5D}, {0xFF5F, 0xFF60},
    {0xFF62, 0xFF63},
};

/// The letter that closes the letter where a pair that either the direction rules or the shaper make opens, or none:
/// the direction rules pair an opening punctuation with its mirror, and none that has no mirror.
std::optional<gunichar> Closing(gunichar letter) {
    const auto* const mark = std::ranges::lower_bound(kPairedMarks, letter, {}, &std::pair<gunichar, gunichar>::first);
    if (mark != std::end(kPairedMarks) && mark->first == letter) return mark->second;
    gunichar mirror = 0;
    if (g_unichar_type(letter) == G_UNICODE_OPEN_PUNCTUATION && g_unichar_get_mirror_char(letter, &mirror))
        return mirror;
    return std::nullopt;
}

/// Whether the letter may close a pair: a closing or final punctuation, or a closing mark that the shaper pairs.
bool IsClosing(gunichar letter) {
    const GUnicodeType category = g_unichar_type(letter);
    return category == G_UNICODE_CLOSE_PUNCTUATION || category == G_UNICODE_FINAL_PUNCTUATION ||
           std::ranges::find(kPairedMarks, letter, &std::pair<gunichar, gunichar>::second) != std::end(kPairedMarks);
}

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

std::map<char32_t, std::size_t> LastClosingLetters(std::string_view text) {
    std::map<char32_t, std::size_t> last;
    for (std::size_t at = 0; at < text.size();) {
        const gunichar letter = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
        if (letter >= 0x110000) {
            ++at;
            continue;
        }
        if (IsClosing(letter)) last[letter] = at;
        at += static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(text[at])]);
    }
    return last;
}

std::optional<LineCut> LineStartToCutAt(const std::string& text, const TextStyle& style, float width, std::size_t from,
                                        const std::optional<std::u32string>& closingPast) {
    const std::string plain = RichText::Parse(text, style.richText).plain;
    if (plain.size() <= from + kLeftAfter || from == 0) return std::nullopt;
    const std::size_t last = plain.size() - kLeftAfter;
    // The places where a cut would leave either side's directions, breaks and fonts as in the whole: a letter that
    // lines may break before only at the one space before it, after a letter of its own script, in whose font the
    // shaper then sets the space, and whose direction is the paragraph's, which it then begins too, with no pair open
    // before it that the direction rules or the shaper could close after it. Every opening punctuation with a mirror,
    // and every mark that the shaper pairs, is taken for the opening of a pair; a letter closes only the innermost
    // pair, and not right after a nonspacing mark, which the rules may pass over, so that the pairs taken for open are
    // always at least those that the rules and the shaper hold open. A pair open there may yet close only where a
    // letter that closes it comes after the place.
    struct Place {
        std::size_t at;
        std::vector<gunichar> open;
    };
    std::vector<Place> places;
    // Where each letter that may close a pair comes last.
    std::map<gunichar, std::size_t> closes;
    std::optional<bool> rightToLeft;
    std::vector<gunichar> open;
    bool tooDeep = false;
    bool afterMark = false;
    // The scripts of the two letters before.
    GUnicodeScript scripts[2] = {G_UNICODE_SCRIPT_COMMON, G_UNICODE_SCRIPT_COMMON};
    std::size_t at = 0;
    for (; at < last;) {
        const gunichar letter = g_utf8_get_char_validated(plain.data() + at, static_cast<gssize>(plain.size() - at));
        if (letter >= 0x110000) return std::nullopt;
        const PangoBidiType type = TypeOf(letter);
        if (Unsettled(letter, type)) return std::nullopt;
        const GUnicodeBreakType breaks = g_unichar_break_type(letter);
        const GUnicodeScript script = g_unichar_get_script(letter);
        if (at >= from && plain[at - 1] == ' ' && script == scripts[0] && script != G_UNICODE_SCRIPT_COMMON &&
            script != G_UNICODE_SCRIPT_INHERITED && rightToLeft && (open.empty() || closingPast) && !tooDeep &&
            IsStrong(type) && (type != PANGO_BIDI_TYPE_L) == *rightToLeft &&
            (breaks == G_UNICODE_BREAK_ALPHABETIC || breaks == G_UNICODE_BREAK_HEBREW_LETTER))
            places.push_back({at, open});
        if (!rightToLeft && IsStrong(type)) rightToLeft = type != PANGO_BIDI_TYPE_L;
        if (const std::optional<gunichar> closing = Closing(letter)) {
            tooDeep = tooDeep || open.size() >= kBrackets;
            open.push_back(*closing);
        } else if (!open.empty() && open.back() == letter && !afterMark) {
            open.pop_back();
        }
        if (IsClosing(letter)) closes[letter] = at;
        afterMark = type == PANGO_BIDI_TYPE_NSM;
        scripts[0] = scripts[1];
        scripts[1] = script;
        at += static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(plain[at])]);
    }
    // The letters after the places, which may close a pair.
    for (; at < plain.size() && closingPast;) {
        const gunichar letter = g_utf8_get_char_validated(plain.data() + at, static_cast<gssize>(plain.size() - at));
        if (letter >= 0x110000) return std::nullopt;
        if (IsClosing(letter)) closes[letter] = at;
        at += static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(plain[at])]);
    }
    std::erase_if(places, [&](const Place& place) {
        return std::ranges::any_of(place.open, [&](gunichar closing) {
            const auto found = closes.find(closing);
            return (found != closes.end() && found->second > place.at) ||
                   closingPast->find(closing) != std::u32string::npos;
        });
    });
    if (places.empty()) return std::nullopt;
    // Of those, the first where a line begins.
    const TextLayout layout(text, style, {width, 0});
    const std::vector<std::size_t>& lines = layout.LineStarts();
    for (const auto& [place, open] : places) {
        if (!std::ranges::binary_search(lines, place)) continue;
        LineCut cut{place, place};
        while (cut.before > 0 && plain[cut.before - 1] == ' ') --cut.before;
        return cut;
    }
    return std::nullopt;
}

}  // namespace Engine
