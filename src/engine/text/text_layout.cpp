#include "engine/text/text_layout.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <set>
#include <tuple>
#include <utility>

#include <pango/pangocairo.h>

#include "engine/core/static.h"
#include "engine/core/strings.h"
#include "engine/core/workers.h"
#include "engine/render/draw_list.h"
#include "engine/text/rich_text.h"

namespace Engine {
namespace {

// Named, so that the choice does not depend on what else the machine has installed.
constexpr const char* kFallbackFamilies = ", Noto Sans, Noto Sans Arabic UI, Noto Sans CJK JP, Noto Sans Symbols2";
// One line height for all scripts; their fonts' own differ by half.
constexpr float kLineHeight = 1.25f;
constexpr float kShrinkStep = 0.94f;
constexpr float kFitTolerance = 0.5f;
// Of a text too long to show whole, the shaper first tries this many bytes for each line that the box can hold, and
// then as many more as the lines that it got suggest, with a quarter to spare.
constexpr std::size_t kBytesTriedPerLine = 32;
constexpr std::size_t kTriedMore = 5;
constexpr std::size_t kTriedPart = 4;
// How many times a line that takes the height of words it does not hold may move the shape that stands for them.
constexpr int kShapeMoves = 4;
// Of a long line that does not wrap, cut off with "…", the shaper first tries this many bytes for each font size that
// the box is wide, and then twice as many each time, as far as the bytes that it measures at any size.
constexpr std::size_t kBytesTriedPerEm = 8;
// Of a long line that does not wrap, tried for a width too wide to measure, each beginning tried is at least half as
// long again as the one before, and as long as that one suggests with a tenth to spare.
constexpr std::size_t kGrowthPart = 2;
constexpr double kSpareWidth = 1.1;
// A beginning tried to tell a line too wide to measure, which the one before suggests far longer, is neared by
// beginnings each at most so many times as long as the last.
constexpr std::size_t kNearingGrowth = 4;
// Only a beginning with joiners that suggests one this many times as long is neared so, where the joiners stand in no
// more than this part of what it suggests.
constexpr std::size_t kFarPastTheTabs = 32;
constexpr std::size_t kJoinersPart = 4;
// One on the way that suggests a beginning longer than this part of the one neared is followed by that one at once.
constexpr double kStillFar = 2;
// A beginning that widens its line by less than this, against the one before, is not followed by a longer one.
constexpr double kWorthWidening = 1.1;
// Shaping looks at a few letters on either side of what it sets.
constexpr int kShapingContext = 8;
// How many letters back from the end of a long cluster's letters that show nothing the end of what the shaper may leave
// out of them is sought.
constexpr int kGapEndsSought = 64;
// How often the lines that show of a text cut off below its box are proven again before the whole text is set.
constexpr int kProofRounds = 8;
// A long text is laid out in blocks of whole paragraphs of about this many bytes: the shaper's cost for a paragraph
// grows with all the text before it in the same layout.
constexpr std::size_t kBlockBytes = 4096;
// At most this many tabs of runs past the side of the box are laid out for the width of their centred lines.
constexpr std::size_t kRunsHeld = 4 * kBlockBytes;
// The size of the blocks that a long text is laid out in; tests make it boundless to compare blocks with one layout.
std::atomic<std::size_t> blockBytes = kBlockBytes;
// A line of fewer bytes than this, and than the reach below, cannot be wider than the shaper's fixed-point units reach.
constexpr std::size_t kWidthAtRisk = 16384;
// No glyph or picture is wider than this, relative to its font size, for each byte of its letters: the widest, a word
// set as one glyph of three bytes, takes eight ems.
constexpr double kWidestPerByte = 4;
// A line this wide, in the shaper's units, is laid out again in runs of at most the bytes above, which it measures.
constexpr std::int64_t kWidthMeasured = std::int64_t{1} << 30;
// No screen shows more of a line than this many units: a canvas is a few thousand units wide, and a text drawn at less
// than a sixteenth of its canvas's scale is too small to read.
constexpr float kWidestShown = 65536;
// In a box of no width, the piece that shows of a line too wide to measure is lengthened to at most this many bytes to
// reach past any screen.
constexpr std::size_t kLongestPieceShown = 8 * kWidthAtRisk;
// A letter with all its marks is far shorter.
constexpr std::size_t kClusterReach = 256;
// Latin letters from here on, past the blocks of accents (phonetics, the extended blocks, the letters set full width),
// are often taken from other fonts than the rest of the alphabet.
constexpr gunichar kLatinOfOtherFonts = 0x250;
// A long line of more different letters than this, and than one for each so many of its bytes, is not judged letter by
// letter for the font of each. Asking the shaper for a letter's font costs about what shaping 50 bytes does, so the
// letters of a line are asked for at no more than what shaping it once costs, where the sizes tried shape it whole at
// least once when it is not judged.
constexpr std::size_t kLettersAskedFor = 512;
constexpr std::size_t kBytesForALetterAsked = 64;
// The most bytes that a stretch of letters past a line's "…" repeats, where the shaper may be handed fewer repeats.
constexpr std::size_t kLongestRepeat = 64;
// A stretch of letters that no line can break inside, set alone, is wider than the box once it is wider by this many
// letters' widths for each end of each piece in which it is set, where its letters join or kern with their neighbours.
constexpr float kEdgeLetters = 2;
// Such a stretch is set from a beginning of this many bytes.
constexpr std::size_t kFirstPiece = 64;
// How many times what the shaper measures in a line the lines of tabs beside a long line may hold together.
constexpr std::size_t kLinesOfTabsHeld = 4;
// A text set at the least size this much wider or taller than its box is so at every size, whatever its spans,
// pictures and fonts.
constexpr float kCertainlyOver = 1.25f;
// A whole paragraph set alone is as wide as among the text's other lines, to within a few letters where it ends; one of
// no direction of its own that follows another takes that one's direction there, which changes its width by far less
// than the second part.
constexpr double kWholeOver = 1 + 1.0 / 1024;
constexpr double kWholeOverWithoutADirection = 1 + 1.0 / 32;
// The shaper rounds each glyph's advance, and each line's height, to its units: by no more than this many for each, at
// each size, with the kerning and the space between letters.
constexpr double kRoundingPerPiece = 2;
// A block cut off at the box's bottom is laid out on its own while this many of the taller of its first line and the
// line before it fit below its top.
constexpr int kLinesAhead = 3;
// Of the places where a line may break inside a cluster, so many rows in a block are kept from breaking, and more
// while the shaper's cost for them stays within what reading so many bytes costs it: for each paragraph of the block
// it finds each row's ends a letter at a time from the paragraph's start, and it copies each row for each line of the
// paragraph that holds it, which costs about as much as reading a kilobyte. A block with more keeps none.
constexpr std::size_t kClustersHeldTogether = 64;
constexpr std::size_t kClusterBytesRead = std::size_t{1} << 23;
constexpr std::size_t kBytesReadForACopy = 1024;
// A line of a paragraph, for that count, holds this many bytes.
constexpr std::size_t kBytesALine = 8;
// Ends a line inside its paragraph, and the tab stops of the next are spaced from its start.
constexpr std::string_view kLineSeparator = "\u2028";
// Ends a paragraph, as a line feed does.
constexpr std::string_view kParagraphSeparator = "\u2029";
constexpr std::string_view kWordJoiner = "\u2060";
constexpr gunichar kZeroWidthSpace = 0x200B;
// A run of fewer tabs costs the shaper little, and is handed to it as it is.
constexpr std::size_t kTabsInALongRun = 256;
// Of a centred line that vertical tabs, form feeds or U+0085 join, whose long runs leave it too wide, the runs of this
// many tabs or more are written about its middle too (see `CentredJoinedStretches`).
constexpr std::size_t kTabsInAShortRunWritten = 8;
/// The runs written from which a centred line that vertical tabs, form feeds or U+0085 join leaves out whole stretches
/// of itself far from its middle (see `WholeStretchesAwayFromTheMiddle`).
constexpr std::size_t kRunsLeftOutWhole = 150;
// A long line that the shaper must line up in both directions is measured in pieces of about this many bytes.
constexpr std::size_t kPieceBytes = 1024;
// A line whose tabs cost the shaper more steps than this for each of its bytes is laid out as wide as it is measured,
// which costs it a layout more.
constexpr std::size_t kTabStepsALineBears = 1024;
// Each end of a run of tabs too wide to measure, kept whole, reaches at least this part of what the shaper measures.
constexpr double kFarPart = 16;
// A centred run written about its middle beside wider lines of words keeps so many tabs at each end: the first, which
// advances to the stop past the letters before it, and the last, which ends it on a stop.
constexpr std::size_t kTabsAtACentredEnd = 2;
// Relative to the font size.
constexpr float kSpriteSize = 1.1f;
constexpr float kSpriteAscent = 0.9f;
constexpr float kUnderlineDrop = 0.12f;
constexpr float kUnderlineThickness = 0.06f;
// What is laid out to look a style's fonts up at a size ahead of use.
constexpr const char* kFontSample = "Ag";
// The font that the shaper sets the Latin letters in for a font that lacks them.
constexpr const char* kLatinFallback = "Noto Sans";

int ToPango(float units) { return RoundToInt(units * PANGO_SCALE); }
float FromPango(std::int64_t units) { return static_cast<float>(units) / PANGO_SCALE; }
/// Of a rectangle set that far below the top, in the shaper's units. The sides of a line, or of lines below each
/// other, that pass the shaper's fixed-point range are added up past it.
Rect FromPango(const PangoRectangle& r, std::int64_t down = 0) {
    return {{FromPango(r.x), -FromPango(down + r.y + r.height)},
            {FromPango(std::int64_t{r.x} + r.width), -FromPango(down + r.y)}};
}

/// Sets text without hinting, so that a layout holds at every screen size.
PangoContext* NewContext(PangoFontMap* fonts) {
    PangoContext* context = pango_font_map_create_context(fonts);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, false);
    // Named, the language that texts are set in is also the one that the font for a layout's height is looked up in,
    // as for a text cut off at its box's bottom: unnamed, the shaper matched the fallback families again at each size,
    // in its first such layout, and waited for the match.
    pango_context_set_language(context, pango_language_get_default());
    return context;
}

/// A layout sets a paragraph without a strong letter in the direction of the paragraph before it, and those before its
/// first strong letter in that letter's direction; where it holds none, in its context's. A text whose first strong
/// letter is right to left is laid out from the second context, so that a part of it that holds no strong letter is
/// set as it is in the whole text; so is a block of a long text that begins with paragraphs without a strong letter
/// after one whose direction is right to left. A context sets a line whose direction is not its own at the other side
/// from the alignment that it is given, so the second one is given the text's alignment mirrored.
///
/// An emoji that no font holds is set in the font that the shaper chose for it the first time that it set it at that
/// size and weight, of whichever family that was: so texts that hold emoji are set from a font map of their family
/// alone (`Apart`), made the first time that such a text is laid out and kept. Spans change the weight and the size,
/// never the family, so a span of another weight is set as a text of that weight is.
///
/// The shaper measures a font the first time that it sets a run in it, by setting a sample of Latin letters and the
/// digits in that font alone; where the font lacks them, it sets them in the Latin fallback, and a font first measured
/// within another's measure keeps letter and digit widths of 0, in that font map at that size. A line that the shaper
/// breaks inside a run looks closely only at the breaks within three such widths of the box's side, and takes the
/// others from each letter's share of its run: so a text broke otherwise, and past the box's side, after a text in a
/// font without Latin letters at its size and weight than alone, and so did one whose own first run was in such a font.
/// The face of the fallback so measured is the one that it sets for the weight and slant asked of the font measured. So
/// the Latin fallback is measured on its own at each size, weight and slant before anything is set in them
/// (`Measure`), and kept, so that the shaper never measures it again. Measuring it costs a match of the fallback's
/// family at each new size, so it is left out while a text is set that can reach no font without Latin letters
/// (`SetsOnlyLatin`).
struct Shaper {
    explicit Shaper(PangoFontMap* fonts)
        : context(NewContext(fonts)), rightToLeft(NewContext(fonts)), leftToRight(NewContext(fonts)) {
        pango_context_set_base_dir(rightToLeft, PANGO_DIRECTION_RTL);
        pango_context_set_base_dir(leftToRight, PANGO_DIRECTION_LTR);
    }

    /// Measures the Latin fallback as the font is asked for, the first time that it is.
    void Measure(int size, PangoWeight weight, PangoStyle slant) const {
        if (onlyLatin || !measured.emplace(size, weight, slant).second) return;
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, kLatinFallback);
        pango_font_description_set_absolute_size(font, size);
        pango_font_description_set_weight(font, weight);
        pango_font_description_set_style(font, slant);
        if (PangoFont* face = pango_context_load_font(context, font)) {
            pango_font_metrics_unref(pango_font_get_metrics(face, pango_context_get_language(context)));
            kept.push_back(face);
        }
        pango_font_description_free(font);
    }
    void Measure(const PangoFontDescription* font) const {
        Measure(pango_font_description_get_size(font), pango_font_description_get_weight(font),
                pango_font_description_get_style(font));
    }

    /// The shaper that sets texts of the style's family that hold emoji.
    const Shaper& Apart(const TextStyle& style) {
        std::unique_ptr<Shaper>& shaper = apart[style.family];
        if (!shaper) shaper = std::make_unique<Shaper>(pango_cairo_font_map_new());
        return *shaper;
    }

    PangoContext* context;
    PangoContext* rightToLeft;
    /// Left to right whatever the letters: the first context's direction is only where a layout finds no strong
    /// letter, so a layout that is not to take its direction from its letters is made from this one.
    PangoContext* leftToRight;
    /// The families, weights and sizes that were looked up ahead of use.
    std::set<std::tuple<std::string, FontWeight, int>> loaded;
    std::map<std::string, std::unique_ptr<Shaper>> apart;
    /// The sizes, weights and slants measured, and the fonts that were, which are never let go.
    mutable std::set<std::tuple<int, PangoWeight, PangoStyle>> measured;
    mutable std::vector<PangoFont*> kept;
    /// Whether the text being set can reach no font without Latin letters, so that nothing is measured ahead.
    mutable bool onlyLatin = false;
    /// The first font of each family and weight where it holds every printable ASCII letter and the measuring sample,
    /// else none; kept.
    mutable std::map<std::pair<std::string, FontWeight>, PangoFont*> latin;
};

/// Pango's font maps serve one thread at a time: the main thread has one, and the workers take turns at another. Both
/// are made once, at the start, and never let go. Made within the first text's layout, they took the font library's
/// locks under whatever lock that layout ran under; let go at shutdown, they released on the main thread locks that the
/// library's own threads had taken. The font maps of the families whose texts hold emoji (`Shaper::Apart`) are made
/// after the font library is ready, by the thread whose turn it is, and kept too.
struct Shapers {
    Shaper main{pango_cairo_font_map_new()};
    std::mutex turn;
    Shaper workers{pango_cairo_font_map_new()};
    /// How many sizes either of them looked up ahead of use.
    std::atomic<std::size_t> sizesLoaded{0};
};

Shapers& TheShapers() {
    static Shapers* const shapers = new Shapers();
    return *shapers;
}

/// The font that the style sets its text in at that size, with the fallbacks for what it lacks, measured ahead of
/// anything set in it (see `Shaper`). Free it.
PangoFontDescription* FontOf(const Shaper& shaper, const TextStyle& style, float size) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, (style.family + kFallbackFamilies).c_str());
    pango_font_description_set_weight(font, static_cast<PangoWeight>(style.weight));
    pango_font_description_set_absolute_size(font, ToPango(size));
    shaper.Measure(font);
    return font;
}

/// The font that the shaper takes each letter from, in a span's font, as it takes it in a text: a letter with a script
/// of its own takes that script, and so the language that the shaper looks fonts up for, wherever it stands, and the
/// first of those fonts that holds it. The shaper is asked for each letter alone, which it itemizes without shaping.
class FontsOfLetters {
public:
    FontsOfLetters(const Shaper& shaper, const TextStyle& style, const RichText::Span& span)
        : _context(shaper.context), _font(FontOf(shaper, style, span.size.value_or(style.size))) {
        if (span.bold) pango_font_description_set_weight(_font, PANGO_WEIGHT_BOLD);
        if (span.italic) pango_font_description_set_style(_font, PANGO_STYLE_ITALIC);
        shaper.Measure(_font);
    }
    ~FontsOfLetters() {
        for (const auto& [letter, font] : _fonts)
            if (font) g_object_unref(font);
        pango_font_description_free(_font);
    }
    FontsOfLetters(const FontsOfLetters&) = delete;
    FontsOfLetters& operator=(const FontsOfLetters&) = delete;

    /// The font of a letter with a script of its own; none where no font holds it.
    PangoFont* Of(gunichar letter) {
        const auto [at, made] = _fonts.try_emplace(letter, nullptr);
        if (!made) return at->second;
        std::array<char, 8> written{};
        const int length = g_unichar_to_utf8(letter, written.data());
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_font_desc_new(_font));
        GList* items = pango_itemize(_context, written.data(), 0, length, attributes, nullptr);
        pango_attr_list_unref(attributes);
        if (items) {
            PangoFont* font = static_cast<PangoItem*>(items->data)->analysis.font;
            if (!items->next && font && pango_font_has_char(font, letter)) at->second = PANGO_FONT(g_object_ref(font));
        }
        g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
        return at->second;
    }

private:
    PangoContext* _context;
    PangoFontDescription* _font;
    /// Each held, so that no other font takes its place while they are compared.
    std::map<gunichar, PangoFont*> _fonts;
};

/// Whether the text can reach no font without Latin letters: Latin letters and punctuation without spans or "…", each
/// held by the style's first font, which holds every printable ASCII letter and the shaper's measuring sample too: so
/// the text is set in that font alone, which measures itself alone. Past a few thousand letters that are not ASCII the
/// fallback is measured instead of looking each one up.
bool SetsOnlyLatin(const Shaper& shaper, std::string_view text, const TextStyle& style) {
    constexpr std::size_t kLookedUp = 4096;
    if (style.ellipsis || (style.richText && text.find('<') != std::string_view::npos)) return false;
    const auto [at, made] = shaper.latin.try_emplace({style.family, style.weight}, nullptr);
    if (made) {
        const bool onlyLatin = std::exchange(shaper.onlyLatin, true);
        PangoFontDescription* description = FontOf(shaper, style, style.size);
        shaper.onlyLatin = onlyLatin;
        PangoFont* font = pango_context_load_font(shaper.context, description);
        pango_font_description_free(description);
        std::string sample = pango_language_get_sample_string(pango_context_get_language(shaper.context));
        for (char c = 0x20; c < 0x7F; ++c) sample += c;
        bool holds = font != nullptr;
        for (const char* c = sample.c_str(); *c && holds; c = g_utf8_next_char(c))
            holds = pango_font_has_char(font, g_utf8_get_char(c));
        if (holds)
            at->second = font;
        else if (font)
            g_object_unref(font);
    }
    if (!at->second) return false;
    std::size_t lookedUp = 0;
    for (std::size_t from = 0; from < text.size();) {
        const auto byte = static_cast<unsigned char>(text[from]);
        if (byte < 0x80) {
            if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
            if (byte == 0x7F) return false;
            ++from;
            continue;
        }
        const gunichar c = g_utf8_get_char_validated(text.data() + from, static_cast<gssize>(text.size() - from));
        const bool latin = c < 0x250 || (c >= 0x2000 && c < 0x2070);
        if (c >= 0x110000 || c < 0xA0 || !latin || ++lookedUp > kLookedUp || !pango_font_has_char(at->second, c))
            return false;
        from += static_cast<std::size_t>(g_utf8_skip[byte]);
    }
    return true;
}

/// Pixels per unit to draw glyphs at, for text shown at `pixelsPerUnit` on a canvas of `pixelsPerCanvasUnit` (0 off a
/// canvas). Text that is being scaled uses a few fixed steps, so as not to flood the atlas.
float RasterScale(float pixelsPerCanvasUnit, float pixelsPerUnit) {
    const float atRest = pixelsPerCanvasUnit > 0 ? pixelsPerCanvasUnit : 1;
    const float steps = std::ceil(2 * std::log2(pixelsPerUnit / atRest) - 0.2f);
    return std::round(atRest * std::exp2((pixelsPerCanvasUnit > 0 ? Clamp(steps, -2, 2) : steps) / 2) * 512) / 512;
}

/// The deepest level that explicit direction marks may nest to; past it the direction rules give them no effect.
constexpr int kDeepestLevel = 125;

constexpr std::string_view kFirstStrongIsolate = "\u2068";

PangoBidiType BidiTypeOf(gunichar letter) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    return pango_bidi_type_for_unichar(letter);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

/// Whether the letter is of a script that the library breaks into words by a dictionary.
bool IsBrokenByADictionary(gunichar letter) {
    switch (g_unichar_get_script(letter)) {
        case G_UNICODE_SCRIPT_THAI:
        case G_UNICODE_SCRIPT_LAO:
        case G_UNICODE_SCRIPT_KHMER:
        case G_UNICODE_SCRIPT_MYANMAR:
            return true;
        default:
            return false;
    }
}

/// Whether the letter ends a run of letters that the library breaks into words by a dictionary: a space, or a letter of
/// another script of its own.
bool EndsARunOfADictionary(gunichar letter) {
    switch (g_unichar_get_script(letter)) {
        case G_UNICODE_SCRIPT_COMMON:
        case G_UNICODE_SCRIPT_INHERITED:
        case G_UNICODE_SCRIPT_UNKNOWN:
            return g_unichar_isspace(letter) != 0;
        default:
            return !IsBrokenByADictionary(letter);
    }
}

/// Whether the letter is a bracket or a quote that opens or closes.
bool IsPairedPunctuation(gunichar letter) {
    switch (g_unichar_type(letter)) {
        case G_UNICODE_OPEN_PUNCTUATION:
        case G_UNICODE_CLOSE_PUNCTUATION:
        case G_UNICODE_INITIAL_PUNCTUATION:
        case G_UNICODE_FINAL_PUNCTUATION:
            return true;
        default:
            return false;
    }
}

/// Whether the letter is a bracket that opens or closes, which the direction rules may pair; they pair no quote.
bool IsABracket(gunichar letter) {
    const GUnicodeType category = g_unichar_type(letter);
    return category == G_UNICODE_OPEN_PUNCTUATION || category == G_UNICODE_CLOSE_PUNCTUATION;
}

/// Whether the type is of an embedding, override or isolate, or of what ends one.
bool IsAnExplicitMark(PangoBidiType type) {
    switch (type) {
        case PANGO_BIDI_TYPE_LRE:
        case PANGO_BIDI_TYPE_LRO:
        case PANGO_BIDI_TYPE_RLE:
        case PANGO_BIDI_TYPE_RLO:
        case PANGO_BIDI_TYPE_PDF:
        case PANGO_BIDI_TYPE_LRI:
        case PANGO_BIDI_TYPE_RLI:
        case PANGO_BIDI_TYPE_FSI:
        case PANGO_BIDI_TYPE_PDI:
            return true;
        default:
            return false;
    }
}

/// The first-strong isolates of a part of one paragraph that the direction library, handed that part, sets right to
/// left, each with the byte past the letter that it takes that direction from, in the order of the text. The library
/// takes an isolate's direction from the first strong letter (L, R, AL) after it where as many isolates have begun as
/// PDIs stand since it, whichever isolate those PDIs close, and reads past embeddings, overrides and separators to the
/// end of the part; without such a letter the isolate is left to right. Each seeking to the end, the library's own
/// cost grows with the square of the length: here one reading finds the letters of them all.
std::vector<std::pair<std::size_t, std::size_t>> RightToLeftIsolates(std::string_view text, std::size_t begin,
                                                                     std::size_t end) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    // The isolates that wait for a letter, by the count of isolates begun less PDIs at which they find it.
    std::map<int, std::vector<std::size_t>> waiting;
    int depth = 0;
    auto here = waiting.end();
    const auto strong = [&](bool rightToLeft, std::size_t past) {
        if (here == waiting.end()) return;
        if (rightToLeft)
            for (const std::size_t isolate : here->second) found.emplace_back(isolate, past);
        waiting.erase(std::exchange(here, waiting.end()));
    };
    for (std::size_t at = begin; at < end;) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            // Of these, only the Latin letters are strong.
            if (g_ascii_isalpha(static_cast<char>(byte))) strong(false, at + 1);
            ++at;
            continue;
        }
        const gunichar letter = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(end - at));
        const std::size_t past = std::min(end, at + static_cast<std::size_t>(g_utf8_skip[byte]));
        switch (letter < 0x110000 ? BidiTypeOf(letter) : PANGO_BIDI_TYPE_ON) {
            case PANGO_BIDI_TYPE_FSI:
                waiting[depth + 1].push_back(at);
                [[fallthrough]];
            case PANGO_BIDI_TYPE_LRI:
            case PANGO_BIDI_TYPE_RLI:
                here = waiting.find(++depth);
                break;
            case PANGO_BIDI_TYPE_PDI:
                here = waiting.find(--depth);
                break;
            case PANGO_BIDI_TYPE_L:
                strong(false, past);
                break;
            case PANGO_BIDI_TYPE_R:
            case PANGO_BIDI_TYPE_AL:
                strong(true, past);
                break;
            default:
                break;
        }
        at = past;
    }
    std::ranges::sort(found);
    return found;
}

/// Whether the text holds an embedding, override or isolate, or a mark that closes one: each begins with the byte 0xE2,
/// which most texts never hold, and a search finds fast.
bool HasExplicitDirectionMarks(std::string_view text) {
    for (std::size_t at = text.find('\xE2'); at != std::string_view::npos && at + 2 < text.size();
         at = text.find('\xE2', at + 1)) {
        const auto second = static_cast<unsigned char>(text[at + 1]);
        const auto third = static_cast<unsigned char>(text[at + 2]);
        if ((second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9))
            return true;
    }
    return false;
}

/// The text with the explicit direction marks that nest past the deepest level, and those that close them, made
/// inert, each byte where it was: such marks take no effect by the direction rules, and the shaper can fail on them.
/// A paragraph is taken as right-to-left and a first-strong isolate as whichever direction nests deeper, so that no
/// mark kept nests past that level, whatever the directions turn out to be.
RichText WithoutMarksTooDeep(RichText rich) {
    std::string& text = rich.plain;
    if (!HasExplicitDirectionMarks(text)) return rich;
    struct Level {
        int level;
        bool isolate;
    };
    std::vector<Level> stack;
    int overflowIsolates = 0;
    int overflowEmbeddings = 0;
    int isolates = 0;
    const auto paragraph = [&] {
        stack.assign(1, {1, false});
        overflowIsolates = overflowEmbeddings = isolates = 0;
    };
    paragraph();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A paragraph ends only at a control, U+0085 or U+2029, and the marks begin as U+2029 does.
        if (byte > 0x1E && byte != 0xC2 && byte != 0xE2) continue;
        const std::string_view at = std::string_view(text).substr(i);
        if (byte == '\n' || byte == '\r' || (byte >= 0x1C && byte <= 0x1E) || at.starts_with("\u0085") ||
            at.starts_with("\u2029")) {
            paragraph();
            continue;
        }
        if (byte != 0xE2 || at.size() < 3) continue;
        const auto second = static_cast<unsigned char>(at[1]);
        const auto third = static_cast<unsigned char>(at[2]);
        const bool embedding = second == 0x80 && third >= 0xAA && third <= 0xAE;  // LRE RLE PDF LRO RLO
        const bool isolate = second == 0x81 && third >= 0xA6 && third <= 0xA9;    // LRI RLI FSI PDI
        if (!embedding && !isolate) continue;
        // U+206A, a format character of the same length that no rule gives an effect.
        const auto quiet = [&] { text.replace(i, 3, "\u206A"); };
        if (embedding && third == 0xAC) {
            if (overflowIsolates > 0) {
                quiet();
            } else if (overflowEmbeddings > 0) {
                --overflowEmbeddings;
                quiet();
            } else if (!stack.back().isolate && stack.size() > 1) {
                stack.pop_back();
            }
        } else if (isolate && third == 0xA9) {
            if (overflowIsolates > 0) {
                --overflowIsolates;
                quiet();
            } else if (isolates > 0) {
                overflowEmbeddings = 0;
                while (!stack.back().isolate) stack.pop_back();
                stack.pop_back();
                --isolates;
            }
        } else {
            const int level = stack.back().level;
            const bool rightToLeft = third == (embedding ? 0xAB : 0xA7) || (embedding && third == 0xAE);
            const int next = isolate && third == 0xA8 ? level + 2 : rightToLeft ? (level + 1) | 1 : (level + 2) & ~1;
            if (next <= kDeepestLevel && overflowIsolates == 0 && overflowEmbeddings == 0) {
                stack.push_back({next, isolate});
                isolates += isolate ? 1 : 0;
            } else {
                quiet();
                if (isolate) {
                    ++overflowIsolates;
                } else if (overflowIsolates == 0) {
                    ++overflowEmbeddings;
                }
            }
        }
        i += 2;
    }
    return rich;
}

/// No script stacks more combining marks on one letter than this, and no writing joins more letters into one than
/// this after the first; the shaper seeks the letter of each mark that it sets on one back past every mark before it,
/// so that a longer run costs it the square of its length, and a cluster is never broken, however wide.
constexpr int kMarksOnALetter = 30;

/// Whether the letter can only ever go on a cluster or join one: a mark, a format character (the joiners, the tags),
/// an emoji's modifier or a pictograph, a Hangul letter or syllable, a regional indicator. Which of them do is the
/// breaks' own answer; this only finds where a long cluster may be.
bool MayJoinACluster(gunichar letter) {
    switch (g_unichar_type(letter)) {
        case G_UNICODE_NON_SPACING_MARK:
        case G_UNICODE_ENCLOSING_MARK:
        case G_UNICODE_SPACING_MARK:
        case G_UNICODE_FORMAT:
        case G_UNICODE_OTHER_SYMBOL:
            return true;
        default:
            break;
    }
    return (letter >= 0x1100 && letter <= 0x11FF) || (letter >= 0xA960 && letter <= 0xA97F) ||
           (letter >= 0xAC00 && letter <= 0xD7FF) || (letter >= 0x1F000 && letter <= 0x1FFFF) || letter == 0xFF9E ||
           letter == 0xFF9F;
}

/// Writes each letter of the run from `begin` to `end` that a cluster holds after as many as it may, each byte where it
/// was, as a character that shows nothing and holds to the cluster as a mark does (see `WithFewMarksOnALetter`). Each
/// stretch of such letters in a row, which no caret and no line break parts, is added to `silent`.
void WithFewLettersInACluster(std::string& text, std::size_t begin, std::size_t end,
                              std::vector<std::pair<std::size_t, std::size_t>>& silent) {
    const char* run = text.data() + begin;
    const auto length = static_cast<int>(end - begin);
    if (!g_utf8_validate(run, length, nullptr)) return;
    std::vector<PangoLogAttr> breaks(static_cast<std::size_t>(g_utf8_strlen(run, length)) + 1);
    pango_get_log_attrs(run, length, -1, pango_language_get_default(), breaks.data(), static_cast<int>(breaks.size()));
    int inCluster = 0;
    std::size_t letter = 0;
    bool stretch = false;
    for (std::size_t at = begin; at < end; ++letter) {
        const auto size = static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(text[at])]);
        inCluster = breaks[letter].is_cursor_position ? 0 : inCluster + 1;
        const bool written = inCluster > kMarksOnALetter && size > 1 &&
                             g_unichar_type(g_utf8_get_char(text.data() + at)) != G_UNICODE_SPACING_MARK;
        if (written) text.replace(at, size, size == 2 ? "\u034F" : size == 3 ? "\uFE00" : "\U000E0100");
        if (written && stretch && !breaks[letter].is_line_break) {
            silent.back().second = at + size;
        } else if (written) {
            silent.emplace_back(at, at + size);
        }
        stretch = written;
        at += size;
    }
}

/// The text with the letters that a cluster holds after as many as a script stacks on one letter or joins into one
/// written, each byte where it was, as characters that show nothing and hold to the cluster as a mark does, so that
/// the cluster, the line breaks and the caret's steps stay: the combining grapheme joiner for a letter of two bytes,
/// variation selectors 1 and 17 for one of three and of four. Spacing marks, which take room of their own, stay. Only
/// a run of letters that may join a cluster and is longer than that is read for where its clusters begin. The stretches
/// so written are added to `silent`, in the order of the text.
RichText WithFewMarksOnALetter(RichText rich, std::vector<std::pair<std::size_t, std::size_t>>& silent) {
    std::string& text = rich.plain;
    std::size_t runBegin = 0;
    int runLetters = 0;
    const auto endRun = [&](std::size_t at) {
        if (runLetters > kMarksOnALetter + 1) WithFewLettersInACluster(text, runBegin, at, silent);
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Most of a text is of one byte a letter, none of which joins a cluster: a run of them is passed over at once.
        if (byte < 0x80) {
            endRun(at);
            while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
            runBegin = at - 1;
            runLetters = 1;
            continue;
        }
        const auto length = std::min(static_cast<std::size_t>(g_utf8_skip[byte]), text.size() - at);
        const gunichar letter = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(length));
        if (letter >= 0x110000 || !MayJoinACluster(letter)) {
            endRun(at);
            runBegin = at;
            runLetters = 0;
        }
        ++runLetters;
        at += length;
    }
    endRun(text.size());
    return rich;
}

/// Whether a character is one of the five skin tones, which colour the emoji before them.
bool IsSkinTone(gunichar c) { return c >= 0x1F3FB && c <= 0x1F3FF; }

/// Whether a character holds to the one before it in a cluster: a mark, a format character such as a joiner or a
/// variation selector, or a skin tone.
bool HoldsToTheOneBefore(gunichar c) {
    const GUnicodeType type = g_unichar_type(c);
    return type == G_UNICODE_NON_SPACING_MARK || type == G_UNICODE_ENCLOSING_MARK || type == G_UNICODE_SPACING_MARK ||
           type == G_UNICODE_FORMAT || IsSkinTone(c);
}

/// Whether a character may be an emoji: a symbol past the letter-like ones.
bool MayBeAnEmoji(gunichar c) { return g_unichar_type(c) == G_UNICODE_OTHER_SYMBOL && c >= 0x2000; }

/// Whether a skin tone may colour a character: an emoji other than the letters that pair into a flag.
bool TakesASkinTone(gunichar c) { return MayBeAnEmoji(c) && !(c >= 0x1F1E6 && c <= 0x1F1FF); }

/// Whether the text holds a character that may be an emoji, or a skin tone.
bool HoldsAnEmoji(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (static_cast<unsigned char>(text[at]) < 0xE2) continue;
        const gunichar c = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
        if (MayBeAnEmoji(c) || IsSkinTone(c)) return true;
    }
    return false;
}

/// The text with each zero width joiner that follows a skin tone on no emoji and comes before an emoji, each byte
/// where it was, as the zero width non-joiner: such a joiner joins nothing, and the shaper holds the emoji after it in
/// the cluster before while the line breaks part them, so that it cannot break a line there and fails.
RichText WithoutJoinersAfterStrayTones(RichText rich) {
    std::string& text = rich.plain;
    if (text.find("\xF0\x9F\x8F") == std::string::npos) return rich;
    gunichar base = 0;
    bool stray = false;
    for (std::size_t at = 0; at < text.size();) {
        const auto length = static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(text[at])]);
        const gunichar c = g_utf8_get_char(text.data() + at);
        if (!HoldsToTheOneBefore(c)) {
            base = c;
            stray = false;
        } else if (IsSkinTone(c)) {
            stray = stray || !TakesASkinTone(base);
        } else if (c == 0x200D && stray) {
            std::size_t next = at + length;
            while (next < text.size() && HoldsToTheOneBefore(g_utf8_get_char(text.data() + next)))
                next += static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(text[next])]);
            if (next < text.size() && MayBeAnEmoji(g_utf8_get_char(text.data() + next))) {
                for (std::size_t joiner = at; joiner < next; joiner = text.find("\u200D", joiner + 3))
                    text.replace(joiner, 3, "\u200C");
            }
        }
        at += length;
    }
    return rich;
}

/// Whether the shaper lets a line break after that character even inside a range kept from breaking.
bool IsAHyphenToTheShaper(gunichar c) {
    return c == 0x00AD || c == 0x05A0 || c == 0x2010 || c == 0x2012 || c == 0x2013 || c == 0x05BE || c == 0x0F0B ||
           c == 0x1361 || c == 0x17D8 || c == 0x17DA || c == 0x2027 || c == '|';
}

/// Where the shaper's rules let a line break inside a cluster, between letters that no caret parts: before a skin tone
/// on no emoji, between a space and a mark on it, after an Arabic number sign before a Hangul or flag letter. Where a
/// word too wide for its line has no other place to break but such, the shaper fails on an assertion and ends the
/// process. Each range runs from the letter before a row of such breaks to the letter after its last, in bytes from
/// the start of `text`; the breaks are read only where a letter that may join a cluster follows, and none in text that
/// is not UTF-8. Rows with no other place between them where a line or a cluster may end are one range. The first
/// `kClustersHeldTogether` ranges are given, and more while they cost the shaper no more than `kClusterBytesRead`: a
/// name holds a few, and a short text all. Where that leaves some, none are given, and the text is told to break its
/// lines only between words (see `WrapOf`): a long text of such letters costs what its length does.
std::optional<std::vector<std::pair<std::size_t, std::size_t>>> LineBreaksInsideClusters(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const auto mayJoin = [&] {
        for (std::size_t at = 0; at < text.size();) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte < 0x80) {
                ++at;
                continue;
            }
            const auto length = std::min(static_cast<std::size_t>(g_utf8_skip[byte]), text.size() - at);
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(length));
            if (letter < 0x110000 && MayJoinACluster(letter)) return true;
            at += length;
        }
        return false;
    };
    const auto length = static_cast<int>(text.size());
    if (!mayJoin() || !g_utf8_validate(text.data(), length, nullptr)) return ranges;
    std::vector<PangoLogAttr> breaks(static_cast<std::size_t>(g_utf8_strlen(text.data(), length)) + 1);
    pango_get_log_attrs(text.data(), length, -1, pango_language_get_default(), breaks.data(),
                        static_cast<int>(breaks.size()));
    // The shaper's paragraphs end at line feeds, carriage returns and paragraph separators.
    const auto endsAParagraph = [&](std::size_t at) {
        return text[at] == '\n' || text[at] == '\r' || text.substr(at).starts_with("\u2029");
    };
    std::vector<std::size_t> paragraphs{0};
    for (std::size_t at = 0; at < text.size(); ++at)
        if (endsAParagraph(at)) paragraphs.push_back(at + 1 + (text[at] == '\xE2' ? 2 : 0));
    const std::size_t all = std::accumulate(paragraphs.begin(), paragraphs.end(), std::size_t{0});
    // How many bytes the shaper reads to find that byte from each paragraph's start, before it or after it.
    std::size_t starts = 0;
    std::size_t sum = 0;
    const auto read = [&](std::size_t byte) {
        for (; starts < paragraphs.size() && paragraphs[starts] <= byte; ++starts) sum += paragraphs[starts];
        for (; starts > 0 && paragraphs[starts - 1] > byte; --starts) sum -= paragraphs[starts - 1];
        return byte * starts - sum + (all - sum) - byte * (paragraphs.size() - starts);
    };
    std::size_t paragraph = 0;
    std::size_t paragraphEnd = 0;
    std::size_t cost = 0;
    std::size_t lastEnd = 0;
    std::size_t before = 0;
    // Whether a line or a cluster may end between the last range's end and here.
    bool parted = true;
    std::size_t letter = 0;
    for (std::size_t at = 0; at < text.size(); ++letter) {
        const auto size = static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(text[at])]);
        if (at >= paragraphEnd) {
            paragraph = at;
            paragraphEnd = at;
            while (paragraphEnd < text.size() && !endsAParagraph(paragraphEnd)) ++paragraphEnd;
            parted = true;
        }
        const PangoLogAttr& here = breaks[letter];
        if (letter > 0 && here.is_line_break && !here.is_char_break) {
            if (parted) {
                cost += read(before) + (paragraphEnd - paragraph) / kBytesALine * kBytesReadForACopy;
                ranges.emplace_back(before, at + size);
                lastEnd = 0;
            }
            ranges.back().second = at + size;
            cost -= std::exchange(lastEnd, read(at + size));
            cost += lastEnd;
            if (ranges.size() > kClustersHeldTogether && cost > kClusterBytesRead) return std::nullopt;
            parted = false;
        } else if (letter > 0 && (here.is_line_break || here.is_char_break)) {
            parted = true;
        }
        // The shaper lets a line break again after a hyphen inside a range: a hyphen that is a mark ends one.
        if (IsAHyphenToTheShaper(g_utf8_get_char(text.data() + at))) parted = true;
        before = at;
        at += size;
    }
    return ranges;
}

/// How many tabs of a run, with whatever stands before them on their line, certainly carry it past the side of the
/// box at the least size, wherever on the line the run begins: until the line reaches the side, each tab after the
/// first advances about a tab stop of the smallest font of the text at that size, in its lightest weight, and the run
/// keeps twice the tabs that the box is wide in such stops; past the side the shaper advances each by less, which
/// shows nothing. None where nothing is left past the side: a box of no width, or no run of so many tabs that it costs
/// the shaper much. `stop` is set to that stop, in the shaper's units.
std::size_t TabsCarryingPastTheSide(const Shaper& shaper, const TextStyle& style, const RichText& rich, Vec2 box,
                                    double& stop);

std::size_t TabsPastTheSide(const Shaper& shaper, const TextStyle& style, const RichText& rich, Vec2 box,
                            double& stop) {
    if (box.x <= 0) return 0;
    std::size_t longest = 0;
    for (std::size_t at = rich.plain.find('\t'); at != std::string::npos; at = rich.plain.find('\t', at)) {
        const std::size_t end = std::min(rich.plain.find_first_not_of('\t', at), rich.plain.size());
        longest = std::max(longest, end - at);
        at = end;
    }
    if (longest < kTabsInALongRun) return 0;
    return TabsCarryingPastTheSide(shaper, style, rich, box, stop);
}

/// How many tabs carry a line past the side of the box at the least size, as the first tabs of a long run do (see
/// `TabsPastTheSide`), whether in one run or in many with other letters between them: a tab advances the line at
/// least to the next stop past where it stands, and no letter takes that back. None in a box of no width.
/// Two tab stops of the style's font at that size in its lightest weight, in the shaper's units.
int TwoThinStops(const Shaper& shaper, const TextStyle& style, float size) {
    PangoLayout* layout = pango_layout_new(shaper.context);
    PangoFontDescription* font = FontOf(shaper, style, size);
    pango_font_description_set_weight(font, PANGO_WEIGHT_THIN);
    shaper.Measure(font);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, "\t\t", 2);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return logical.width;
}

std::size_t TabsCarryingPastTheSide(const Shaper& shaper, const TextStyle& style, const RichText& rich, Vec2 box,
                                    double& stop) {
    if (box.x <= 0) return 0;
    float smallest = style.size;
    for (const RichText::Span& span : rich.spans) smallest = std::min(smallest, span.size.value_or(smallest));
    const float least = style.minSize > 0 ? std::min(style.minSize, style.size) : style.size;
    const int width = TwoThinStops(shaper, style, smallest * least / style.size);
    if (width <= 0) return 0;
    // Two tabs reach two stops.
    stop = width / 2.0;
    return static_cast<std::size_t>(std::ceil(4 * box.x / FromPango(width))) + 2;
}

/// The tab stop of the text's first font at the least size in its lightest weight, in the shaper's units, which every
/// block of a text with tabs takes (see `FirstStop`); 0 where it has none.
double LeastFirstStop(const Shaper& shaper, const TextStyle& style, const RichText& rich) {
    const float first =
        std::min(rich.spans.front().size.value_or(style.size), rich.SpanAt(0).size.value_or(style.size));
    const float least = style.minSize > 0 ? std::min(style.minSize, style.size) : style.size;
    return std::max(TwoThinStops(shaper, style, first * least / style.size), 0) / 2.0;
}

/// Where the line that begins at that byte of the text ends, as the shaper sums its tabs' stops: before its line break
/// or the text's end, and after it. The shaper sums them on across a vertical tab, a form feed and U+0085.
std::pair<std::size_t, std::size_t> LineEndFrom(std::string_view text, std::size_t from) {
    for (std::size_t at = text.find_first_of("\n\r\xE2", from); at != std::string_view::npos;
         at = text.find_first_of("\n\r\xE2", at + 1)) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("\r\n")) return {at, at + 2};
        if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) return {at, at + 3};
        if (static_cast<unsigned char>(text[at]) < 0x80) return {at, at + 1};
    }
    return {text.size(), text.size()};
}

/// Calls `line(begin, end, steps)` for each line of the text, where the steps are the bytes before each of its tabs
/// on it, summed: for each of them the shaper sums a glyph's width anew where the line does not wrap (see
/// `MeasureWithoutWrapping`).
template <typename Line>
void ForEachLinesTabSteps(std::string_view text, Line line) {
    for (std::size_t begin = 0;;) {
        const auto [end, next] = LineEndFrom(text, begin);
        const std::string_view held = text.substr(begin, end - begin);
        std::size_t steps = 0;
        for (std::size_t at = held.find('\t'); at != std::string_view::npos; at = held.find('\t', at + 1)) steps += at;
        line(begin, end, steps);
        if (next >= text.size()) return;
        begin = next;
    }
}

/// The steps that the tabs of the text cost the shaper where it does not wrap, over all its lines.
std::size_t TabStepsOf(std::string_view text) {
    std::size_t all = 0;
    ForEachLinesTabSteps(text, [&](std::size_t, std::size_t, std::size_t steps) { all += steps; });
    return all;
}

/// Whether a line of the text costs the shaper much for its tabs where it does not wrap: it holds a long run of them,
/// or so many in shorter runs that they cost it far more steps than the line has bytes.
bool HasALineOfCostlyTabs(std::string_view text) {
    if (Contains(text, std::string(kTabsInALongRun, '\t'))) return true;
    bool costly = false;
    ForEachLinesTabSteps(text, [&](std::size_t begin, std::size_t end, std::size_t steps) {
        costly = costly || steps > kTabStepsALineBears * (end - begin);
    });
    return costly;
}

/// The narrowest and the widest tab stop of a layout at that size in the style's font, and where they say, in its bold
/// and italic, in the shaper's units.
std::pair<double, double> StopsAt(const Shaper& shaper, const TextStyle& style, float size, bool bold, bool italic) {
    double narrowest = std::numeric_limits<double>::infinity();
    double widest = 0;
    PangoLayout* layout = pango_layout_new(shaper.context);
    pango_layout_set_text(layout, "\t\t", 2);
    for (const bool heavier : {false, bold}) {
        for (const bool slanted : {false, italic}) {
            PangoFontDescription* font = FontOf(shaper, style, size);
            if (heavier) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
            if (slanted) pango_font_description_set_style(font, PANGO_STYLE_ITALIC);
            shaper.Measure(font);
            pango_layout_set_font_description(layout, font);
            pango_font_description_free(font);
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            // Two tabs reach two stops.
            narrowest = std::min(narrowest, logical.width / 2.0);
            widest = std::max(widest, logical.width / 2.0);
        }
    }
    g_object_unref(layout);
    return {narrowest, widest};
}

/// The narrowest tab stop of a layout of the text at the style's size, in the shaper's units: a layout's stops are
/// those of the font that it begins in, which is the style's or a span's, at that size.
double NarrowestStop(const Shaper& shaper, const TextStyle& style, const RichText& rich) {
    float smallest = style.size;
    bool bold = false;
    bool italic = false;
    for (const RichText::Span& span : rich.spans) {
        smallest = std::min(smallest, span.size.value_or(smallest));
        bold = bold || span.bold;
        italic = italic || span.italic;
    }
    return StopsAt(shaper, style, smallest, bold, italic).first;
}

/// The narrowest tab stop that a layout of a text with tabs may take at the style's size, in the shaper's units: each
/// of its blocks begins in the text's first font, or leads with a line break set in it, whose stops it takes; that of
/// its first span, or where that is empty, of the span that its first letter lies in.
double FirstStop(const Shaper& shaper, const TextStyle& style, const RichText& rich) {
    double narrowest = std::numeric_limits<double>::infinity();
    for (const RichText::Span* first : {&rich.spans.front(), &rich.SpanAt(0)})
        narrowest = std::min(
            narrowest, StopsAt(shaper, style, first->size.value_or(style.size), first->bold, first->italic).first);
    return narrowest;
}

/// Which part of a line too wide for its box the box shows, where the line holds a long run of tabs.
enum class RunShows { Beginning, End, Whole };

/// Of a paragraph of that direction: a line that wraps set from the box's right, which a right-to-left paragraph
/// sets from its left, may show its end; set from the left or centred, its beginning, or the middle of that. A line
/// that does not wrap, left to right, set from the box's left or centred, shows its beginning, or the middle of that;
/// any other that is cut off with "…" its beginning, and without it, the side it is set from. Only a text of one
/// paragraph is said to show the latter: the lines of several line up on the widest, which a shorter line of tabs
/// would move. The rest, and lines that do not wrap of a paragraph with no direction of its own, are left whole, but
/// for a text of one paragraph without a strong letter set from the right without "…": it is set left to right, as
/// the context that it is laid out from, and shows its end where its box has a width.
RunShows WhatARunShows(const TextStyle& style, bool oneParagraph, PangoDirection direction, bool hasWidth) {
    if (style.wrap) return style.align == TextAlign::Right ? RunShows::End : RunShows::Beginning;
    const bool leftToRight = direction == PANGO_DIRECTION_LTR;
    if (leftToRight && style.align != TextAlign::Right) return RunShows::Beginning;
    if (direction == PANGO_DIRECTION_NEUTRAL && oneParagraph && !style.ellipsis && style.align == TextAlign::Right &&
        hasWidth)
        return RunShows::End;
    if (direction == PANGO_DIRECTION_NEUTRAL || !oneParagraph) return RunShows::Whole;
    if (style.ellipsis) return RunShows::Beginning;
    return style.align == (leftToRight ? TextAlign::Right : TextAlign::Left) ? RunShows::End : RunShows::Beginning;
}

/// The first byte and the end of the paragraph that a line feed, a carriage return or U+2029 ends that holds the byte
/// `at`, which none of them begins. Only the paragraph's own bytes are read, so that the paragraphs of a long text are
/// found in one pass over it.
std::pair<std::size_t, std::size_t> ParagraphAround(std::string_view text, std::size_t at) {
    constexpr std::string_view kEnds = "\n\r\xE2";
    const auto ends = [&](std::size_t mark) {
        return text[mark] != '\xE2' || text.compare(mark, kParagraphSeparator.size(), kParagraphSeparator) == 0;
    };
    std::size_t begin = 0;
    for (std::size_t mark = text.find_last_of(kEnds, at); mark != std::string_view::npos;
         mark = mark == 0 ? std::string_view::npos : text.find_last_of(kEnds, mark - 1)) {
        if (!ends(mark)) continue;
        begin = mark + (text[mark] == '\xE2' ? kParagraphSeparator.size() : 1);
        break;
    }
    std::size_t mark = text.find_first_of(kEnds, at);
    while (mark != std::string_view::npos && !ends(mark)) mark = text.find_first_of(kEnds, mark + 1);
    return {begin, std::min(mark, text.size())};
}

/// Whether the paragraph is one line, which no vertical tab, form feed, U+0085 or line separator ends or joins.
bool OneLine(std::string_view paragraph) {
    return paragraph.find_first_of("\v\f") == std::string_view::npos && !Contains(paragraph, "\u0085") &&
           !Contains(paragraph, kLineSeparator);
}

/// Whether the run of tabs from `at` to `end` holds every tab of its paragraph, which is one line (see `OneLine`). The
/// text is read on either side only as far as the first tab or paragraph break, so that many runs in a paragraph cost
/// their gaps alone.
bool RunAloneInItsLine(std::string_view text, std::size_t at, std::size_t end) {
    const auto breaksAt = [&](std::size_t mark) {
        return text[mark] == '\n' || text[mark] == '\r' ||
               text.compare(mark, kParagraphSeparator.size(), kParagraphSeparator) == 0;
    };
    std::size_t begin = 0;
    for (std::size_t mark = at; mark-- > 0;) {
        if (text[mark] == '\t') return false;
        if (breaksAt(mark)) {
            begin = mark + (text[mark] == '\n' || text[mark] == '\r' ? 1 : kParagraphSeparator.size());
            break;
        }
    }
    std::size_t paragraphEnd = end;
    for (; paragraphEnd < text.size() && !breaksAt(paragraphEnd); ++paragraphEnd)
        if (text[paragraphEnd] == '\t') return false;
    return OneLine(text.substr(begin, paragraphEnd - begin));
}

/// Whether the run of tabs from `at` to `end`, in the line from `begin` to `lineEnd`, lies in one span, and the line's
/// spans set only weights, slants and colours: no size or picture, which the sizes tried set otherwise than the style's
/// letters, nor an underline or a link, which would reach over what is left out of the run.
bool RunInOneSpanOfItsFont(const RichText& rich, std::size_t at, std::size_t end, std::size_t begin,
                           std::size_t lineEnd) {
    for (const RichText::Span& span : rich.spans) {
        if (span.end <= begin || span.begin >= lineEnd) continue;
        if (span.size || !span.sprite.empty() || span.underline || span.link || (span.begin > at && span.begin < end) ||
            (span.end > at && span.end < end))
            return false;
    }
    return true;
}

/// Of a text of several paragraphs whose lines do not wrap, cut off with "…" in a box with a width: whether a long run
/// of tabs in the paragraph from `begin` to `end`, which `WhatARunShows` leaves whole, shows only its beginning. Each
/// paragraph is then one line through its line separators, vertical tabs, form feeds and U+0085, cut at the box's side
/// from its end, so that it shows its beginning whichever way it reads and wherever it is set, and its lines line up
/// on the box, not on the widest. So does a paragraph whose first long run comes after a line of words: the run lies
/// further along the one line, and its first tabs still carry it past the box's side. Only of a paragraph with a
/// direction of its own, which its first strong letter sets, wherever the cut falls.
bool ShowsItsBeginningCutOff(const TextStyle& style, bool oneParagraph, std::string_view text, std::size_t begin,
                             std::size_t end, bool hasWidth) {
    if (style.wrap || !style.ellipsis || oneParagraph || !hasWidth) return false;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    return pango_find_base_dir(text.data() + begin, static_cast<int>(end - begin)) != PANGO_DIRECTION_NEUTRAL;
    G_GNUC_END_IGNORE_DEPRECATIONS
}

/// Whether the piece holds nothing but word joiners, or nothing at all.
bool OnlyJoiners(std::string_view piece) {
    for (std::size_t at = 0; at < piece.size(); at += 3)
        if (piece.substr(at, 3) != "\u2060") return false;
    return true;
}

/// Of a line from `begin` of the text that stands at stop `at` there, each stop `stop` of the shaper's units wide:
/// walks its tabs while `sound` holds, each of which carries it on to a stop past the piece before it, every distinct
/// piece not yet in `stopsOf` set once with a tab after it by `widthOf`, which counts it in `measured`, and its stops
/// kept there; `before` is handed each tab and the
/// stop that the line reaches before it. Says where the letters after its last tab begin and the stop that it reaches
/// there. Not sound where a piece sets otherwise than the stops tell, or once the pieces set pass `kBlockBytes`.
template <typename WidthOf, typename Before>
std::pair<std::size_t, std::int64_t> StopsPastTheTabs(std::string_view text, std::size_t begin, std::int64_t at,
                                                      std::int64_t stop, bool& sound, const std::size_t& measured,
                                                      std::map<std::string, std::int64_t, std::less<>>& stopsOf,
                                                      const WidthOf& widthOf, const Before& before) {
    for (std::size_t tab = text.find('\t', begin); sound && tab != std::string_view::npos;
         tab = text.find('\t', begin)) {
        before(tab, at);
        const std::string_view piece = text.substr(begin, tab - begin);
        std::int64_t advance = 1;
        if (!OnlyJoiners(piece)) {
            auto known = stopsOf.find(piece);
            if (known == stopsOf.end()) {
                const std::int64_t width = widthOf(std::string(piece) + "\t");
                if (width % stop != 0 || measured > kBlockBytes) sound = false;
                known = stopsOf.emplace(std::string(piece), width / stop).first;
            }
            advance = known->second;
        }
        at += advance;
        begin = tab + 1;
    }
    return {begin, at};
}

/// Of a text of lines that do not wrap, centred without "…", all of which its box holds, and over its box at every
/// size, whose long runs of tabs stand far on either side of a line's middle: writes as word joiners as many tabs of
/// those runs on the one side of the stretch about each such line's middle that the box shows as on the other, so that
/// what the box shows keeps its place, whichever way the line reads: each centred line stands about the middle of the
/// widest, which is the box's. Says, for each line so written, where it begins and how many stops it so loses. Every
/// tab but the first of a run advances its line by a stop, from the line's start, so a line's width is its stops,
/// found at the least size from each distinct piece between tabs set alone once with a tab after it, and the letters
/// after its last tab. None where a line may be too wide to measure, or the pieces are too many to set, or where they
/// set otherwise than the stops tell; the pieces set are added to `shaped`. The spans begin and end at `edges`, in
/// order.
std::vector<std::pair<std::size_t, std::size_t>> CentredLinesAboutTheirMiddles(
    std::string& text, const Shaper& shaper, const TextStyle& style, Vec2 box, const std::vector<std::size_t>& edges,
    std::vector<std::pair<std::size_t, std::size_t>>& written, std::size_t& shaped) {
    if (style.wrap || style.ellipsis || style.align != TextAlign::Center || box.x <= 0 || style.embolden > 0) return {};
    // The shaper sums a line's stops on across these.
    if (text.find_first_of("\v\f") != std::string::npos || Contains(text, "\u0085")) return {};
    const float least = style.minSize > 0 ? std::min(style.minSize, style.size) : style.size;
    // Each line: where it begins and ends.
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::int64_t mostTabs = 0;
    for (std::size_t begin = 0;;) {
        const auto [end, next] = LineEndFrom(text, begin);
        lines.emplace_back(begin, end);
        mostTabs = std::max(
            mostTabs, static_cast<std::int64_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(begin),
                                                           text.begin() + static_cast<std::ptrdiff_t>(end), '\t')));
        if (next >= text.size()) break;
        begin = next;
    }
    // Lines below the box would be left out of its width.
    if (box.y > 0 && static_cast<double>(lines.size()) * least * kLineHeight > box.y) return {};
    PangoLayout* layout = pango_layout_new(shaper.context);
    pango_layout_set_auto_dir(layout, FALSE);
    PangoFontDescription* font = FontOf(shaper, style, least);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    const auto widthOf = [&](std::string_view piece) {
        pango_layout_set_text(layout, piece.data(), static_cast<int>(piece.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        return std::int64_t{logical.width};
    };
    const std::int64_t stop = widthOf("\t\t") / 2;
    // The tabs of a line alone carry it past the box at every size, each to a stop at least, and none past what the
    // shaper measures.
    if (mostTabs * stop < 4 * ToPango(box.x) || mostTabs * stop + mostTabs * stop / 64 > kWidthMeasured) {
        g_object_unref(layout);
        return {};
    }
    // The pieces between tabs with the stops that each, set from a stop, carries the tab after it to.
    std::map<std::string, std::int64_t, std::less<>> stopsOf;
    std::size_t measured = 0;
    bool sound = stop > 0 && widthOf("\t\t") == 2 * stop;
    // Of each line, the stop that each of its tabs ends at, and its width.
    std::vector<std::vector<std::int64_t>> stops(lines.size());
    std::vector<std::int64_t> widths(lines.size(), 0);
    for (std::size_t line = 0; sound && line < lines.size(); ++line) {
        const auto [lineBegin, lineEnd] = lines[line];
        // A line without a run that may be written is laid out whole, and needs no width: it stays far within what
        // the shaper measures, each byte at most `kWidestPerByte` ems wide.
        const std::string_view whole = std::string_view(text).substr(lineBegin, lineEnd - lineBegin);
        if (!Contains(whole, "\t\t\t\t\t")) {
            sound = static_cast<double>(whole.size()) * kWidestPerByte * style.size * PANGO_SCALE * kCertainlyOver <=
                    static_cast<double>(kWidthMeasured);
            continue;
        }
        std::int64_t at = 0;
        std::size_t begin = lineBegin;
        for (std::size_t tab = text.find('\t', begin); sound && tab < lineEnd; tab = text.find('\t', begin)) {
            const std::string_view piece = std::string_view(text).substr(begin, tab - begin);
            std::int64_t advance = 1;
            if (!OnlyJoiners(piece)) {
                auto known = stopsOf.find(piece);
                if (known == stopsOf.end()) {
                    measured += piece.size() + 1;
                    if (measured > kBlockBytes) sound = false;
                    const std::int64_t width = widthOf(std::string(piece) + "\t");
                    if (width % stop != 0) sound = false;
                    known = stopsOf.emplace(std::string(piece), width / stop).first;
                }
                advance = known->second;
            }
            at += advance;
            stops[line].push_back(at);
            begin = tab + 1;
        }
        const std::string_view rest = std::string_view(text).substr(begin, lineEnd - begin);
        // The letters after the last tab of each of several lines are as many pieces.
        if (!sound || (lines.size() > 1 && measured + rest.size() > kBlockBytes)) {
            sound = false;
            break;
        }
        widths[line] = at * stop + (rest.empty() ? 0 : widthOf(rest));
        measured += rest.size();
        // The line stays within what the shaper measures.
        if (widths[line] + widths[line] / 64 > kWidthMeasured) sound = false;
    }
    g_object_unref(layout);
    shaped += measured;
    if (!sound) return {};
    // What the box shows of a line, with a box on either side for the letters and the marks that reach past it.
    const std::int64_t reach = 3 * ToPango(box.x) / 2;
    std::vector<std::pair<std::size_t, std::size_t>> leftOut;
    // Of each line, the tabs, each a stop, that may be written: not the first or the last of a run, three at a time.
    struct Writable {
        std::vector<std::pair<std::size_t, std::size_t>> before;
        std::vector<std::pair<std::size_t, std::size_t>> after;
        std::size_t each = 0;
    };
    std::vector<Writable> writable(lines.size());
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const auto [lineBegin, lineEnd] = lines[line];
        const std::int64_t middle = widths[line] / 2;
        std::size_t index = 0;
        std::size_t countBefore = 0;
        std::size_t countAfter = 0;
        for (std::size_t tab = text.find('\t', lineBegin); tab < lineEnd;) {
            const std::size_t end = std::min(text.find_first_not_of('\t', tab), lineEnd);
            // Each part of the run within one span, whose joiners the shaper sets in that span's font: what is written
            // of a part follows a tab, so that none of its joiners is set back as tabs where a span begins (see
            // `quietInSpans`), which would move what follows.
            auto edge = std::ranges::upper_bound(edges, tab);
            for (std::size_t part = tab; part < end;) {
                const std::size_t partEnd = edge != edges.end() && *edge < end ? *edge : end;
                while (edge != edges.end() && *edge <= partEnd) ++edge;
                // Tab `first + k` of the line ends at stop `stops[first + k]`; a tab takes the stop before it to its
                // own.
                const std::size_t first = index + (part - tab);
                const std::size_t from = part + 1;
                const std::size_t to = partEnd - 1;
                const std::size_t usable = partEnd - part > 4 ? (to - from) / 3 * 3 : 0;
                if (usable > 0) {
                    const std::int64_t left = (stops[line][first + 1] - 1) * stop;
                    const std::int64_t right = stops[line][first + 1 + usable - 1] * stop;
                    if (right <= middle - reach) {
                        writable[line].before.emplace_back(from, from + usable);
                        countBefore += usable;
                    } else if (left >= middle + reach) {
                        writable[line].after.emplace_back(from, from + usable);
                        countAfter += usable;
                    }
                }
                part = partEnd;
            }
            index += end - tab;
            tab = end < lineEnd ? text.find('\t', end) : std::string::npos;
        }
        // As many on either side, the farthest from the middle first.
        writable[line].each = std::min(countBefore, countAfter);
        // What is left of the line stays within what the shaper measures at every size.
        const double left =
            static_cast<double>(widths[line] - 2 * static_cast<std::int64_t>(writable[line].each) * stop);
        if (left * style.size / least * kCertainlyOver > static_cast<double>(kWidthMeasured)) return {};
    }
    if (std::ranges::all_of(writable, [](const Writable& line) { return line.each == 0; })) return {};
    const auto write = [&](std::size_t from, std::size_t to) {
        for (std::size_t joiner = from; joiner < to; joiner += 3) text.replace(joiner, 3, "\u2060");
        written.emplace_back(from, to);
    };
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const Writable& of = writable[line];
        if (of.each == 0) continue;
        std::size_t rest = of.each;
        for (const auto& [from, to] : of.before) {
            const std::size_t take = std::min(rest, to - from);
            if (take > 0) write(from, from + take);
            rest -= take;
        }
        std::size_t right = of.each;
        for (auto stretch = of.after.rbegin(); stretch != of.after.rend(); ++stretch) {
            const std::size_t take = std::min(right, stretch->second - stretch->first);
            if (take > 0) write(stretch->second - take, stretch->second);
            right -= take;
        }
        leftOut.emplace_back(lines[line].first, 2 * of.each);
    }
    return leftOut;
}

/// How wide a line, as the shaper's copy holds it, is at most at the largest size that the style sets it at, however
/// many its bytes: a tab advances the line to the first stop at least a space, an eighth of a stop, past the letters
/// before it, so by a stop exactly where it follows a tab and the word joiners that stand for the middle of a run, or
/// begins the line, as it stands on a stop already; each distinct piece of letters between the tabs is set alone once
/// in either direction, where the line holds few enough of them; or where `atSpaces`, each word with the space after
/// it, for the shaper joins and kerns no letters across a space. A line that holds letters or digits of the
/// right-to-left scripts, or marks of direction, may set its tabs stops further on than its pieces set alone tell
/// (`  ٣ل` and two tabs, 2 stops alone, takes 3 after another such), so each of its tabs is counted a stop and a space
/// past the letters before it; but where `tabsAfterTabsByStops`, a tab that follows a tab or the joiners of a run, or
/// begins the line, is counted a stop in either direction: it stands on a stop already, whatever the letters before,
/// and the shaper advances it to the next. Not told where spans or thickened letters may set the letters otherwise;
/// the pieces set are added to `shaped`.
std::optional<double> WidestItSets(std::string_view line, const Shaper& shaper, const TextStyle& style,
                                   const RichText& rich, std::size_t& shaped, bool atSpaces = false,
                                   bool tabsAfterTabsByStops = false) {
    const bool ownFont = std::ranges::none_of(rich.spans, [](const RichText::Span& span) {
        return span.size || span.bold || span.italic || !span.sprite.empty();
    });
    if (!ownFont || style.embolden > 0 || !(style.size > 0)) return std::nullopt;
    bool byStops = true;
    for (const char* at = line.data(); byStops && at < line.data() + line.size(); at = g_utf8_next_char(at)) {
        const PangoBidiType type = BidiTypeOf(g_utf8_get_char(at));
        byStops = type != PANGO_BIDI_TYPE_R && type != PANGO_BIDI_TYPE_AL && type != PANGO_BIDI_TYPE_AN &&
                  !IsAnExplicitMark(type);
    }
    // Of each distinct piece: how many tabs follow it, and whether it ends the line.
    std::map<std::string_view, std::pair<std::size_t, bool>, std::less<>> pieces;
    std::size_t onStops = 0;
    for (std::size_t begin = 0;;) {
        const std::size_t tab = line.find('\t', begin);
        const std::string_view piece = line.substr(begin, tab == std::string_view::npos ? tab : tab - begin);
        if (tab == std::string_view::npos) {
            if (!piece.empty()) pieces[piece].second = true;
            break;
        }
        if (OnlyJoiners(piece))
            ++onStops;
        else
            ++pieces[piece].first;
        begin = tab + 1;
    }
    // What of a piece is set alone: the piece, or where `atSpaces` each of its words.
    const auto eachSetAlone = [atSpaces](std::string_view piece, const auto& take) {
        while (atSpaces && piece.size() > 1) {
            const std::size_t space = piece.find(' ', 1);
            if (space == std::string_view::npos) break;
            take(piece.substr(0, space + 1));
            piece.remove_prefix(space + 1);
        }
        if (!piece.empty()) take(piece);
    };
    std::map<std::string_view, double, std::less<>> alone;
    for (const auto& piece : pieces)
        eachSetAlone(piece.first, [&](std::string_view part) { alone.emplace(part, 0.0); });
    std::size_t bytes = 0;
    for (const auto& part : alone) bytes += part.first.size();
    if (bytes > kBlockBytes) return std::nullopt;
    PangoFontDescription* font = FontOf(shaper, style, style.size);
    double width = 0;
    for (PangoContext* context : {shaper.context, shaper.rightToLeft}) {
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_auto_dir(layout, FALSE);
        pango_layout_set_font_description(layout, font);
        const auto widthOf = [&](std::string_view piece) {
            pango_layout_set_text(layout, piece.data(), static_cast<int>(piece.size()));
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            return static_cast<double>(logical.width);
        };
        for (auto& [part, set] : alone) set = widthOf(part) + kRoundingPerPiece;
        const double stop = std::floor(widthOf("\t\t") / 2);
        double set = static_cast<double>(onStops) *
                     (byStops || tabsAfterTabsByStops ? stop + kRoundingPerPiece : stop * 9 / 8 + kRoundingPerPiece);
        for (const auto& [piece, follow] : pieces) {
            double letters = 0;
            eachSetAlone(piece, [&](std::string_view part) { letters += alone.find(part)->second; });
            const double tabbed = !byStops   ? letters + stop * 9 / 8
                                  : stop > 0 ? std::ceil((letters + stop / 8) / stop) * stop
                                             : letters;
            set += static_cast<double>(follow.first) * (tabbed + kRoundingPerPiece) + (follow.second ? letters : 0);
        }
        width = std::max(width, set);
        g_object_unref(layout);
    }
    pango_font_description_free(font);
    shaped += 2 * bytes;
    return width + width / 64;
}

/// Where `mark` first begins in the text at or after `from`, if before `bound`, or else `bound`: only the bytes up to
/// that are read.
std::size_t FindBefore(std::string_view text, std::string_view mark, std::size_t from, std::size_t bound) {
    const std::string_view reach = bound < text.size() ? text.substr(0, bound + mark.size() - 1) : text;
    return std::min(reach.find(mark, from), bound);
}

/// Of a text asked about at places in its order: where the next mark begins at or after each place, and where the last
/// began at or before it, each byte read about once over all the places, where a search from each place would read on
/// to the text's end, or back to its start, every time that the mark is not there. The marks are any byte of `marks`
/// where `anyOf`, or else the string `marks`. Asked about an earlier place than the last, it searches anew. The text
/// may change between the questions, but not in its length nor in its marks: each mark stays where it was found.
class MarksInOrder {
public:
    MarksInOrder(std::string_view marks, bool anyOf) : _marks(marks), _anyOf(anyOf) {}

    std::size_t Next(std::string_view text, std::size_t at) {
        if (!_nextAsked || at < *_nextAsked || (_next != std::string_view::npos && _next < at))
            _next = _anyOf ? text.find_first_of(_marks, at) : text.find(_marks, at);
        _nextAsked = at;
        return _next;
    }

    std::size_t Last(std::string_view text, std::size_t at) {
        const std::size_t from = !_lastAsked || at < *_lastAsked ? 0 : *_lastAsked + 1;
        if (from == 0) _last = std::string_view::npos;
        if (at >= from && from <= text.size()) {
            const std::string_view rest = text.substr(from);
            const std::size_t found = _anyOf ? rest.find_last_of(_marks, at - from) : rest.rfind(_marks, at - from);
            if (found != std::string_view::npos) _last = from + found;
        }
        _lastAsked = at;
        return _last;
    }

private:
    std::string_view _marks;
    bool _anyOf;
    std::optional<std::size_t> _nextAsked;
    std::size_t _next = std::string_view::npos;
    std::optional<std::size_t> _lastAsked;
    std::size_t _last = std::string_view::npos;
};

/// Calls `paragraph(begin, end)` for each paragraph of the text, which a line feed, a carriage return, both, or U+2029
/// ends.
template <typename Paragraph>
void ForEachParagraph(std::string_view text, Paragraph paragraph) {
    MarksInOrder feeds("\n\r", true);
    MarksInOrder separators(kParagraphSeparator, false);
    for (std::size_t begin = 0;;) {
        const std::size_t feed = std::min({feeds.Next(text, begin), separators.Next(text, begin), text.size()});
        paragraph(begin, feed);
        if (feed == text.size()) return;
        if (text.compare(feed, 2, "\r\n") == 0)
            begin = feed + 2;
        else if (text.compare(feed, kParagraphSeparator.size(), kParagraphSeparator) == 0)
            begin = feed + kParagraphSeparator.size();
        else
            begin = feed + 1;
    }
}

/// Whether the text holds several paragraphs, each of which reads right to left.
bool RightToLeftParagraphs(std::string_view text) {
    bool all = text.find_first_of("\n\r") != std::string_view::npos || Contains(text, kParagraphSeparator);
    ForEachParagraph(text, [&](std::size_t begin, std::size_t end) {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        all = all && pango_find_base_dir(text.data() + begin, static_cast<int>(end - begin)) == PANGO_DIRECTION_RTL;
        G_GNUC_END_IGNORE_DEPRECATIONS
    });
    return all;
}

/// Whether lines of words as wide as `widest` at most (see `WidestItSets`) are certainly wider than a long line that
/// reaches `longReach` at most, by more than the box, at every size that the style sets them at: both grow with the
/// size, the box does not, so that holds at every size where it holds at the least. A word set alone is no more than a
/// few units wider than on its line, which a quarter covers; a tab is not counted so closely: where the letters before
/// it nearly fill a stop, the line takes a stop for them and the tab, which a line of right-to-left letters counts
/// nearly two, so that only lines without tabs are told so. Lines right to left that line up on the widest then show
/// only the words in the box, and the long line stands out of it, however wide.
bool WordsCarryPastTheLongLine(double widest, double longReach, const TextStyle& style, Vec2 box) {
    if (box.x <= 0 || !(style.size > 0)) return false;
    const float least = style.minSize > 0 ? std::min(style.minSize, style.size) : style.size;
    const double boxAtTheStylesSize = static_cast<double>(ToPango(box.x + kFitTolerance)) * style.size / least;
    return widest / kCertainlyOver > kCertainlyOver * (longReach + boxAtTheStylesSize);
}

/// Whether the text holds nothing but line feeds, carriage returns and U+2029: empty paragraphs, or none.
bool OnlyParagraphBreaks(std::string_view text) {
    for (std::size_t at = text.find_first_not_of("\n\r"); at != std::string_view::npos;
         at = text.find_first_not_of("\n\r", at + kParagraphSeparator.size()))
        if (text.compare(at, kParagraphSeparator.size(), kParagraphSeparator) != 0) return false;
    return true;
}

/// Whether vertical tabs, form feeds or U+0085 join the line of the text from `begin` to `end`, and the rest of the
/// text holds nothing but line feeds, carriage returns and U+2029. Beside other lines, such a line keeps its joiners in
/// what the shaper is handed: left out there, they were found to set it lower than in the whole text.
bool JoinedAlone(std::string_view text, std::size_t begin, std::size_t end) {
    const std::string_view line = text.substr(begin, end - begin);
    return (line.find_first_of("\v\f") != std::string_view::npos || Contains(line, "\u0085")) &&
           OnlyParagraphBreaks(text.substr(0, begin)) && OnlyParagraphBreaks(text.substr(end));
}

/// Of the lines of a text that does not wrap, which line feeds, carriage returns, U+2029 and U+2028 end, asked in the
/// order of the text: whether vertical tabs, form feeds or U+0085 join the one around a byte of several, as the shaper
/// ends no line at them, in a text of no other line but empty paragraphs (see `JoinedAlone`). Each line is read once;
/// what changes between the asks may move no such break.
class LinesInOrder {
public:
    bool Joined(std::string_view text, std::size_t at) {
        if (at < _end) return _joined;
        const auto after = [&](MarksInOrder& marks, std::size_t size) {
            const std::size_t last = marks.Last(text, at);
            return last == std::string_view::npos ? 0 : last + size;
        };
        const std::size_t begin = std::max(
            {after(_feeds, 1), after(_paragraphs, kParagraphSeparator.size()), after(_lines, kLineSeparator.size())});
        _end = std::min({_feeds.Next(text, at), _paragraphs.Next(text, at), _lines.Next(text, at), text.size()});
        _joined = JoinedAlone(text, begin, _end);
        return _joined;
    }

private:
    MarksInOrder _feeds{"\n\r", true};
    MarksInOrder _paragraphs{kParagraphSeparator, false};
    MarksInOrder _lines{kLineSeparator, false};
    std::size_t _end = 0;
    bool _joined = false;
};

/// Whether a text that does not wrap holds a run of tabs that carries its line past the side of the box at the least
/// size (see `TabsCarryingPastTheSide`), and so past it at every size, while every line of it, ended by a line feed, a
/// carriage return, U+2028 or U+2029, is certainly within what the shaper measures at that size, each of its words set
/// alone once and each tab after a tab counted a stop (see `WidestItSets`). Not told across a vertical tab, a form feed
/// or U+0085, along which the stops are summed on past the line shown. The words set are added to `shaped`.
bool PastTheSideAndMeasuredAtTheLeastSize(std::string_view text, const Shaper& shaper, const TextStyle& style,
                                          const RichText& rich, Vec2 box, std::size_t& shaped) {
    if (text.find_first_of("\v\f") != std::string_view::npos || Contains(text, "\u0085")) return false;
    std::size_t longest = 0;
    for (std::size_t at = text.find('\t'); at != std::string_view::npos; at = text.find('\t', at)) {
        const std::size_t end = std::min(text.find_first_not_of('\t', at), text.size());
        longest = std::max(longest, end - at);
        at = end;
    }
    double stop = 0;
    const std::size_t past = TabsCarryingPastTheSide(shaper, style, rich, box, stop);
    if (past == 0 || longest < past) return false;
    TextStyle least = style;
    if (style.minSize > 0) least.size = std::min(style.minSize, style.size);
    for (std::size_t begin = 0; begin <= text.size();) {
        std::size_t end = text.find_first_of("\n\r", begin);
        if (end == std::string_view::npos) end = text.size();
        end = std::min(
            {end, FindBefore(text, kLineSeparator, begin, end), FindBefore(text, kParagraphSeparator, begin, end)});
        const std::optional<double> width =
            WidestItSets(text.substr(begin, end - begin), shaper, least, rich, shaped, true, true);
        if (!width || *width > static_cast<double>(kWidthMeasured)) return false;
        if (end == text.size()) break;
        begin = end + (text[end] == '\n' || text[end] == '\r' ? 1 : kLineSeparator.size());
    }
    return true;
}

/// Of a centred line that does not wrap, which vertical tabs, form feeds or U+0085 join: the stretches of it to write
/// as word joiners wholly, letters and all, each from a run's second tab to a later run's second tab, one before what
/// the box may show and one after it, and how many runs each holds past their first tabs (see
/// `CentredJoinedStretches`).
struct WholeStretches {
    std::size_t taken = 0;
    std::pair<std::size_t, std::size_t> before;
    std::pair<std::size_t, std::size_t> after;
    /// How many stops the line left holds at most.
    double mostLeft = 0;
};

/// Of such a line, whose runs written `runs` stand about where `second` tells in stops, of which `away` are written as
/// joiners past their first tabs wherever they stand (see `CentredJoinedStretches`): its stretches to write wholly. A
/// stretch from a run's second tab begins on a stop, as the tab before it ends on one, and one that ends on the tab
/// that ends the first of a run takes as many stops as its letters, tabs and joiners set wherever it stands: taken of
/// as many runs of the same lengths and of the same letters after them, one nearest the line's beginning, wholly
/// before what the box may show, and one nearest its end, wholly after it, they take as many stops off either side
/// of it, which stands where the whole line sets it. None where no such pair is found.
std::optional<WholeStretches> WholeStretchesAwayFromTheMiddle(
    std::string_view text, const std::vector<std::pair<std::size_t, std::size_t>>& runs,
    const std::vector<std::pair<double, double>>& second, const std::vector<std::size_t>& away, double lastStops,
    double half) {
    // Of fewer lines, the tabs written of each run cost the shaper less than the runs left whole about the middle.
    if (runs.size() < kRunsLeftOutWhole) return std::nullopt;
    const std::size_t units = runs.size() - 1;
    // The stretch from the second tab of run `k` to that of the next, told by the run's length and the letters after
    // it, each distinct piece of which is read once.
    std::map<std::string_view, std::size_t, std::less<>> pieces;
    std::vector<std::pair<std::size_t, std::size_t>> keys;
    for (std::size_t k = 0; k < units; ++k) {
        const std::string_view piece = text.substr(runs[k].second, runs[k + 1].first - runs[k].second);
        keys.emplace_back(runs[k].second - runs[k].first, pieces.emplace(piece, pieces.size()).first->second);
    }
    // Past the stretch before, the line's middle stands half of what is between the two and of the difference of what
    // is before the one and after the other: at least half the box away from each where that is wide enough.
    const auto tabsOf = [&](std::size_t k) { return static_cast<double>(runs[k].second - runs[k].first - away[k]); };
    const double tailLeast = tabsOf(units) - 1;
    const double tailMost = tailLeast + lastStops + 1;
    const auto moreOf = [&](std::size_t taken) { return (runs[taken].first - runs[0].first) % 3; };
    const auto farEnough = [&](std::size_t taken) {
        const auto more = static_cast<double>(moreOf(taken));
        const double between = second[units - taken].first - second[taken].first + more;
        const double headLeast = second[0].first + more;
        const double headMost = second[0].second + more;
        return between - std::max(headMost - tailLeast, tailMost - headLeast) >= 2 * half;
    };
    WholeStretches whole;
    whole.taken = units / 2;
    while (whole.taken > 0 && !farEnough(whole.taken)) --whole.taken;
    // The most stretches taken on each side whose bytes are the same, fewer by a few where they differ.
    for (std::size_t tries = 0;; ++tries, --whole.taken) {
        if (whole.taken == 0 || tries == 8) return std::nullopt;
        std::vector<std::pair<std::size_t, std::size_t>> first(keys.begin(), keys.begin() + whole.taken);
        std::vector<std::pair<std::size_t, std::size_t>> last(keys.end() - whole.taken, keys.end());
        std::ranges::sort(first);
        std::ranges::sort(last);
        if (first == last) break;
    }
    // Three bytes to a joiner: the first run of each keeps as many tabs more.
    const std::size_t more = moreOf(whole.taken);
    const std::size_t from = units - whole.taken;
    if (runs[0].second - runs[0].first < more + 2 || runs[from].second - runs[from].first < more + 2)
        return std::nullopt;
    // What is before the one, between the two and after the other, each piece of letters as wide as it may be.
    whole.mostLeft =
        second[0].second + second[from].second - second[whole.taken].second + 2 * static_cast<double>(more) + tailMost;
    whole.before = {runs[0].first + 1 + more, runs[whole.taken].first + 1};
    whole.after = {runs[from].first + 1 + more, runs[units].first + 1};
    return whole;
}

/// Of a centred line that does not wrap, from `begin` to `end`, which vertical tabs, form feeds or U+0085 join (see
/// `JoinedAlone`): the stretches of its long runs of tabs to write as word joiners, as many tabs before the part that
/// the box may show as after it, each run keeping its first tab, which advances to the stop past the letters before
/// it, and its last. Each tab so written takes a stop off the line, which the line's middle stands on: what lies
/// between the stretches stays where the whole line sets it, and the rest moves away from the box. Where the middle
/// stands is told in stops, which every size sets alike: each tab of a run after its first advances a stop, and the
/// letters before it, each distinct piece of them set alone once (see `WidestItSets`), with the first tab at least one
/// and at most as many as they are wide and an eighth, and a stop more. None where the line left would not be certainly
/// measured, or nothing need be written; the pieces set are added to `shaped`. Left to right, each long run shows its
/// beginning, and past its first `keeps` tabs as many of the rest as three bytes take are written as joiners whatever
/// else is (see `WithFewTabsInARun`), which take no width: its stops are told without them, only tabs of its first
/// `keeps` are written besides, and those joiners are among the stretches, so that the line's runs are written by these
/// alone.
/// The runs so written are those of at least `shortest` tabs; the tabs of shorter runs are among the letters.
/// `leftTooWide` tells whether none are written as the line left would not be certainly measured.
std::vector<std::pair<std::size_t, std::size_t>> CentredJoinedStretchesOfRuns(
    std::string_view text, std::size_t begin, std::size_t end, const Shaper& shaper, const TextStyle& style,
    const RichText& rich, Vec2 box, std::size_t keeps, std::size_t shortest, bool& leftTooWide, std::size_t& shaped) {
    leftTooWide = false;
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t at = text.find('\t', begin); at < end; at = text.find('\t', at)) {
        const std::size_t runEnd = std::min(text.find_first_not_of('\t', at), end);
        if (runEnd - at >= shortest) runs.emplace_back(at, runEnd);
        at = runEnd;
    }
    if (runs.empty()) return {};
    // Letters of the other direction than the line's, digits in a line right to left, and marks of direction set the
    // stops of the tabs after them otherwise than the pieces set alone tell (see `WidestItSets`): such a line is left.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const PangoDirection direction = pango_find_base_dir(text.data() + begin, static_cast<int>(end - begin));
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (direction != PANGO_DIRECTION_LTR && direction != PANGO_DIRECTION_RTL) return {};
    const bool rightToLeft = direction == PANGO_DIRECTION_RTL;
    for (const char* at = text.data() + begin; at < text.data() + end; at = g_utf8_next_char(at)) {
        const PangoBidiType type = BidiTypeOf(g_utf8_get_char(at));
        if (IsAnExplicitMark(type) || type == PANGO_BIDI_TYPE_AN ||
            (rightToLeft ? type == PANGO_BIDI_TYPE_L || type == PANGO_BIDI_TYPE_EN
                         : type == PANGO_BIDI_TYPE_R || type == PANGO_BIDI_TYPE_AL))
            return {};
    }
    const double stop = FirstStop(shaper, style, rich);
    const double leastStop = LeastFirstStop(shaper, style, rich);
    if (!(stop > 0) || !(leastStop > 0)) return {};
    // Of each distinct piece of letters between the runs, how wide it is at most, in stops.
    std::map<std::string_view, double, std::less<>> pieces;
    std::size_t distinct = 0;
    const auto stopsOf = [&](std::size_t from, std::size_t to) -> std::optional<double> {
        if (from == to) return 0.0;
        const std::string_view piece = text.substr(from, to - from);
        if (const auto known = pieces.find(piece); known != pieces.end()) return known->second;
        distinct += piece.size();
        if (distinct > kBlockBytes) return std::nullopt;
        const std::optional<double> width = WidestItSets(piece, shaper, style, rich, shaped, true);
        if (!width) return std::nullopt;
        return pieces.emplace(piece, *width / stop).first->second;
    };
    // Of each long run left to right, the tabs past its first `keeps` written as joiners that show its beginning; a
    // shorter run is written only where it lies away from what the box may show, as right to left.
    const auto awayOf = [&](std::size_t at, std::size_t runEnd) -> std::size_t {
        return rightToLeft || runEnd - at < kTabsInALongRun || runEnd - at <= keeps + 1
                   ? 0
                   : (runEnd - at - keeps - 1) / 3 * 3;
    };
    // Where each run's second tab begins, at least and at most, in stops from the line's beginning.
    std::vector<std::pair<double, double>> second;
    double least = 0;
    double most = 0;
    std::size_t from = begin;
    for (const auto& [at, runEnd] : runs) {
        const std::optional<double> letters = stopsOf(from, at);
        if (!letters) return {};
        least += 1;
        most += std::ceil(*letters + 1.0 / 8) + 1;
        second.emplace_back(least, most);
        const auto later = static_cast<double>(runEnd - at - awayOf(at, runEnd) - 1);
        least += later;
        most += later;
        from = runEnd;
    }
    const std::optional<double> last = stopsOf(from, end);
    if (!last) return {};
    most += *last + 1;
    // What the box may show, at every size: the middle of the line, and half the box on either side, in the stops of
    // the least size, which are the narrowest, and a few more.
    const double half = static_cast<double>(ToPango(box.x + kFitTolerance)) / leastStop / 2 + 4;
    const double showsFrom = least / 2 - half;
    const double showsTo = most / 2 + half;
    const double widestStop = StopsAt(shaper, style, style.size, false, false).second;
    std::vector<std::size_t> away;
    for (const auto& [at, runEnd] : runs) away.push_back(awayOf(at, runEnd));
    // Far from the middle, whole stretches of the line, letters and all; the runs that they hold are left to them.
    const std::optional<WholeStretches> whole = WholeStretchesAwayFromTheMiddle(text, runs, second, away, *last, half);
    const auto held = [&](std::size_t run) {
        return whole && (run < whole->taken || (run >= runs.size() - 1 - whole->taken && run < runs.size() - 1));
    };
    // Of each run, the tabs that lie wholly before what the box may show, and those wholly after it, three to a joiner.
    std::vector<std::pair<std::size_t, std::size_t>> before;
    std::vector<std::pair<std::size_t, std::size_t>> after;
    std::size_t beforeTabs = 0;
    std::size_t afterTabs = 0;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        if (held(run)) continue;
        const auto [at, runEnd] = runs[run];
        // Where joiners show the run's beginning, only the tabs before them are written here.
        const std::size_t away = awayOf(at, runEnd);
        const double lastKept = static_cast<double>(away > 0 ? keeps : runEnd - at - 1);
        // The tab at `k` ends at most `second.second + k` stops along, and begins at least `second.first + k - 1`.
        const double beforeEnd = std::min(lastKept, std::floor(showsFrom - second[run].second) + 1);
        const double afterBegin = std::max(1.0, std::ceil(showsTo - second[run].first + 1));
        if (beforeEnd > 1) {
            const std::size_t count = static_cast<std::size_t>(beforeEnd - 1) / 3 * 3;
            if (count > 0) before.emplace_back(at + 1, at + 1 + count);
            beforeTabs += count;
        }
        if (lastKept > afterBegin) {
            const std::size_t count = static_cast<std::size_t>(lastKept - afterBegin) / 3 * 3;
            const std::size_t stretchEnd = away > 0 ? at + keeps : runEnd - 1;
            if (count > 0) after.emplace_back(stretchEnd - count, stretchEnd);
            afterTabs += count;
        }
    }
    // As many on either side: those nearest the line's ends.
    const std::size_t each = std::min(beforeTabs, afterTabs);
    leftTooWide = ((whole ? whole->mostLeft : most) - 2 * static_cast<double>(each)) * widestStop * kCertainlyOver >=
                  static_cast<double>(kWidthMeasured);
    if ((each == 0 && !whole) || leftTooWide) return {};
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    std::size_t left = each;
    for (auto stretch = before.begin(); left > 0 && stretch != before.end(); ++stretch) {
        const std::size_t take = std::min(left, stretch->second - stretch->first);
        stretches.emplace_back(stretch->first, stretch->first + take);
        left -= take;
    }
    std::size_t right = each;
    std::vector<std::pair<std::size_t, std::size_t>> afterTaken;
    for (auto stretch = after.rbegin(); right > 0 && stretch != after.rend(); ++stretch) {
        const std::size_t take = std::min(right, stretch->second - stretch->first);
        afterTaken.emplace_back(stretch->second - take, stretch->second);
        right -= take;
    }
    stretches.insert(stretches.end(), afterTaken.rbegin(), afterTaken.rend());
    const auto withWhole = [&](std::vector<std::pair<std::size_t, std::size_t>> written) {
        if (!whole) return written;
        written.push_back(whole->before);
        written.push_back(whole->after);
        std::ranges::sort(written);
        return written;
    };
    if (rightToLeft) return withWhole(std::move(stretches));
    // Each run's joiners past its first `keeps` tabs, joined to a stretch that ends where they begin.
    std::vector<std::pair<std::size_t, std::size_t>> all;
    auto next = stretches.begin();
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const auto [at, runEnd] = runs[run];
        for (; next != stretches.end() && next->first < at + keeps; ++next) all.push_back(*next);
        const std::size_t away = awayOf(at, runEnd);
        if (away == 0 || held(run)) continue;
        if (!all.empty() && all.back().second == at + keeps)
            all.back().second += away;
        else
            all.emplace_back(at + keeps, at + keeps + away);
    }
    all.insert(all.end(), next, stretches.end());
    return withWhole(std::move(all));
}

/// Of such a line (see `CentredJoinedStretchesOfRuns`), the stretches written of its long runs; or where those alone
/// would leave it too wide to be certainly measured, as where shorter runs between them hold most of its tabs, of every
/// run of a few tabs, each of whose tabs after its first advances a stop as a long run's do.
std::vector<std::pair<std::size_t, std::size_t>> CentredJoinedStretches(std::string_view text, std::size_t begin,
                                                                        std::size_t end, const Shaper& shaper,
                                                                        const TextStyle& style, const RichText& rich,
                                                                        Vec2 box, std::size_t keeps,
                                                                        std::size_t& shaped) {
    bool leftTooWide = false;
    std::vector<std::pair<std::size_t, std::size_t>> stretches = CentredJoinedStretchesOfRuns(
        text, begin, end, shaper, style, rich, box, keeps, kTabsInALongRun, leftTooWide, shaped);
    if (stretches.empty() && leftTooWide)
        stretches = CentredJoinedStretchesOfRuns(text, begin, end, shaper, style, rich, box, keeps,
                                                 kTabsInAShortRunWritten, leftTooWide, shaped);
    return stretches;
}

/// The text with the tabs of each long run after its first `TabsPastTheSide` written, each three bytes of them, as word
/// joiners, which show nothing, take no width and break no line: past the side of the box, those tabs show nothing
/// either, on a line that the run ends where it wraps, while the shaper finds each tab's stop at a cost that grows with
/// the tabs before it on the line, and hands each tab a run of its own. The last tab breaks the line after the run as
/// the run did, and it and the few before it that three bytes do not take stay tabs. Where the box may show the
/// run's end instead (see `WhatARunShows`), its middle is so written: its last as many stay tabs too, or in a
/// wrapping box four times as many, as past its side the shaper advances each by less than a stop, so that the tabs
/// in the box are the same ones as in the whole line, whichever end of it shows; a wrapping line cut off with "…"
/// shows its beginning.
/// The text that the caret moves over is the player's own. The stretch of each run so written, from the first joiner
/// to the last, or where only the last tabs stay to the run's end, is added to `written`; of those of a run whose end
/// may show, those that are all joiners, are added past their first joiner in each span to `quiet`. `farEndKept` tells
/// whether a line right to left after lines of words keeps its far end as wide as they are (see `besideWords`).
RichText WithFewTabsInARun(RichText rich, const Shaper& shaper, const TextStyle& style, Vec2 box,
                           std::vector<std::pair<std::size_t, std::size_t>>& written,
                           std::vector<std::pair<std::size_t, std::size_t>>& quiet,
                           std::vector<std::pair<std::size_t, std::size_t>>& linesLeftOut, bool& farEndKept,
                           std::size_t& shaped) {
    std::string& text = rich.plain;
    double stop = 0;
    const std::size_t kept = TabsPastTheSide(shaper, style, rich, box, stop);
    if (kept == 0) return rich;
    // Long runs set whole carry their line past what the shaper measures at the largest size once they hold this many
    // tabs after the first of each run, which may advance less than a stop.
    const double firstStop = FirstStop(shaper, style, rich);
    const auto tooWide = static_cast<std::size_t>(static_cast<double>(kWidthMeasured) / firstStop) + 1;
    // Of such a line, each end keeps so many tabs that it reaches far past any screen at every size.
    const auto farTabs = static_cast<std::size_t>(static_cast<double>(kWidthMeasured) / kFarPart /
                                                  std::max(stop, LeastFirstStop(shaper, style, rich))) +
                         1;
    // The paragraph of the last run so counted: where it ends, the tabs of its long runs, and those before the run.
    std::size_t budgetEnd = 0;
    std::size_t paragraphTabs = 0;
    std::size_t tabsBefore = 0;
    bool measureless = false;
    bool centred = false;
    bool evenly = false;
    // Of the paragraph that ends there, the bytes of its lines, which a line separator or its end ends, but those so
    // long that their runs are written as the one counted last.
    std::size_t linesEnd = std::string::npos;
    std::size_t shortLines = 0;
    // And how far those lines could reach, in the shaper's units at the largest size: each tab at most a stop and the
    // least space before it past where the line stands, and a stop more for each run; each other byte the widest.
    double shortReach = 0;
    // Their beginnings and ends, whether any holds a long run, and how many of its lines are too wide to measure.
    std::vector<std::pair<std::size_t, std::size_t>> shortLinesAt;
    bool shortRuns = false;
    std::size_t wideLines = 0;
    // How wide the widest of those lines is at most (see `WidestItSets`), told once where it is needed: at the
    // largest size, or where they hold long runs, at the least, against which the stops that the ends keep are counted.
    std::optional<std::optional<double>> widestShort;
    TextStyle leastStyle = style;
    if (style.minSize > 0) leastStyle.size = std::min(style.minSize, style.size);
    const auto widestShortOf = [&] {
        if (!widestShort) {
            widestShort.emplace(0.0);
            for (const auto& [from, to] : shortLinesAt) {
                const std::optional<double> width = WidestItSets(std::string_view(text).substr(from, to - from), shaper,
                                                                 shortRuns ? leastStyle : style, rich, shaped, true);
                if (!width) {
                    widestShort->reset();
                    break;
                }
                **widestShort = std::max(**widestShort, *width);
            }
        }
        return *widestShort;
    };
    // Of its lines too wide to measure, where each holds one long run and lines up on the widest (see `evenly`): the
    // tabs of the longest, and those written of each within `farTabs` of it.
    std::size_t longest = 0;
    std::size_t evenTabs = 0;
    // Of a line so counted alone, the tabs that each end of it keeps: `farTabs`, or where a line of words beside it
    // lines up on it, as many more as keep it the widest.
    std::size_t endTabs = farTabs;
    // Of a centred line so counted, the tabs kept at each end, and on either side of its middle.
    std::size_t centredEnds = farTabs;
    std::size_t centredMiddle = farTabs / 2;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const bool leftToRightText = pango_find_base_dir(text.data(), static_cast<int>(text.size())) == PANGO_DIRECTION_LTR;
    G_GNUC_END_IGNORE_DEPRECATIONS
    float largest = style.size;
    for (const RichText::Span& span : rich.spans) largest = std::max(largest, span.size.value_or(0));
    // The widest stop that a line may take, in any of the fonts of the text, looked up once where it is needed.
    std::optional<double> widestStop;
    const auto widestStopOf = [&] {
        if (!widestStop)
            widestStop =
                StopsAt(shaper, style, largest, true, true).second + std::max(style.embolden, 0.0f) * PANGO_SCALE;
        return *widestStop;
    };
    // A span's attributes begin and end between letters.
    std::vector<std::size_t> edges;
    for (const RichText::Span& span : rich.spans) edges.insert(edges.end(), {span.begin, span.end});
    std::ranges::sort(edges);
    const auto inside = [&](std::size_t joiner) {
        const auto edge = std::ranges::upper_bound(edges, joiner);
        return edge != edges.end() && *edge < joiner + 3;
    };
    // The joiners written from `first` to `last`, past the first of each stretch of them in one span, which the shaper
    // sets in that span's font, so that the line is as tall as with all of them. Where a span begins between two
    // joiners, the first of the later span stays three tabs: each stretch after the first follows a tab, whose caret
    // goes before that of the stretch's joiner (see `PutsBackWhatIsLeftOut`).
    const auto quietInSpans = [&](std::size_t first, std::size_t last) {
        auto edge = std::ranges::upper_bound(edges, first);
        for (std::size_t begin = first; begin < last;) {
            while (text.compare(begin, 3, "\u2060") != 0 && begin + 3 <= last) begin += text[begin] == '\t' ? 1 : 3;
            if (begin + 3 > last) break;
            while (edge != edges.end() && *edge <= begin) ++edge;
            std::size_t stop = begin;
            while (stop < last && (edge == edges.end() || *edge > stop) && text.compare(stop, 3, "\u2060") == 0)
                stop += 3;
            if (begin > first && text[begin - 1] != '\t') {
                text.replace(begin, 3, "\t\t\t");
                begin += 3;
            }
            if (stop > begin + 3) quiet.emplace_back(begin + 3, stop);
            begin = stop;
        }
    };
    const bool oneParagraph = text.find_first_of("\n\r\v\f") == std::string::npos && !Contains(text, "\u0085") &&
                              !Contains(text, "\u2028") && !Contains(text, "\u2029");
    const bool ownJoiners = Contains(text, "\u2060");
    // The runs come in the order of the text: each paragraph's direction is read once, for its first run.
    std::size_t paragraphEnd = 0;
    // Of the paragraph that a line feed, a carriage return or U+2029 ends that the last run so read lies in: where it
    // ends, and whether it shows its beginning cut off with "…" (see `ShowsItsBeginningCutOff`).
    std::size_t cutOffEnd = 0;
    bool cutOffParagraph = false;
    // Of such a paragraph, whose first long run carries its line past the box's side: its end, once that run is
    // written. Its later long runs keep none of their tabs but the last, past which nothing shows either: the first
    // tabs that each kept would add up along the one line, across vertical tabs, form feeds and U+0085, to past what
    // the shaper measures.
    std::size_t carriedPastTheSide = 0;
    PangoDirection paragraphDirection = PANGO_DIRECTION_LTR;
    // The runs are visited in the order of the text, and the breaks around each are found from those around the last:
    // writing three tabs as a joiner, or back, moves no byte and makes or breaks no line feed or separator.
    MarksInOrder feeds("\n\r", true);
    MarksInOrder paragraphSeparators(kParagraphSeparator, false);
    MarksInOrder lineSeparators(kLineSeparator, false);
    const auto direction = [&](std::size_t at) {
        if (at >= paragraphEnd) {
            const std::size_t feed = feeds.Last(text, at);
            const std::size_t begin = feed == std::string::npos ? 0 : feed + 1;
            paragraphEnd = std::min(feeds.Next(text, at), text.size());
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            paragraphDirection = pango_find_base_dir(text.data() + begin, static_cast<int>(paragraphEnd - begin));
            G_GNUC_END_IGNORE_DEPRECATIONS
        }
        return paragraphDirection;
    };
    const auto paragraphBegin = [&](std::size_t at) {
        const std::size_t feed = feeds.Last(text, at);
        return feed == std::string::npos ? 0 : feed + 1;
    };
    // The tabs of the long runs from `from` to `to`, and how many runs they make.
    const auto longTabs = [&](std::size_t from, std::size_t to) {
        std::pair<std::size_t, std::size_t> tabs{0, 0};
        const std::string_view before = std::string_view(text).substr(0, to);
        for (std::size_t tab = before.find('\t', from); tab < to; tab = before.find('\t', tab)) {
            const std::size_t runEnd = std::min(text.find_first_not_of('\t', tab), text.size());
            if (runEnd - tab >= kTabsInALongRun) {
                tabs.first += runEnd - tab;
                ++tabs.second;
            }
            tab = runEnd;
        }
        return tabs;
    };
    // Of lines too wide to measure that line up on the widest, each of its tabs and its other bytes, and whether each
    // holds one long run: the tabs of the longest, and those written of each within `farTabs` of it (see `evenly`).
    const auto evenOf = [&](const std::vector<std::pair<std::size_t, std::size_t>>& wide, bool oneRunEach) {
        std::size_t most = 0;
        for (const auto& line : wide) most = std::max(most, line.first);
        std::size_t nearest = most;
        bool fewWords = true;
        bool apart = false;
        for (const auto& [lineTabs, words] : wide) {
            if (lineTabs + farTabs >= most) {
                nearest = std::min(nearest, lineTabs);
                continue;
            }
            apart = true;
            fewWords = fewWords && static_cast<double>(words) * kWidestPerByte * largest * PANGO_SCALE <
                                       static_cast<double>(farTabs) * stop / 4;
        }
        const std::size_t keep = (apart ? 3 : 2) * farTabs;
        const std::size_t base = apart ? most : nearest;
        return std::pair(most, wide.size() > 1 && oneRunEach && fewWords && base > keep ? (base - keep) / 3 * 3 : 0);
    };
    // The lines of all the paragraphs of a text line up on the widest of them all, the lines too wide to measure of
    // every paragraph as those of one (see `evenly`): so they are counted together, where each paragraph reads right
    // to left, which no line then sets flush against the box. Of them all, the tabs of the longest, those written of
    // each line within `farTabs` of it, and the bytes of the other lines; none where that does not hold.
    struct Together {
        std::size_t longest = 0;
        std::size_t evenTabs = 0;
        std::size_t shortLines = 0;
    };
    std::optional<std::optional<Together>> together;
    const auto togetherOf = [&]() -> std::optional<Together> {
        if (together) return *together;
        together.emplace();
        if (oneParagraph || text.find('\f') != std::string::npos || Contains(text, "\u0085")) return std::nullopt;
        std::vector<std::pair<std::size_t, std::size_t>> wide;
        bool oneRunEach = true;
        std::size_t shortBytes = 0;
        if (!RightToLeftParagraphs(text)) return std::nullopt;
        ForEachParagraph(text, [&](std::size_t begin, std::size_t feed) {
            for (std::size_t from = begin; from < feed;) {
                const std::size_t to = FindBefore(text, kLineSeparator, from, feed);
                const auto [lineTabs, lineRuns] = longTabs(from, to);
                if (lineTabs - lineRuns < tooWide) {
                    shortBytes += to - from;
                } else {
                    wide.emplace_back(lineTabs, to - from - lineTabs);
                    oneRunEach = oneRunEach && lineRuns == 1;
                }
                from = to + kLineSeparator.size();
            }
        });
        const auto [most, even] = evenOf(wide, oneRunEach);
        together->emplace(Together{most, even, shortBytes});
        return *together;
    };
    // Of a text of several paragraphs, whose lines too wide to measure hold few bytes but tabs, beside lines of words
    // that hold no tab: whether the widest line of words of them all certainly carries past the longest of those lines
    // by more than the box (see `WordsCarryPastTheLongLine`). The lines of every paragraph line up on the widest,
    // which is then a line of words, so that each long line right to left stands as far out of the box as where its
    // paragraph is the text's only one, first in it or after a line of words, and the box shows only the end of one
    // left to right set from the right, as of the words, or its beginning (see `besideWords`). Told once.
    std::optional<bool> wordsPastEveryLongLine;
    const auto wordsPastEveryLongLineOf = [&] {
        if (wordsPastEveryLongLine) return *wordsPastEveryLongLine;
        wordsPastEveryLongLine = false;
        if (oneParagraph || text.find_first_of("\v\f") != std::string::npos || Contains(text, "\u0085")) return false;
        // The lines are read first, and the words set only where they may be wide enough, each byte at its widest.
        bool fits = true;
        double longReach = 0;
        std::vector<std::pair<std::size_t, std::size_t>> wordLines;
        ForEachParagraph(text, [&](std::size_t begin, std::size_t feed) {
            for (std::size_t from = begin; fits && from < feed;) {
                const std::size_t to = FindBefore(text, kLineSeparator, from, feed);
                const auto [lineTabs, lineRuns] = longTabs(from, to);
                if (lineTabs - lineRuns >= tooWide) {
                    const double restReach =
                        static_cast<double>(to - from - lineTabs) * kWidestPerByte * largest * PANGO_SCALE;
                    fits = restReach < static_cast<double>(kWidthMeasured) / 4;
                    longReach =
                        std::max(longReach, (static_cast<double>(lineTabs) * 9 / 8 + static_cast<double>(lineRuns)) *
                                                    widestStopOf() +
                                                restReach);
                } else if (std::string_view(text).substr(from, to - from).find('\t') != std::string_view::npos) {
                    fits = false;
                } else {
                    wordLines.emplace_back(from, to);
                }
                from = to + kLineSeparator.size();
            }
        });
        if (!fits) return false;
        // Of a text of many paragraphs, most lines are far too short to carry past: only those that may are set, up to
        // the first that does.
        for (const auto& [from, to] : wordLines) {
            const double reach = static_cast<double>(to - from) * kWidestPerByte * largest * PANGO_SCALE;
            if (!WordsCarryPastTheLongLine(reach, longReach, style, box)) continue;
            const std::optional<double> width =
                WidestItSets(std::string_view(text).substr(from, to - from), shaper, style, rich, shaped, true);
            if (!width) return false;
            if (WordsCarryPastTheLongLine(*width, longReach, style, box)) {
                wordsPastEveryLongLine = true;
                return true;
            }
        }
        return false;
    };
    // Whether vertical tabs, form feeds or U+0085 join the line of a run.
    LinesInOrder joinedLines;
    // Of a centred line that they join, where it ends, and the stretches written of its runs, up to the next (see
    // `CentredJoinedStretches`); not in the whole text that tests compare with, nor where spans set the letters.
    const bool centredUnwrapped = !style.wrap && !style.ellipsis && style.align == TextAlign::Center && box.x > 0 &&
                                  blockBytes != std::numeric_limits<std::size_t>::max() && rich.spans.size() <= 1;
    std::size_t centredJoinedEnd = 0;
    std::vector<std::pair<std::size_t, std::size_t>> centredJoined;
    std::size_t centredJoinedNext = 0;
    // Of a text of several paragraphs, each right to left or empty, whose lines too wide to measure hold one long run
    // each, one to a paragraph at most and each beside words in it, and too few other bytes to move their middles out
    // of what their runs keep there, beside lines of words that hold no tab: whether the widest line of words of them
    // all is laid out whole at every size, or certainly carries past the longest of those lines by more than the box
    // (see `WordsCarryPastTheLongLine`). Centred, the lines of every paragraph stand about the middle of the widest of
    // them all, which is the box's, so that each long line shows only the tabs about its own middle, as where its
    // paragraph is the text's only one (see `centredBesideWords`). Told once.
    std::optional<bool> centredParagraphs;
    const auto centredParagraphsOf = [&] {
        if (centredParagraphs) return *centredParagraphs;
        centredParagraphs = false;
        // Spans that set letters otherwise, or thickened letters, leave the words untold, as on one paragraph.
        const bool fontsOfTheirOwn =
            style.embolden > 0 || std::ranges::any_of(rich.spans, [](const RichText::Span& span) {
                return span.size || span.bold || span.italic || !span.sprite.empty();
            });
        if (oneParagraph || fontsOfTheirOwn || text.find_first_of("\v\f") != std::string::npos ||
            Contains(text, "\u0085"))
            return false;
        bool fits = true;
        double longReach = 0;
        std::vector<std::pair<std::size_t, std::size_t>> wordLines;
        ForEachParagraph(text, [&](std::size_t begin, std::size_t feed) {
            // An empty paragraph, which reads no way, stands about the middle as well, and is as high whatever it is
            // beside.
            if (begin == feed) return;
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            fits =
                fits && pango_find_base_dir(text.data() + begin, static_cast<int>(feed - begin)) == PANGO_DIRECTION_RTL;
            G_GNUC_END_IGNORE_DEPRECATIONS
            bool longLine = false;
            bool words = false;
            for (std::size_t from = begin; fits && from < feed;) {
                const std::size_t to = FindBefore(text, kLineSeparator, from, feed);
                const auto [lineTabs, lineRuns] = longTabs(from, to);
                const std::string_view line = std::string_view(text).substr(from, to - from);
                if (lineTabs - lineRuns >= tooWide) {
                    const double restReach =
                        static_cast<double>(to - from - lineTabs) * kWidestPerByte * largest * PANGO_SCALE;
                    fits = !longLine && lineRuns == 1 && restReach < static_cast<double>(farTabs) * stop;
                    longLine = true;
                    longReach =
                        std::max(longReach, (static_cast<double>(lineTabs) * 9 / 8 + 1) * widestStopOf() + restReach);
                } else if (line.find('\t') != std::string_view::npos) {
                    fits = false;
                } else if (static_cast<double>(line.size()) * kWidestPerByte * largest * PANGO_SCALE * kCertainlyOver >=
                           static_cast<double>(kWidthMeasured)) {
                    // Lines too short to reach past what the shaper measures, each byte at its widest, are not set.
                    wordLines.emplace_back(from, to);
                }
                words = words || (lineTabs - lineRuns < tooWide && !line.empty());
                from = to + kLineSeparator.size();
            }
            // A long line alone in its paragraph is not told so: its carets would not be the whole text's.
            fits = fits && (!longLine || words);
        });
        if (!fits) return false;
        double widest = 0;
        for (const auto& [from, to] : wordLines) {
            const std::optional<double> width =
                WidestItSets(std::string_view(text).substr(from, to - from), shaper, style, rich, shaped, true);
            if (!width) return false;
            widest = std::max(widest, *width);
        }
        centredParagraphs = widest * kCertainlyOver < static_cast<double>(kWidthMeasured) ||
                            WordsCarryPastTheLongLine(widest, longReach, style, box);
        return *centredParagraphs;
    };
    // Of a centred text of several paragraphs, whether each that holds a long run is one line of that run alone, whose
    // other bytes are too few to move its middle out of the run's middle tabs (see `centredAloneAmongOthers`). Where
    // one is not, such as a line of one run between many letters, or of two runs, which is laid out whole, a line of
    // one run alone beside it is written as before: its middle so written, the other's would not be the whole text's.
    // Told before any run is written, over the text as it is.
    bool longRunsAlone = false;
    if (style.align == TextAlign::Center && !style.wrap && !style.ellipsis && !oneParagraph) {
        longRunsAlone = true;
        ForEachParagraph(text, [&](std::size_t begin, std::size_t feed) {
            const auto [tabs, runs] = longTabs(begin, feed);
            if (!longRunsAlone || runs == 0) return;
            const double restReach = static_cast<double>(feed - begin - tabs) * kWidestPerByte * largest * PANGO_SCALE;
            longRunsAlone = runs == 1 && restReach < static_cast<double>(farTabs) * stop &&
                            OneLine(std::string_view(text).substr(begin, feed - begin));
        });
    }
    for (std::size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t', at)) {
        const std::size_t end = std::min(text.find_first_not_of('\t', at), text.size());
        const std::size_t run = end - at;
        RunShows shows =
            run < kTabsInALongRun
                ? RunShows::Whole
                : WhatARunShows(style, oneParagraph, style.wrap ? PANGO_DIRECTION_LTR : direction(at), box.x > 0);
        // Cut off with "…", the paragraphs of a text of several show their beginnings (see `ShowsItsBeginningCutOff`):
        // the run's tabs past its first are left out of the shaper's copy, as in a box that wraps.
        bool cutOff = false;
        if (shows == RunShows::Whole && run >= kTabsInALongRun) {
            if (at >= cutOffEnd) {
                std::size_t begin = 0;
                std::tie(begin, cutOffEnd) = ParagraphAround(text, at);
                cutOffParagraph =
                    ShowsItsBeginningCutOff(style, oneParagraph, std::string_view(text), begin, cutOffEnd, box.x > 0);
            }
            cutOff = cutOffParagraph;
            if (cutOff) shows = RunShows::Beginning;
        }
        const std::size_t keeps = cutOff && carriedPastTheSide == cutOffEnd ? 0 : kept;
        if (cutOff) carriedPastTheSide = cutOffEnd;
        // Where the long runs of a paragraph, set whole, carry its line past what the shaper measures, the tabs
        // between the first and the last so many of them are written too, but for the last of each run, which
        // ends it at a stop as before: each end of the line reaches far past any screen, and what lines up on it
        // stands as far out of the box. Lines whose run's beginning shows are cut past the side instead, and the
        // lines of a paragraph that wraps, each of which holds only some of its runs, are left whole.
        std::pair<std::size_t, std::size_t> far{end, end};
        // Each stretch of the run so written, in the order of the text.
        std::vector<std::pair<std::size_t, std::size_t>> stretches;
        if (!style.wrap && run >= kTabsInALongRun && shows != RunShows::Beginning && tooWide > 2 * farTabs) {
            if (at >= budgetEnd) {
                // A line separator ends the line, and the stops of the next are spaced from its start; U+2029 ends
                // its paragraph too, as a line feed does. The shaper sums the stops on across a vertical tab, a form
                // feed and U+0085, which end no line there, with a width or without.
                const std::size_t feedAt = std::min(feeds.Next(text, at), text.size());
                const std::size_t feed = std::min(paragraphSeparators.Next(text, at), feedAt);
                const std::size_t separatorBefore = paragraphSeparators.Last(text, at);
                const std::size_t begin = separatorBefore == std::string::npos || separatorBefore < paragraphBegin(at)
                                              ? paragraphBegin(at)
                                              : separatorBefore + kParagraphSeparator.size();
                budgetEnd = std::min(lineSeparators.Next(text, at), feed);
                const std::size_t separator = lineSeparators.Last(text, at);
                const std::size_t lineBegin =
                    separator == std::string::npos || separator < begin ? begin : separator + kLineSeparator.size();
                G_GNUC_BEGIN_IGNORE_DEPRECATIONS
                const PangoDirection lines =
                    begin == paragraphBegin(at) && feed == feedAt
                        ? direction(at)
                        : pango_find_base_dir(text.data() + begin, static_cast<int>(feed - begin));
                G_GNUC_END_IGNORE_DEPRECATIONS
                const auto [tabs, runs] = longTabs(at, budgetEnd);
                paragraphTabs = tabs;
                tabsBefore = 0;
                // A paragraph that breaks its lines otherwise holds shorter lines. Of one whose lines a line separator
                // ends, the lines lined up on the widest, each line is counted alone where each other line is too
                // short to reach as far as what is left of it, or is so written itself: each end of it, which lines
                // up on the others, stays as far past the box.
                const std::string_view paragraph = std::string_view(text).substr(begin, feed - begin);
                if (feed != linesEnd) {
                    linesEnd = feed;
                    shortLines = 0;
                    shortReach = 0;
                    shortLinesAt.clear();
                    shortRuns = false;
                    widestShort.reset();
                    // Of each line too wide to measure, its tabs and its other bytes, where it holds one long run.
                    std::vector<std::pair<std::size_t, std::size_t>> wide;
                    bool oneRunEach = true;
                    for (std::size_t from = begin; from < feed;) {
                        const std::size_t to = FindBefore(text, kLineSeparator, from, feed);
                        const auto [lineTabs, lineRuns] = longTabs(from, to);
                        if (lineTabs - lineRuns < tooWide) {
                            shortLines += to - from;
                            shortLinesAt.emplace_back(from, to);
                            shortRuns = shortRuns || lineRuns > 0;
                            const std::string_view line = std::string_view(text).substr(from, to - from);
                            const auto tabs = static_cast<double>(std::ranges::count(line, '\t'));
                            double runsOfTabs = 0;
                            for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
                                 tab = line.find('\t', line.find_first_not_of('\t', tab)))
                                ++runsOfTabs;
                            shortReach +=
                                (tabs * 9 / 8 + runsOfTabs) * widestStopOf() +
                                (static_cast<double>(line.size()) - tabs) * kWidestPerByte * largest * PANGO_SCALE;
                        } else {
                            wide.emplace_back(lineTabs, to - from - lineTabs);
                            oneRunEach = oneRunEach && lineRuns == 1;
                        }
                        from = to + kLineSeparator.size();
                    }
                    // Each line within `farTabs` of the longest is written by as many tabs, which leaves the least of
                    // them `farTabs` at either end, or where a line stands further from the longest, the longest
                    // three times `farTabs`: each such line keeps its two ends alone, and stands as far out of the box
                    // as the whole text sets it, where its other bytes are too few to take that back.
                    wideLines = wide.size();
                    std::tie(longest, evenTabs) = evenOf(wide, oneRunEach);
                }
                // Only lines left to right set from the right, in a text that begins left to right, end where the
                // box shows them whatever the widest; others line up on it, where each other line counts whole,
                // and centred ones only left to right. Of lines that end where the box shows them, the short ones
                // need only stay within what the shaper measures, which their stops tell (see `shortReach`), however
                // many tabs they hold.
                centred = style.align == TextAlign::Center && !style.ellipsis;
                const bool flush = !centred && lines == PANGO_DIRECTION_LTR && leftToRightText;
                // Lines that line up on the widest keep where each stands against it where each long line, of one run,
                // is written by as many tabs, which move its end by as many stops: what the box shows of each is as
                // in the whole text. That holds in a text of the one paragraph in one span, and of several that each
                // read right to left, whose lines are counted together (see `Together`).
                const bool oneSpan =
                    std::ranges::all_of(edges, [&](std::size_t edge) { return edge == 0 || edge >= text.size(); });
                evenly = !flush && !centred && evenTabs > 0 && oneSpan && lines != PANGO_DIRECTION_NEUTRAL &&
                         begin == 0 && feed == text.size();
                // Of several paragraphs, counted together.
                std::optional<Together> all;
                if (!evenly && !flush && !centred && !style.ellipsis && oneSpan && wideLines > 0) all = togetherOf();
                if (all && all->evenTabs > 0) {
                    longest = all->longest;
                    evenTabs = all->evenTabs;
                    evenly = true;
                } else {
                    all.reset();
                }
                const std::size_t others = all               ? all->shortLines
                                           : flush || evenly ? shortLines
                                                             : paragraph.size() - (budgetEnd - lineBegin);
                endTabs = farTabs;
                // Lines that line up on a line of long runs beside them, each of whose ends keeps as many tabs as its
                // other lines are wide at most: each end, and the line's other bytes, within a quarter of what the
                // shaper measures, so that what is left of the line stays within it. Where they are wider, or so many
                // tabs would leave none of it out or carry the line past what the shaper measures, its ends keep
                // between them as many tabs as they are wide, each half of them at the style's size, where the line's
                // narrowest stop stands and its other lines are measured (each of its stops, and each of their letters,
                // is as wide at a smaller size in proportion, to within the quarter spare): each end within three
                // eighths of what the shaper measures at the line's widest stop, and not where the other lines hold
                // long runs: after lines of words too, whose line is then not cut past its first tabs, so that its
                // far end keeps its stops (see `LinesUpOnItsFarEnd`), but not where "…" cuts it off, whose ends so
                // written the shaper would step through tab by tab. Only in a text of the one paragraph, whose lines
                // line up on none of another. Where the other lines hold long runs, which are set whole, they are
                // counted at the least size, whose stops the ends keep; not where they are cut off with "…", which
                // writes their own tabs apart. Where the words, which hold no tab, are wider still, so that they are
                // certainly the widest line by more than the box, the long line opening its paragraph shows nothing in
                // the box: its ends keep only the tabs that carry past the box's side, so that it stays the narrower
                // line and keeps its height, and its middle is left out of what the shaper is handed.
                const auto besideWords = [&] {
                    if (flush || centred || wideLines != 1 || (shortRuns && style.ellipsis) ||
                        paragraphTabs - runs < tooWide)
                        return false;
                    // Of several paragraphs, only where the words are the widest line of them all, which every long
                    // line is written the same against: not by as many tabs as the others (see `Together`). A line
                    // left to right among them so keeps the tabs at its end that the box shows from the right.
                    if (begin != 0 || feed != text.size()) {
                        if (style.ellipsis || !oneSpan || lines == PANGO_DIRECTION_NEUTRAL ||
                            !wordsPastEveryLongLineOf())
                            return false;
                        endTabs = kept;
                        evenly = false;
                        return true;
                    }
                    const double quarter = static_cast<double>(kWidthMeasured) / 4;
                    const auto rest = static_cast<double>(budgetEnd - lineBegin - paragraphTabs);
                    const double restReach = rest * kWidestPerByte * largest * PANGO_SCALE;
                    if (restReach >= quarter) return false;
                    const std::optional<double> widest = widestShortOf();
                    if (!widest) return false;
                    const double reach = *widest * kCertainlyOver;
                    const std::size_t each = std::max(farTabs, static_cast<std::size_t>(reach / stop) + 1);
                    const auto half = static_cast<std::size_t>(reach / 2 / firstStop) + 1;
                    if (reach < quarter && 2 * each + 1 < paragraphTabs &&
                        2 * static_cast<double>(each) * widestStopOf() + restReach <
                            static_cast<double>(kWidthMeasured)) {
                        endTabs = each;
                    } else if (!shortRuns && (lineBegin == begin || !style.ellipsis) &&
                               static_cast<double>(half) * widestStopOf() < 3 * quarter / 2) {
                        endTabs = std::max(farTabs, half);
                        farEndKept = lineBegin > begin;
                    } else if (!shortRuns && !style.ellipsis && lineBegin == begin && lines == PANGO_DIRECTION_RTL &&
                               std::ranges::none_of(shortLinesAt,
                                                    [&](const std::pair<std::size_t, std::size_t>& line) {
                                                        return std::string_view(text)
                                                                   .substr(line.first, line.second - line.first)
                                                                   .find('\t') != std::string_view::npos;
                                                    }) &&
                               WordsCarryPastTheLongLine(
                                   *widest,
                                   (static_cast<double>(paragraphTabs) * 9 / 8 + static_cast<double>(runs)) *
                                           widestStopOf() +
                                       restReach,
                                   style, box)) {
                        endTabs = kept;
                    } else {
                        return false;
                    }
                    return true;
                };
                // A centred line right to left of one run, beside lines of words without tabs: every line stands
                // about the middle of the widest, which is the box's, so that of the long line the box shows only the
                // tabs about its own middle, and its ends lie past the box's sides, whichever line is the widest. It is
                // written about its middle (see below), keeping there, on either side, as many tabs as carry past the
                // box's side and as many more as its letters may move that from the run's middle: what lies past them
                // stands out of the box, and its ends keep only their first and last tabs. Only where the
                // words are laid out whole at every size, or are certainly wider than all of the long line by more
                // than the box (see `WordsCarryPastTheLongLine`), so that the box shows their middle as it shows that
                // of a line of them alone; of several paragraphs, where that holds of them all (see
                // `centredParagraphsOf`). Not in the whole text that tests compare with, whose long line is set whole
                // as before (see `AtOnceForTests`).
                const auto centredBesideWords = [&] {
                    if (!centred || lines != PANGO_DIRECTION_RTL || wideLines != 1 || runs != 1 || shortRuns ||
                        paragraphTabs - runs < tooWide || blockBytes == std::numeric_limits<std::size_t>::max())
                        return false;
                    const double restReach = static_cast<double>(budgetEnd - lineBegin - paragraphTabs) *
                                             kWidestPerByte * largest * PANGO_SCALE;
                    if (restReach >= static_cast<double>(farTabs) * stop ||
                        std::ranges::any_of(shortLinesAt, [&](const std::pair<std::size_t, std::size_t>& line) {
                            return std::string_view(text).substr(line.first, line.second - line.first).find('\t') !=
                                   std::string_view::npos;
                        }))
                        return false;
                    // Of several paragraphs, the words of them all are told at once (see `centredParagraphsOf`).
                    const bool several = begin != 0 || feed != text.size();
                    if (several && !centredParagraphsOf()) return false;
                    const std::optional<double> widest = several ? std::optional<double>(0) : widestShortOf();
                    if (!widest) return false;
                    if (*widest * kCertainlyOver >= static_cast<double>(kWidthMeasured) &&
                        !WordsCarryPastTheLongLine(
                            *widest,
                            (static_cast<double>(paragraphTabs) * 9 / 8 + static_cast<double>(runs)) * widestStopOf() +
                                restReach,
                            style, box))
                        return false;
                    const std::size_t middleTabs = kept / 2 + static_cast<std::size_t>(restReach / 2 / stop) + 1;
                    if (kTabsAtACentredEnd + middleTabs >= farTabs + farTabs / 2) return false;
                    centredEnds = kTabsAtACentredEnd;
                    centredMiddle = middleTabs;
                    return true;
                };
                centredEnds = farTabs;
                centredMiddle = farTabs / 2;
                // So is a centred paragraph right to left that is such a line alone, among other paragraphs: every line
                // stands about the middle of the widest, which is the box's, and the box shows only the tabs about the
                // line's own middle, whatever the others hold, and whether or not the shaper measures the line whole.
                // Its block holds the line as written (see `ShowsItsMiddleAmongOthers`), which so costs what the box
                // shows of it, not tabs far past the box at either end. Its run lies in one span, so that no font or
                // stop changes inside it, and no span of the line sets a size or a picture, which the sizes tried set
                // otherwise than its letters.
                const auto centredAloneAmongOthers = [&] {
                    if (!centred || lines != PANGO_DIRECTION_RTL ||
                        !RunInOneSpanOfItsFont(rich, at, end, begin, feed) || runs != 1 || lineBegin != begin ||
                        budgetEnd != feed || (begin == 0 && feed == text.size()) || !longRunsAlone ||
                        blockBytes == std::numeric_limits<std::size_t>::max())
                        return false;
                    const double restReach =
                        static_cast<double>(feed - begin - paragraphTabs) * kWidestPerByte * largest * PANGO_SCALE;
                    const std::size_t middleTabs = kept / 2 + static_cast<std::size_t>(restReach / 2 / stop) + 1;
                    if (restReach >= static_cast<double>(farTabs) * stop ||
                        kTabsAtACentredEnd + middleTabs >= farTabs + farTabs / 2)
                        return false;
                    centredEnds = kTabsAtACentredEnd;
                    centredMiddle = middleTabs;
                    return true;
                };
                const bool writtenBesideWords = centredBesideWords() || centredAloneAmongOthers();
                // Lines that end where the box shows them, beside lines of words too wide for `shortReach` to tell
                // that they stay within what the shaper measures: each of them as wide as its words at most, without
                // long runs, which are set whole. Not where they are cut off with "…", whose lines so written the
                // shaper would step through tab by tab.
                const auto flushBesideWords = [&] {
                    if (!flush || shortRuns || style.ellipsis) return false;
                    const std::optional<double> widest = widestShortOf();
                    return widest && *widest * kCertainlyOver < static_cast<double>(kWidthMeasured);
                };
                // A form feed and U+0085 join lines as a vertical tab does, but only a text of the one paragraph is
                // so written across them, or of empty ones besides, as a text that ends in a line feed: the lines of
                // several line up on the widest of them all, which are counted together without such lines (see
                // `Together`). Asked only of a line too wide to measure, as the paragraph may hold many lines.
                const auto joinedAlone = [&] {
                    return (paragraph.find('\f') == std::string_view::npos && !Contains(paragraph, "\u0085")) ||
                           (OnlyParagraphBreaks(std::string_view(text).substr(0, begin)) &&
                            OnlyParagraphBreaks(std::string_view(text).substr(feed)));
                };
                measureless =
                    paragraphTabs - runs >= tooWide && joinedAlone() &&
                    (others == 0 || (lines != PANGO_DIRECTION_NEUTRAL && (!centred || lines == PANGO_DIRECTION_LTR) &&
                                     (static_cast<double>(others) * kWidestPerByte * largest * PANGO_SCALE <
                                          static_cast<double>(farTabs) * stop ||
                                      (flush && shortReach * kCertainlyOver < static_cast<double>(kWidthMeasured)) ||
                                      besideWords() || flushBesideWords())));
                if (writtenBesideWords && paragraph.find('\f') == std::string_view::npos &&
                    !Contains(paragraph, "\u0085"))
                    measureless = true;
                // A centred line shows its middle: of a line of one run, as many tabs are written on either side of
                // its middle tabs, which stay where they stood, where the rest of the line is too short to move its
                // middle out of them; any other is left whole.
                const std::size_t rest = budgetEnd - lineBegin - paragraphTabs;
                if (centred && (runs > 1 || static_cast<double>(rest) * kWidestPerByte * largest * PANGO_SCALE >=
                                                static_cast<double>(farTabs) * stop))
                    measureless = false;
            }
            if (measureless && centred) {
                const std::size_t middle = at + run / 2;
                const std::size_t before =
                    middle > at + centredEnds + centredMiddle ? middle - centredMiddle - (at + centredEnds) : 0;
                const std::size_t after =
                    end > middle + centredMiddle + centredEnds ? end - centredEnds - (middle + centredMiddle) : 0;
                const std::size_t hidden = std::min(before, after) / 3 * 3;
                far = {middle - centredMiddle - hidden, middle - centredMiddle};
                if (hidden > 0) stretches.emplace_back(far);
                far = {middle + centredMiddle, middle + centredMiddle + hidden};
                if (hidden == 0) far = {end, end};
            } else if (measureless && evenly && paragraphTabs + farTabs >= longest) {
                far = {at + farTabs, at + farTabs + evenTabs};
            } else if (measureless && paragraphTabs - endTabs > tabsBefore) {
                far = {at + (endTabs > tabsBefore ? endTabs - tabsBefore : 0),
                       at + std::min(run - 1, paragraphTabs - endTabs - tabsBefore)};
                if (far.first >= far.second) far = {end, end};
            }
            tabsBefore += run;
        }
        // A centred line that vertical tabs, form feeds or U+0085 join shows its middle: its runs are written as many
        // tabs on either side of it (see `CentredJoinedStretches`). Right to left its runs show whole; left to right
        // their beginnings, past which the joiners written take no width, and the stops are told without them.
        const bool mayShowItsMiddle =
            centredUnwrapped && (shows == RunShows::Whole || (shows == RunShows::Beginning && !cutOff));
        if (mayShowItsMiddle && run >= kTabsInALongRun && at >= centredJoinedEnd) {
            const auto [lineBegin, lineEnd] = ParagraphAround(text, at);
            centredJoinedEnd = lineEnd;
            centredJoined.clear();
            if (joinedLines.Joined(text, at))
                centredJoined =
                    CentredJoinedStretches(text, lineBegin, lineEnd, shaper, style, rich, box, keeps, shaped);
            centredJoinedNext = 0;
        }
        const bool centredJoinedRun = mayShowItsMiddle && at < centredJoinedEnd && !centredJoined.empty();
        if (centredJoinedRun) {
            far = {end, end};
            stretches.clear();
            for (; centredJoinedNext < centredJoined.size() && centredJoined[centredJoinedNext].first < end;
                 ++centredJoinedNext)
                stretches.push_back(centredJoined[centredJoinedNext]);
        }
        if (shows == RunShows::End) {
            const std::size_t last = style.wrap ? 4 * kept : kept;
            if (run > kept + last) stretches.emplace_back(at + kept, end - last);
        }
        if (far.first < far.second) {
            if (stretches.empty() || far.first > stretches.back().second) {
                stretches.push_back(far);
            } else if (far.second < stretches.front().first) {
                stretches.insert(stretches.begin(), far);
            } else {
                stretches.front() = {std::min(far.first, stretches.front().first),
                                     std::max(far.second, stretches.front().second)};
            }
        }
        if (!stretches.empty()) {
            for (const auto& [first, last] : stretches) {
                const std::size_t hidden = (last - first) / 3 * 3;
                for (std::size_t joiner = first; joiner < first + hidden; joiner += 3)
                    if (!inside(joiner)) text.replace(joiner, 3, "\u2060");
                if (hidden > 0) written.emplace_back(first, first + hidden);
                if (hidden > 3) quietInSpans(first, first + hidden);
            }
        } else if (shows == RunShows::Beginning && run > keeps + 1) {
            const std::size_t hidden = (run - keeps - 1) / 3 * 3;
            for (std::size_t joiner = at + keeps; joiner < at + keeps + hidden; joiner += 3)
                if (!inside(joiner)) text.replace(joiner, 3, "\u2060");
            if (hidden > 0) written.emplace_back(at + keeps, end);
            // In a box that wraps, the run ends its line, whose end stands past the box's side and shows nothing of
            // the joiners: they are left out of the shaper's copy, also where the line after the run is laid out with
            // it, or where the run's line is cut off with "…" (see `Reach`); so are those of a paragraph of several
            // cut off with "…", past whose first tabs nothing shows, and those of a line that vertical tabs, form
            // feeds or U+0085 join, which is laid out whole at each size tried, not in pieces, where it is set from a
            // side: its joiners are left out where the line without them is certainly measured (see
            // `WithoutQuietJoiners`). A centred line's stay, as its middle is told with them.
            const bool joined = !style.wrap && style.align != TextAlign::Center && joinedLines.Joined(text, at);
            // So are those of a centred paragraph that is such a line alone among other paragraphs, whose block then
            // holds its whole line (see `ShowsItsMiddleAmongOthers`), which stands about the middle of the widest as in
            // the whole text: the joiners take no width there.
            const bool centredAlone = centredUnwrapped && !oneParagraph && RunAloneInItsLine(text, at, end);
            if ((style.wrap || cutOff || joined || centredAlone) && hidden > 3)
                quietInSpans(at + keeps, at + keeps + hidden);
        }
        at = end;
    }
    // Spans that set the letters otherwise would set the pieces otherwise.
    const bool ownFont = std::ranges::none_of(rich.spans, [](const RichText::Span& span) {
        return span.size || span.bold || span.italic || !span.sprite.empty();
    });
    if (ownJoiners || !ownFont || !quiet.empty() || blockBytes == std::numeric_limits<std::size_t>::max()) return rich;
    linesLeftOut = CentredLinesAboutTheirMiddles(text, shaper, style, box, edges, written, shaped);
    if (linesLeftOut.empty()) return rich;
    // What is so written of the line, and of its runs past their first tabs, takes no width, and the shaper need not
    // be handed it: but for what follows a span's beginning or end between two joiners of a stretch, whose joiner after
    // it would be set back as tabs (see `quietInSpans`) and move what follows on its line by as many stops.
    std::ranges::sort(written);
    for (const auto& [first, last] : written) {
        std::size_t end = last;
        for (auto edge = std::ranges::upper_bound(edges, first); edge != edges.end() && *edge < end; ++edge)
            if (text.compare(*edge, 3, "\u2060") == 0 && text[*edge - 1] != '\t') end = *edge;
        if (end - first > 3) quietInSpans(first, end);
    }
    return rich;
}

/// The bytes that a line may hold, at the largest size that the style and the spans set it at, with the space between
/// letters and the pictures, before it could be too wide for the shaper to measure.
std::size_t WidthAtRisk(const TextStyle& style, const RichText& rich) {
    float largest = style.size;
    for (const RichText::Span& span : rich.spans) largest = std::max(largest, span.size.value_or(0));
    const double perByte = (kWidestPerByte * largest + std::max(style.embolden, 0.0f)) * PANGO_SCALE;
    const double bytes = static_cast<double>(kWidthMeasured) / perByte;
    return bytes >= static_cast<double>(kWidthAtRisk) ? kWidthAtRisk
                                                      : std::max(kFirstPiece, static_cast<std::size_t>(bytes));
}

/// Whether a line, as the shaper's copy holds it, is certainly within what the shaper measures at the largest size that
/// the style sets it at (see `WidestItSets`).
bool CertainlyMeasured(std::string_view line, const Shaper& shaper, const TextStyle& style, const RichText& rich,
                       std::size_t& shaped) {
    const std::optional<double> width = WidestItSets(line, shaper, style, rich, shaped);
    return width && *width <= static_cast<double>(kWidthMeasured);
}

/// Where the shaper's copy of a text leaves out a stretch of it: at that byte of the copy, so many bytes.
struct LeftOut {
    std::size_t at;
    std::size_t bytes;
};

/// The text without the stretches of word joiners in `quiet`, which show nothing, take no width, break no line and
/// set no direction, so that the shaper lays out the tabs on either side of each as it lays out the whole; the joiner
/// before each stays, which the shaper sets in the font that it sets them all in, by the script before them: each
/// stretch left out is added to `out`, in the order of the text, and `written`, `silent` and the spans are moved to the
/// bytes of the copy. Those of a line still so long without them that it may be too wide for the shaper to measure
/// stay, as that line is then laid out in pieces of its bytes, but for the lines of a paragraph that wraps with no
/// piece between its tabs too long to measure, centred lines written about their middles, whose widths were found to
/// stay within it (see `CentredLinesAboutTheirMiddles`), whose beginnings are moved too, and a line whose tabs and
/// pieces between them keep it within it in a text of several paragraphs (see `CertainlyMeasured`); all stay where a
/// text is laid out at once, as the reference for this one. The pieces set to tell are added to `shaped`.
RichText WithoutQuietJoiners(RichText rich, const Shaper& shaper, const TextStyle& style, Vec2 box,
                             std::vector<std::pair<std::size_t, std::size_t>>& linesLeftOut,
                             std::vector<std::pair<std::size_t, std::size_t>>& quiet,
                             std::vector<std::pair<std::size_t, std::size_t>>& written,
                             std::vector<std::pair<std::size_t, std::size_t>>& silent, std::vector<LeftOut>& out,
                             std::size_t& shaped) {
    if (quiet.empty() || blockBytes == std::numeric_limits<std::size_t>::max()) return rich;
    const std::size_t atRisk = WidthAtRisk(style, rich);
    // A paragraph that wraps in its box breaks into lines of the box's width, but for the first and last tabs of a run
    // that each holds, however long the paragraph: only a paragraph cut off to one line with "…" holds all of it.
    const bool wrapsEachLine = style.wrap && box.x > 0 && !(style.ellipsis && box.y <= 0);
    const std::string_view text = rich.plain;
    std::vector<std::pair<std::size_t, std::size_t>> left;
    const bool severalParagraphs =
        text.find_first_of("\n\r") != std::string_view::npos || Contains(text, kParagraphSeparator);
    // The stretches come in the order of the text, and the breaks around each are found from those around the last.
    MarksInOrder feeds("\n\r", true);
    MarksInOrder paragraphSeparators(kParagraphSeparator, false);
    MarksInOrder lineSeparators(kLineSeparator, false);
    // The beginning of the text from `begin` after the last of the marks that ends before `at`.
    const auto after = [&](MarksInOrder& marks, std::string_view mark, std::size_t begin, std::size_t at) {
        const std::size_t last = at < mark.size() ? std::string_view::npos : marks.Last(text, at - mark.size());
        return last == std::string_view::npos || last < begin ? begin : last + mark.size();
    };
    for (auto stretch = quiet.begin(); stretch != quiet.end();) {
        const std::size_t feed = feeds.Last(text, stretch->first);
        std::size_t begin = feed == std::string_view::npos ? 0 : feed + 1;
        std::size_t end = std::min(feeds.Next(text, stretch->second), text.size());
        // U+2029 ends a paragraph as a line feed does.
        begin = after(paragraphSeparators, kParagraphSeparator, begin, stretch->first);
        end = std::min(end, paragraphSeparators.Next(text, stretch->second));
        // A line separator ends a line that does not wrap.
        if (!style.wrap) {
            begin = after(lineSeparators, kLineSeparator, begin, stretch->first);
            end = std::min(end, lineSeparators.Next(text, stretch->second));
        }
        std::size_t bytes = end - begin;
        auto past = stretch;
        for (; past != quiet.end() && past->first < end; ++past) bytes -= past->second - past->first;
        // A text of one line too wide to measure is set only as far as the shaper measures it, which costs less than
        // its line without the joiners; the lines of several are each set whole. So is a line that vertical tabs, form
        // feeds or U+0085 join, in a box that does not wrap: the shaper ends no line at them and sums the stops on
        // across them, as it does across the line's pieces told together, and such a line is not set in pieces but
        // laid out at each size tried (see `PiecesMayLoseALineOrItsTabs`).
        const auto measured = [&] {
            const std::string_view line = text.substr(begin, end - begin);
            const bool joined = !style.wrap && JoinedAlone(text, begin, end);
            if (!severalParagraphs && !joined) return false;
            // Other line breaks, across some of which the stops are summed on, keep their joiners.
            if ((!joined && (line.find_first_of("\v\f") != std::string_view::npos || Contains(line, "\u0085"))) ||
                Contains(line, kLineSeparator))
                return false;
            std::string kept;
            kept.reserve(bytes);
            std::size_t from = begin;
            for (auto left = stretch; left != past; ++left) {
                kept.append(text.substr(from, left->first - from));
                from = left->second;
            }
            kept.append(text.substr(from, end - from));
            return CertainlyMeasured(kept, shaper, style, rich, shaped);
        };
        // The shaper breaks a piece between tabs too long to measure whole where its widths, summed from the
        // beginning of its run, run over the line, which the bytes before the piece in its run move by a rounding.
        const auto piecesShort = [&] {
            std::size_t piece = 0;
            std::size_t from = begin;
            for (auto left = stretch; from < end; ++left) {
                const std::size_t to = left == past ? end : left->first;
                for (std::size_t at = from; at < to; ++at)
                    if ((piece = text[at] == '\t' ? 0 : piece + 1) > atRisk) return false;
                if (left == past) break;
                from = left->second;
            }
            return true;
        };
        if (bytes <= atRisk || (wrapsEachLine && piecesShort()) || !linesLeftOut.empty() || measured())
            left.insert(left.end(), stretch, past);
        stretch = past;
    }
    quiet = std::move(left);
    if (quiet.empty()) return rich;
    std::string kept;
    kept.reserve(rich.plain.size());
    std::size_t from = 0;
    for (const auto& [begin, end] : quiet) {
        kept.append(rich.plain, from, begin - from);
        out.push_back({kept.size(), end - begin});
        from = end;
    }
    kept.append(rich.plain, from);
    rich.plain = std::move(kept);
    // Of a byte of the text, which lies in no stretch left out but may end one: the same byte of the copy.
    const auto moved = [&](std::size_t byte) {
        const auto after =
            std::ranges::partition_point(quiet, [&](const auto& stretch) { return stretch.second <= byte; });
        if (after == quiet.begin()) return byte;
        const LeftOut& last = out[static_cast<std::size_t>(after - quiet.begin()) - 1];
        return last.at + byte - std::prev(after)->second;
    };
    for (auto& [begin, end] : written) std::tie(begin, end) = std::pair(moved(begin), moved(end));
    for (auto& [begin, end] : silent) std::tie(begin, end) = std::pair(moved(begin), moved(end));
    for (auto& [begin, stops] : linesLeftOut) begin = moved(begin);
    for (RichText::Span& span : rich.spans)
        std::tie(span.begin, span.end) = std::pair(moved(span.begin), moved(span.end));
    return rich;
}

}  // namespace

class TextLayout::Typesetter {
public:
    Typesetter(TextLayout& out, const Shaper& shaper)
        : _out(out),
          _shaper(shaper),
          _style(out._style),
          _rich(WithoutQuietJoiners(
              WithFewTabsInARun(WithoutJoinersAfterStrayTones(WithFewMarksOnALetter(
                                    WithoutMarksTooDeep(RichText::Parse(out._text, _style.richText)), _silent)),
                                shaper, _style, out._box, _pastTheSide, _quiet, _linesLeftOut, _farEndKept,
                                out._shapedBytes),
              shaper, _style, out._box, _linesLeftOut, _quiet, _pastTheSide, _silent, _leftOut, out._shapedBytes)),
          _widthAtRisk(WidthAtRisk(_style, _rich)),
          _tabbed(Contains(_rich.plain, "\t")),
          _rightToLeftFirst(BeginsWithoutADirectionBeforeRightToLeft()),
          _layout(pango_layout_new(_rightToLeftFirst ? shaper.rightToLeft : shaper.context)),
          _blocks{{_layout, 0, 0, 0, 0, 0, _rightToLeftFirst}} {
        pango_layout_set_alignment(_layout, AlignmentFrom(_rightToLeftFirst));
        if (Wraps()) pango_layout_set_width(_layout, ToPango(_out._box.x + kFitTolerance));
    }
    ~Typesetter() {
        for (const Block& block : _blocks) g_object_unref(block.layout);
    }

    /// Shrinks the text while that is allowed and needed; only then breaks words or cuts it off. A text that the box
    /// cannot show whole at the least size, or that holds a word too wide for it at every size, is set at that size at
    /// once; so is a long text over its box at that size by far. Any other tries each size from the largest:
    /// a smaller size does not always fit where a larger one does, so halving could choose another size than the
    /// first that fits, and such a text costs no more than the box can show. A long text passes over the sizes at
    /// which it certainly does not fit without setting itself at them; a short one that wraps in a box of limited
    /// height is set at each size first only as far as the paragraphs that the box could show there.
    void Fit() {
        const std::vector<float> sizes = Sizes();
        if (SetsLongLinesForTheirNaturalWidth(sizes)) return;
        if (CutsOffALineOverAtEverySize(sizes) || SetsLinesTooWideToMeasure(sizes)) {
            _out._overflows = true;
            return;
        }
        const std::size_t reach = _reach ? *_reach : Reach(sizes.back());
        const bool cut = reach < _rich.plain.size() || _hidden;
        if (!cut && SetsLinesTooWideToMeasureOnceReached(sizes)) {
            _out._overflows = true;
            return;
        }
        if (cut && _style.ellipsis && Wraps()) {
            // Laid out already.
            _out._overflows = true;
            return;
        }
        const std::size_t wordFits = cut ? 0 : ReadiesForAWordTooWideAtEverySize(sizes);
        const bool tooWide = wordFits == sizes.size();
        Shape(reach);
        if (cut || tooWide) {
            SetSize(sizes.back());
        } else if (!FitsAtOnce(sizes) && !OverAtEverySize(sizes)) {
            TriesTheSizesFrom(sizes, Wraps() ? wordFits : FirstSizeNotCertainlyOver(sizes));
        }
        _out._overflows = cut || tooWide || !Fits();
        // In a box of no width, the blocks of lines wider than the shaper's integers hold would be lined up on a width
        // that overflows them, and broken at it, whether the text fits or not (see `AlignBlocks`).
        const bool beyond =
            _out._box.x <= 0 && _pieces && _blocks.size() > 1 && WidestLine() > std::numeric_limits<int>::max();
        if (!_out._overflows && !beyond) return;
        SetWrap(PANGO_WRAP_WORD_CHAR);
        if (_out._box.x <= 0 && !beyond) return;
        // A paragraph that is one line in the box and too wide to measure is laid out only as far as it is measured,
        // which reaches far past the box; so is one too wide for those integers in a box of no width.
        if (_pieces && (!Wraps() || (_style.ellipsis && _out._box.y <= 0))) {
            _singleLines = true;
            _singleLinesAtThisSize = false;
            Shape(_shaped);
            SetSize(_size);
            SetWrap(PANGO_WRAP_WORD_CHAR);
        }
        if (_out._box.x <= 0) return;
        if (_style.ellipsis) CutOffWithEllipsis();
        if (_hidden) ProvesTheLinesThatShow(sizes.back());
    }

    void Harvest() {
        AlignBlocks();
        if (!_hidden) _hidden = PastTheEllipsis();
        const Rect extents = ShownExtents();
        _out._size = extents.Size();
        // The lines that a text cut off below its box leaves out do not widen it.
        if (_shaped > _widthAtRisk) _out._size.x = std::max(_out._size.x, FromPango(WidestLine(_hidden)));
        // Lines cut past the first tabs of their runs are as wide as they are whole. Set from the right, a line right
        // to left lines up on the widest by its far end (see `AlignmentFrom`), so it stands as far in from the box's
        // side as the whole text's widest line is wider than it, whole: it moves by what its cut and the widest line's
        // take off those widths, with every tab of their runs (see `TabsWrittenPast`). Where the shaper's copy leaves
        // tabs out, the text is as wide as the widest line whole with them, but for a block laid out whole with tabs
        // written as joiners, whose whole width is not found.
        if (const std::optional<std::int64_t> widest = WidestOfTheLinesCut()) {
            const bool wholeWidth =
                _style.align == TextAlign::Right && !_leftOut.empty() && !ABlockLaidOutWholeHoldsJoiners();
            _out._size.x = std::max(_out._size.x, FromPango(wholeWidth ? std::max(*widest, _widestWhole) : *widest));
            if (_style.align == TextAlign::Right) _wider = std::max<std::int64_t>(_widestWhole - WidestLine(), 0);
        }
        // Centred lines written about their middles are as wide as with those tabs: the text as its widest.
        if (!_linesLeftOut.empty() && !_pieces && !_hidden) {
            std::int64_t widest = 0;
            ForEachLine([&](const Block& block, PangoLayoutIter* iterator) {
                const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
                PangoRectangle logical;
                pango_layout_line_get_extents(const_cast<PangoLayoutLine*>(line), nullptr, &logical);
                std::int64_t width = logical.width;
                const std::size_t start = block.TextAt(static_cast<std::size_t>(line->start_index));
                const auto written =
                    std::ranges::find(_linesLeftOut, start, &std::pair<std::size_t, std::size_t>::first);
                if (written != _linesLeftOut.end())
                    width += static_cast<std::int64_t>(written->second) * StopOf(block.layout);
                widest = std::max(widest, width);
                return true;
            });
            _out._size.x = FromPango(widest);
        }
        float spare = _out._box.x - extents.Width();
        // A centred line cut past the first tabs of its run stands where the whole line stands: right to left, the cut
        // begins at the whole line's right end.
        float lead = 0;
        if (const std::optional<std::int64_t> whole = WidthOfTheLineCut()) {
            _out._size.x = FromPango(*whole);
            spare = _out._box.x - _out._size.x;
            if (DirectionOfParagraph(0) == PANGO_DIRECTION_RTL) lead = _out._size.x - extents.Width();
        }
        _shift = {Wraps() ? 0 : spare * static_cast<float>(_style.align) / 2 - extents.min.x + lead, -extents.max.y};
        ForEachLine([&](const Block& block, PangoLayoutIter* iterator) {
            if (Hidden(iterator, block)) return false;
            const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
            _out._lineStarts.push_back(block.opens && line->start_index == 0
                                           ? *block.opens
                                           : block.TextAt(static_cast<std::size_t>(line->start_index)));
            return true;
        });
        // The blocks whose last line that shows reads right to left.
        std::vector<bool> endsRightToLeft(_blocks.size(), false);
        for (const Block& block : _blocks) {
            PangoLayoutIter* iterator = pango_layout_get_iter(LaidOut(block));
            const PangoLayoutLine* last = nullptr;
            do {
                const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
                if (Hidden(iterator, block) || block.IsAfterTheEnd(line)) break;
                if (!block.IsLead(line)) HarvestRun(iterator, block);
                last = line;
            } while (pango_layout_iter_next_run(iterator));
            endsRightToLeft[static_cast<std::size_t>(&block - _blocks.data())] =
                last && last->resolved_dir == PANGO_DIRECTION_RTL;
            pango_layout_iter_free(iterator);
        }
        // A block that ends among a cluster's letters that show nothing stands for them, first: what they end in may
        // be the line cut off with "…".
        for (const Block& block : _blocks) {
            if (block.stands == block.end || !StandsForTheQuietLetters(block)) continue;
            for (auto& [offset, caret] : _out._carets)
                if (offset == block.end) offset = block.stands;
        }
        // The line cut off with "…" stands for the rest of its paragraph, as it would with the whole text.
        if (_style.ellipsis && _shaped < _rich.plain.size()) {
            const std::size_t end = ParagraphEnd(_shaped, _rich.plain.size()).first;
            for (auto& [offset, caret] : _out._carets)
                if (offset == _shaped) offset = end;
        }
        // So does the end of a paragraph that a line holds only a part of; where it ends that line alone, a line
        // separator, the caret before it stays there too. A line right to left that the block holds whole, in a box
        // with a width, sets the separator at its left end, before its letters, as the whole paragraph does (the
        // direction rules put it at the paragraph's level); of a piece, the whole line's left end is elsewhere.
        for (const Block& block : _blocks) {
            if (block.stands == block.end) continue;
            const bool beforeASeparator =
                std::string_view(_rich.plain).substr(block.end, block.stands - block.end) == kLineSeparator;
            const bool atTheLeft = beforeASeparator &&
                                   endsRightToLeft[static_cast<std::size_t>(&block - _blocks.data())] &&
                                   _out._box.x > 0 && !block.opens && block.lineLeftOut.empty() && !block.heightHeld &&
                                   !block.runLeftOut && !block.restAtTheFarEnd;
            auto& carets = _out._carets;
            for (std::size_t at = 0; at < carets.size(); ++at) {
                if (carets[at].first != block.end) continue;
                carets[at].first = block.stands;
                if (!block.endsBeforeAWrap && !beforeASeparator) continue;
                Vec2 caret = carets[at].second;
                std::size_t first = at;
                if (atTheLeft) {
                    // The line's carets come together, before its end's.
                    while (first > 0 && carets[first - 1].second.y == caret.y) {
                        --first;
                        caret.x = std::min(caret.x, carets[first].second.x);
                    }
                }
                carets.insert(carets.begin() + static_cast<std::ptrdiff_t>(first), {block.end, caret});
                ++at;
            }
        }
        // And the first letter of a line that holds only a later piece of its paragraph stands for the letters before
        // it. Where the line before ends at that line's start, after a line separator, the caret there is that line's
        // end, as in the whole text, and the letters after it take the first letter's.
        for (const Block& block : _blocks) {
            if (!block.opens) continue;
            const std::size_t opens = *block.opens;
            const bool taken = std::ranges::any_of(
                _out._carets, [&](const auto& caret) { return caret.first == opens && caret.first != block.begin; });
            const std::size_t stands =
                taken ? static_cast<std::size_t>(g_utf8_next_char(_rich.plain.data() + opens) - _rich.plain.data())
                      : opens;
            for (auto& [offset, caret] : _out._carets)
                if (offset == block.begin) offset = std::min(stands, block.begin);
        }
        PutsBackWhatIsLeftOut();
    }

private:
    /// A part of the text that the shaper lays out on its own.
    struct Block {
        PangoLayout* layout;
        std::size_t begin;
        std::size_t end;
        /// The end of the paragraph that it holds the beginning of, or its own end.
        std::size_t stands;
        /// The end of what the shaper holds of it: a wrapping block that another follows ends with the line break
        /// that ends it, since the shaper wraps the last line of a text otherwise than one that a line break ends.
        /// The empty line after that line break is not the text's.
        std::size_t through;
        /// Where its lines begin below the text's top, in the shaper's units, once laid out.
        std::int64_t top = 0;
        /// Whether its layout is made from the shaper's context whose own direction is right to left.
        bool rightToLeft = false;
        /// The bytes that the shaper holds of it before its own lines: the line break before its first paragraph,
        /// where that paragraph would lay out otherwise at the start of a layout than after the text before it. The
        /// empty line before that line break is the block before's.
        std::size_t lead = 0;
        /// How far below the top of its layout its own lines begin, in the shaper's units, once laid out.
        int lifted = 0;
        /// The height that its lead is set at, in the shaper's units, where it must be that of the line before it; 0
        /// for its font's own.
        int leadLine = 0;
        /// The stretches of the text inside it that the shaper is not handed, in the order of the text: letters of
        /// long clusters that show nothing (see `Gaps`).
        std::vector<std::pair<std::size_t, std::size_t>> gaps;
        /// Where each gap is in what the shaper holds of the block. A paragraph may hold thousands of gaps, and each
        /// glyph and span is looked up, so they are found by halves.
        std::vector<std::size_t> heldAt;
        /// Whether the places where its lines may break inside a cluster are left to break (see `WrapOf`).
        bool breaksInsideClusters = false;
        /// Whether it ends where the whole paragraph's line wraps after a space, which it stands for: the shaper sets
        /// the last space of a wrapped line without width, so that both its edges stand at the line's end.
        bool endsBeforeAWrap = false;
        /// Of a line cut past the first tabs of its run that holds letters after the run, the run but for those tabs
        /// and its last few, which the shaper is not handed (see `ScriptPastTheCut`).
        std::optional<std::pair<std::size_t, std::size_t>> runLeftOut;
        /// Of a line right to left set from the right and cut past the first tabs of its run: what the cut leaves out
        /// lies at the line's far end, past the box, where the line's last letter has a caret of its own (see
        /// `HarvestRun`), and the line's end, which stands for the rest of the paragraph, does not take it.
        bool restAtTheFarEnd = false;
        /// Of a line that does not wrap laid out only as far as its beginning, the stretches between the words past
        /// that beginning which it holds for their fonts' heights (see `TallerPastThePiece`), which the shaper is not
        /// handed.
        std::vector<std::pair<std::size_t, std::size_t>> lineLeftOut;
        /// Of a line cut past the first tabs of its run that is set otherwise than from the left, left to right, and
        /// takes the height of the words past the run alone (see `HeightHeldFor`): the stretch of the text from the
        /// paragraph's start to the last of those words, and what of it is left out, the run's middle and the text
        /// between them, as a line set from the left holds them. The line ends with the first joiner past its cut,
        /// which stands for that height and takes no width. Of a later piece of a line too wide to measure, the stretch
        /// from the first word before the piece to the last after it that its height is taken from, and the piece's
        /// line ends with the character after the piece, which stands for it (see `HeightBesideThePiece`).
        struct HeightHeld {
            std::size_t begin;
            std::size_t end;
            std::vector<std::pair<std::size_t, std::size_t>> leftOut;
            /// The bytes of the character at the block's end that stands for the height.
            std::size_t stands = kWordJoiner.size();
        };
        std::optional<HeightHeld> heightHeld;

        /// The byte of the text at that byte of what the shaper holds of the block; past a gap, the letter after it.
        std::size_t TextAt(std::size_t index) const {
            const auto after = std::ranges::upper_bound(heldAt, index);
            if (after == heldAt.begin()) return begin + index;
            const auto gap = static_cast<std::size_t>(after - heldAt.begin()) - 1;
            return gaps[gap].second + index - heldAt[gap];
        }
        /// The way back: the byte of what the shaper holds of the block where that byte of the text is, or where the
        /// gap that holds it is.
        std::size_t Held(std::size_t offset) const {
            const auto after = std::ranges::lower_bound(gaps, offset, {}, &std::pair<std::size_t, std::size_t>::first);
            if (after == gaps.begin()) return offset - begin;
            const auto gap = static_cast<std::size_t>(after - gaps.begin()) - 1;
            return heldAt[gap] + offset - std::min(offset, gaps[gap].second);
        }
        /// Where it holds a piece of a paragraph that does not begin with that paragraph: the paragraph's start, which
        /// its first line stands for.
        std::optional<std::size_t> opens;
        /// Whether its layout is set in the direction of the context that it is made from, whatever its first strong
        /// letter: it holds a line of a paragraph split at its line separators, which reads otherwise than the
        /// paragraph (see `LineAfterASeparator`).
        bool inItsContextsDirection = false;

        /// Whether the line is the empty one after the line break that the block ends with.
        bool IsAfterTheEnd(const PangoLayoutLine* line) const {
            return through > end && static_cast<std::size_t>(line->start_index) == Held(through);
        }
        /// Whether the line is the empty one before the line break that the block leads with.
        bool IsLead(const PangoLayoutLine* line) const { return static_cast<std::size_t>(line->start_index) < lead; }
    };

    bool Wraps() const { return _style.wrap && _out._box.x > 0; }

    /// Whether each paragraph is cut off to one line with "…": a text that wraps in a box of no height sets it so.
    bool OneLineAParagraph() const { return Wraps() && _style.ellipsis && _out._box.y <= 0; }

    /// The text's alignment as the shaper's context of that direction is given it (see `Shaper`).
    PangoAlignment AlignmentFrom(bool rightToLeft) const {
        TextAlign align = _style.align;
        if (rightToLeft && align != TextAlign::Center)
            align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
        return static_cast<PangoAlignment>(align);
    }

    /// The shaper's context of that direction; left to right, where the layout is set in it whatever its letters, the
    /// one that holds it.
    PangoContext* ContextOf(bool rightToLeft, bool held = false) const {
        return rightToLeft ? _shaper.rightToLeft : held ? _shaper.leftToRight : _shaper.context;
    }

    /// A layout for a block, made from the shaper's context of that direction, set as the first block is.
    PangoLayout* LayoutFrom(bool rightToLeft, bool held = false) const {
        PangoContext* context = ContextOf(rightToLeft, held);
        if (pango_layout_get_context(_layout) == context) {
            PangoLayout* copy = pango_layout_copy(_layout);
            pango_layout_set_auto_dir(copy, TRUE);
            pango_layout_set_width(copy, OwnWidth(_layout));
            pango_layout_set_wrap(copy, WrapSet(_layout));
            return copy;
        }
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_alignment(layout, AlignmentFrom(rightToLeft));
        pango_layout_set_width(layout, OwnWidth(_layout));
        pango_layout_set_height(layout, pango_layout_get_height(_layout));
        pango_layout_set_wrap(layout, WrapSet(_layout));
        pango_layout_set_ellipsize(layout, pango_layout_get_ellipsize(_layout));
        pango_layout_set_font_description(layout, pango_layout_get_font_description(_layout));
        pango_layout_set_attributes(layout, pango_layout_get_attributes(_layout));
        return layout;
    }

    /// Whether the text's first paragraph holds no strong letter, and its first strong letter is right to left: only
    /// then would a layout of a part of the text without that letter, made from the first context, set the paragraphs
    /// before it otherwise than the whole text. The letter is sought as a layout seeks it, as far as it lies.
    bool BeginsWithoutADirectionBeforeRightToLeft() const {
        const std::size_t end = ParagraphEnd(0, _rich.plain.size()).first;
        return !HasADirection(0, end) && DirectionOf(end, _rich.plain.size()) == PANGO_DIRECTION_RTL;
    }

    /// From the style's size down to the least that it may shrink to.
    std::vector<float> Sizes() const {
        std::vector<float> sizes{_style.size};
        while (_style.minSize > 0 && sizes.back() > _style.minSize)
            sizes.push_back(std::max(std::floor(sizes.back() * kShrinkStep), _style.minSize));
        return sizes;
    }

    /// The text's bytes, with those that the shaper's copy leaves out (see `WithoutQuietJoiners`).
    std::size_t Length() const {
        std::size_t length = _rich.plain.size();
        for (const LeftOut& out : _leftOut) length += out.bytes;
        return length;
    }
    /// The byte of the shaper's copy where that byte of the text is, or where what it leaves out stood.
    std::size_t InTheCopy(std::size_t byte) const {
        for (const LeftOut& out : _leftOut) {
            if (byte < out.at) break;
            byte = std::max(out.at, byte - std::min(byte, out.bytes));
        }
        return byte;
    }
    /// The byte of the text where that byte of the shaper's copy is.
    std::size_t OfTheText(std::size_t byte) const {
        std::size_t text = byte;
        for (auto out = _leftOut.begin(); out != _leftOut.end() && out->at <= byte; ++out) text += out->bytes;
        return text;
    }

    /// How much of the text, in bytes, the shaper needs for a box of limited height at the least size. Where the last
    /// line that shows is cut off with "…", a beginning that does not show whole looks as the whole text would, and is
    /// left laid out; otherwise the text ends where a line begins that lies wholly below the box. A text that may
    /// reach no further is all of it. The shaper tries ever longer beginnings, each in blocks as the whole text would
    /// be, so that it never sets much more than shows, nor much at once. Lines that do not wrap, with "…" at the box's
    /// side or without, end only at a line break: each beginning tried ends at one; where it would take more than half
    /// of the text, or where the box can hold every line of the text, the text is all of it.
    std::size_t Reach(float smallest) {
        // The beginnings tried are of the text, which the shaper's copy may hold less of.
        const std::size_t length = Length();
        if (_out._box.y <= 0) return _rich.plain.size();
        const bool wraps = Wraps();
        const std::size_t needed = LinesReachedAt(smallest);
        std::size_t tried = needed * kBytesTriedPerLine;
        // Such a text costs about as much as the box can show anyway.
        if (length <= 2 * tried || (!wraps && ShowsAllItsLinesAt(smallest))) return _rich.plain.size();
        // What a run of tabs past the side of the box holds there shows nothing, and is not laid out where the line
        // after it begins a block of its own (see `Parts`): a beginning that ends in it tries as much more. Lines set
        // from the right begin none (see `BeginsALineAlone`). The runs are of the shaper's copy, which may leave out
        // their middles: a beginning goes on past such a run by the text's bytes, as far as the whole text's does, so
        // that it ends where the whole text's does and finds the same lines below the box; cut off with "…", the line
        // cut off in the run is so as tall as there, as its tabs take their font from the letters after them, which
        // the cut leaves out. They come in the copy's order, and are told in the text's bytes once, before any
        // beginning is tried.
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        if (wraps && _style.align != TextAlign::Right) {
            auto out = _leftOut.cbegin();
            std::size_t leftOut = 0;
            const auto inTheText = [&](std::size_t byte) {
                for (; out != _leftOut.cend() && out->at <= byte; ++out) leftOut += out->bytes;
                return byte + leftOut;
            };
            runs.reserve(_pastTheSide.size());
            for (const auto& [from, to] : _pastTheSide) {
                const std::size_t first = inTheText(from);
                runs.emplace_back(first, inTheText(to));
            }
        }
        for (; tried < length; tried = std::max(2 * tried, tried * needed / LineCount() * kTriedMore / kTriedPart)) {
            if (!wraps && (tried = PastALineBreakOfTheText(tried)) > length / 2) break;
            for (const auto& [from, to] : runs)
                if (from < tried && tried <= to) tried += to - from;
            if (tried >= length) break;
            Shape(CharacterStart(InTheCopy(tried)));
            SetSize(smallest);
            SetWrap(PANGO_WRAP_WORD_CHAR);
            if (_style.ellipsis && wraps) {
                CutOffWithEllipsis();
                if (ShowsLess()) return _shaped;
            } else if (const std::optional<std::pair<std::size_t, std::size_t>> below = LinesBelowTheBox()) {
                _hidden = below->first;
                return Unaffected(below->first, below->second);
            }
        }
        SetWrap(PANGO_WRAP_WORD);
        if (!wraps) return _rich.plain.size();
        for (const Block& block : _blocks) {
            SetWidth(block.layout, ToPango(_out._box.x + kFitTolerance));
            pango_layout_set_height(block.layout, -1);
            pango_layout_set_ellipsize(block.layout, PANGO_ELLIPSIZE_NONE);
        }
        return _rich.plain.size();
    }

    /// The lines that `Reach` sets a text for at the least size: the box's, and the two after them, which tell where
    /// the last of them ends.
    std::size_t LinesReachedAt(float smallest) const {
        return static_cast<std::size_t>(std::ceil(_out._box.y / (smallest * kLineHeight))) + 2;
    }
    /// Past the first line break at or after that byte of the text, in the text's bytes (see `PastALineBreak`).
    std::size_t PastALineBreakOfTheText(std::size_t byte) const { return OfTheText(PastALineBreak(InTheCopy(byte))); }

    /// Whether the box holds as many lines as the text has, each as short as a line can be at that size, the line
    /// height of its smallest letters: lines that do not wrap then leave none below the box.
    bool ShowsAllItsLinesAt(float size) const {
        const double most = LinesShownAt(size);
        double lines = 1;
        for (std::size_t at = 0; lines <= most && (at = PastALineBreak(at)) < _rich.plain.size();) ++lines;
        return lines <= most;
    }
    /// How many lines the box holds at that size, each as short as a line can be, the line height of its smallest
    /// letters; however many where that is none.
    double LinesShownAt(float size) const {
        float smallest = _style.size;
        for (const RichText::Span& span : _rich.spans) smallest = std::min(smallest, span.size.value_or(smallest));
        const double lowest = static_cast<double>(smallest) * size / _style.size * kLineHeight;
        return lowest > 0 ? _out._box.y / lowest : std::numeric_limits<double>::infinity();
    }

    /// Of a long text that wraps in a box of no height limit, the first of the sizes at which the longest stretch of
    /// letters that no line can break inside may fit the box: at a size where that stretch alone is wider, the text
    /// cannot fit, whatever the rest of it, and the sizes tried would try it in vain. The stretch is set at each size
    /// only as far as it takes to show that. Where it is too wide at every size, the text goes to the least size at
    /// once, where the sizes tried would end; before it says so, it readies the layout for that: it finds out, as the
    /// first of those sizes would have, whether the text's lines are too wide for the shaper to measure, so that runs
    /// end in pieces. For that it may set the stretch, or the whole text, at the largest size.
    std::size_t ReadiesForAWordTooWideAtEverySize(const std::vector<float>& sizes) {
        if (!Wraps() || _out._box.y > 0 || Length() <= kBlockBytes) return 0;
        const auto [begin, end] = LongestUnbreakable();
        std::size_t fits = 0;
        while (fits < sizes.size() && SetsWiderThan(begin, end, sizes[fits], ToPango(_out._box.x + kFitTolerance)))
            ++fits;
        if (fits < sizes.size() || _rich.plain.size() <= _widthAtRisk) return fits;
        if (SetsWiderThan(begin, end, sizes.front(), kWidthMeasured)) {
            _pieces = true;
        } else {
            Shape(_rich.plain.size());
            SetSize(sizes.front());
            Extents();
        }
        return fits;
    }

    /// Whether a long text, set at the least size, is so far over its box that it is over at every size: its widths
    /// and heights all grow with the size, but those that tabs change, so the sizes would all be tried on the whole
    /// text in vain. It is left set at the least size, where they would end. Where its widest line could be too wide
    /// for the shaper to measure at the largest size, which the sizes tried begin with, it is set at that size too, to
    /// tell.
    bool OverAtEverySize(const std::vector<float>& sizes) {
        if (Length() <= kBlockBytes || sizes.size() < 2) return false;
        SetSize(sizes.back());
        const Vec2 size = Extents().Size() - kFitTolerance;
        const std::int64_t widest = _shaped > _widthAtRisk ? WidestLine() : 0;
        // A run of tabs past the side of the box is so at every size, each tab advancing a stop of its size.
        const bool tabs = std::ranges::any_of(_pastTheSide, [&](const auto& run) { return run.first < _shaped; });
        const bool over = tabs ||
                          (!_tabbed && _out._box.x > 0 &&
                           std::max(size.x, FromPango(widest) - kFitTolerance) > kCertainlyOver * _out._box.x) ||
                          (!(_tabbed && Wraps()) && _out._box.y > 0 && size.y > kCertainlyOver * _out._box.y);
        if (!over) return PastTheSideWhereMeasured(sizes);
        if (TellsAtEachSizeBefore(sizes, sizes.size() - 1) || MeasuresAtTheLargestSize(sizes, widest))
            SetSize(sizes.back());
        return true;
    }

    /// Of a long text that does not wrap, set at the least size whole, none of its runs written: where a run of tabs
    /// carries its line past the box's side there, it is over at every size, and where every line is certainly
    /// measured there (see `PastTheSideAndMeasuredAtTheLeastSize`), it is left so, as the text laid out at once at that
    /// size. The sizes tried would each lay it out whole again, and one at which a line is too wide to measure would
    /// set it in pieces down to the least size, where the lines that line up on the widest would then stand otherwise.
    /// Not where it is cut off with "…", nor where the sizes tried would set it at no other size: where it is over the
    /// box by its height at every larger one and no line could be too wide to measure at them (see
    /// `TriesTheSizesFrom`), for its words would be set alone for nothing.
    bool PastTheSideWhereMeasured(const std::vector<float>& sizes) {
        if (Wraps() || _style.ellipsis || !_tabbed || _pieces || _hidden || _shaped < _rich.plain.size() ||
            !_leftOut.empty() || !_pastTheSide.empty() || !_quiet.empty() || !_linesLeftOut.empty())
            return false;
        if (FirstSizeNotCertainlyOver(sizes) + 1 == sizes.size() && NoLineTooWideToMeasureUpTo(sizes, sizes.size() - 1))
            return false;
        return PastTheSideAndMeasuredAtTheLeastSize(_rich.plain, _shaper, _style, _rich, _out._box, _out._shapedBytes);
    }

    /// Of a long text with tabs, whose widest line may be widest at any size: sets it at each of the sizes before that
    /// one, from the largest, until one tells that a line is too wide to measure, as the sizes tried in turn would
    /// tell. Says whether it set it at any. Where none of them can tell (see `NoLineTooWideToMeasureUpTo`), it is set
    /// at none.
    bool TellsAtEachSizeBefore(const std::vector<float>& sizes, std::size_t next) {
        if (!_tabbed || _pieces || _shaped <= _widthAtRisk || next == 0) return false;
        if (NoLineTooWideToMeasureUpTo(sizes, next)) return false;
        for (std::size_t size = 0; size < next && !_pieces; ++size) {
            SetSize(sizes[size]);
            Extents();
        }
        return true;
    }

    /// Whether no line of a plain text, set at the least size, could be too wide to measure at any of the sizes up to
    /// `next`. A line without tabs grows with the size, but for the shaper's rounding of each glyph and of the size
    /// itself. On a line with tabs, the last tab ends at a stop, as many stops from its start at each size as at the
    /// least, where they are no wider than the line, but for a stop more or fewer for each tab that follows a letter,
    /// where the rounding moved the letters before it past a stop: a tab at the line's start, or after a tab and the
    /// word joiners that stand for the middle of a run, stands on a stop already and reaches the next at any size.
    /// Where the lines do not wrap, as set at the least size, only the tabs whose letters come so near the stop after
    /// them that the rounding could reach it are counted. After the last tab, the letters are at most the widest that
    /// their bytes can be, at the largest size of the text's spans. A layout's stops are those of the font that it
    /// begins in: where the text has spans of another size, weight or slant, or pictures, the stops at the least size
    /// are counted by the narrowest of the fonts that its blocks begin in, and grown to the widest of them, and the
    /// shaper's rounding of the size by the smallest of the text's. A text with space between letters, whose stops lie
    /// otherwise, is not told.
    bool NoLineTooWideToMeasureUpTo(const std::vector<float>& sizes, std::size_t next) const {
        const bool ownFont = std::ranges::none_of(_rich.spans, [](const RichText::Span& span) {
            return span.size || span.bold || span.italic || !span.sprite.empty();
        });
        const float least = sizes.back();
        if (_style.embolden > 0 || !(least > 0) || _size != least) return false;
        const std::string_view text = std::string_view(_rich.plain).substr(0, _shaped);
        // Across a vertical tab, a form feed and U+0085 the stops are summed on past the line shown.
        if (text.find_first_of("\v\f") != std::string_view::npos || Contains(text, "\u0085")) return false;
        // Of the lines with tabs, the most tabs after a letter on one, and the most bytes after the last tab.
        std::size_t afterLetters = 0;
        std::size_t tail = 0;
        for (std::size_t begin = 0; begin < text.size();) {
            const auto [end, following] = LineEndFrom(text, begin);
            const std::string_view line = text.substr(begin, end - begin);
            std::size_t tabs = 0;
            for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', tab + 1)) {
                std::size_t before = tab;
                while (line.substr(0, before).ends_with("\u2060")) before -= 3;
                if (before > 0 && line[before - 1] != '\t') ++tabs;
            }
            afterLetters = std::max(afterLetters, tabs);
            if (const std::size_t last = line.rfind('\t'); last != std::string_view::npos)
                tail = std::max(tail, line.size() - last - 1);
            if (following <= begin) break;
            begin = following;
        }
        // The narrowest and the widest stop at that size of the fonts that the blocks begin in: a block with a lead
        // begins in the text's first font.
        const auto stopsAt = [&](float size) {
            TextStyle sized = _style;
            sized.size = size;
            if (ownFont) {
                const double stop = NarrowestStop(_shaper, sized, _rich);
                return std::pair(stop, stop);
            }
            std::pair stops{std::numeric_limits<double>::infinity(), 0.0};
            for (const Block& block : _blocks) {
                const RichText::Span& first = block.lead > 0 ? _rich.spans.front() : _rich.SpanAt(block.begin);
                const auto [narrowest, widest] = StopsAt(
                    _shaper, _style, first.size.value_or(_style.size) * size / _style.size, first.bold, first.italic);
                stops = {std::min(stops.first, narrowest), std::max(stops.second, widest)};
            }
            return stops;
        };
        float largest = _style.size;
        float smallest = _style.size;
        for (const RichText::Span& span : _rich.spans) {
            largest = std::max(largest, span.size.value_or(0));
            smallest = std::min(smallest, span.size.value_or(smallest));
        }
        const double leastFont = static_cast<double>(ownFont ? least : smallest * least / _style.size) * PANGO_SCALE;
        const double largestPart = ownFont ? 1.0 : static_cast<double>(largest / _style.size);
        const double widest = static_cast<double>(WidestLine());
        const double leastStop = stopsAt(least).first;
        // A line that wraps or is cut off with "…" may break or be cut elsewhere at another size.
        const bool asSet = !Wraps() && std::ranges::none_of(_blocks, [](const Block& block) {
            return pango_layout_get_ellipsize(block.layout) != PANGO_ELLIPSIZE_NONE;
        });
        const std::vector<std::vector<LettersBeforeATab>> measured =
            asSet ? LettersBeforeTabs(leastStop) : std::vector<std::vector<LettersBeforeATab>>();
        for (std::size_t size = 0; size < next; ++size) {
            const double grown = sizes[size] / least;
            const auto [stop, widestStop] = stopsAt(sizes[size]);
            // Only a tab whose letters could reach past the stop that it ends on at the least size, grown with the
            // size and their rounding, can end a stop further.
            std::size_t further = afterLetters;
            if (asSet) {
                further = 0;
                for (const std::vector<LettersBeforeATab>& line : measured) {
                    const auto reaches = [&](const LettersBeforeATab& tab) {
                        const double width = static_cast<double>(tab.width);
                        const double rounding = kRoundingPerPiece * static_cast<double>(tab.glyphs) * (1 + grown) +
                                                width * grown / leastFont;
                        // The shaper leaves at least a space, an eighth of a stop, between letters and their stop.
                        const double room = static_cast<double>(tab.stops) * (stop - kRoundingPerPiece) - stop / 8;
                        return tab.stops == 0 || width * grown + rounding > room;
                    };
                    further = std::max(further, static_cast<std::size_t>(std::ranges::count_if(line, reaches)));
                }
            }
            const double stops = std::floor(widest / leastStop) + static_cast<double>(further) + 1;
            const double rounding =
                kRoundingPerPiece * static_cast<double>(_shaped) * (1 + grown) + widest * grown / leastFont;
            const double letters = static_cast<double>(tail) * kWidestPerByte * sizes[size] * largestPart * PANGO_SCALE;
            const double tabbed = stops * widestStop + letters;
            if (std::max(widest * grown, tabbed) + rounding > static_cast<double>(kWidthMeasured)) return false;
        }
        return true;
    }

    /// Letters between a stop and the tab after them, on a line as it is set: their width and glyphs, in the shaper's
    /// units, and how many stops on from that stop the tab ends; 0 where it does not end on one.
    struct LettersBeforeATab {
        std::int64_t width = 0;
        std::size_t glyphs = 0;
        std::int64_t stops = 0;
    };

    /// Of each line as it is set, with stops that far apart: the letters before each of its tabs that follow letters.
    /// The shaper advances a tab from the width of the line before it, in the order of the text, to the next stop.
    std::vector<std::vector<LettersBeforeATab>> LettersBeforeTabs(double stop) const {
        std::vector<std::vector<LettersBeforeATab>> lines;
        std::vector<std::pair<int, int>> glyphs;
        for (const Block& block : _blocks) {
            const char* text = pango_layout_get_text(block.layout);
            for (const GSList* line = pango_layout_get_lines_readonly(block.layout); line; line = line->next) {
                glyphs.clear();
                for (const GSList* run = static_cast<const PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
                    const auto* item = static_cast<const PangoGlyphItem*>(run->data);
                    for (int i = 0; i < item->glyphs->num_glyphs; ++i)
                        glyphs.emplace_back(item->item->offset + item->glyphs->log_clusters[i],
                                            item->glyphs->glyphs[i].geometry.width);
                }
                std::ranges::sort(glyphs, {}, &std::pair<int, int>::first);
                std::vector<LettersBeforeATab>& tabs = lines.emplace_back();
                LettersBeforeATab letters;
                for (const auto& [byte, width] : glyphs) {
                    if (text[byte] != '\t') {
                        letters.width += width;
                        ++letters.glyphs;
                        continue;
                    }
                    if (letters.glyphs > 0) {
                        const auto reach = static_cast<double>(letters.width + width);
                        const auto stops = std::llround(reach / stop);
                        letters.stops = std::abs(static_cast<double>(stops) * stop - reach) < 0.5 ? stops : 0;
                        tabs.push_back(letters);
                    }
                    letters = {};
                }
            }
        }
        return lines;
    }

    /// Of a text set at the least size, whose widest line is that many units wide where it could be too wide to
    /// measure: where that line could be so at the largest size, which the sizes tried begin with, the text is set at
    /// that size too, to tell, and it says so. Without tabs, every line grows with the size but for the shaper's
    /// rounding of each glyph and of the size itself, so a line that grown so stays within what the shaper measures
    /// is not set again to tell, and one that grown so is past it is set in pieces at once, as the shaper would tell
    /// at that size; tabs, which advance to stops, are given a quarter to spare, unless their stops bound the line
    /// (see `NoLineTooWideToMeasureUpTo`).
    bool MeasuresAtTheLargestSize(const std::vector<float>& sizes, std::int64_t widest) {
        const double grown = sizes.front() / sizes.back();
        const double estimate = static_cast<double>(widest) * grown;
        const double spare =
            _tabbed ? estimate * (kCertainlyOver - 1)
                    : kRoundingPerPiece * static_cast<double>(_shaped) * (1 + grown) + estimate / LeastFontSize();
        if (_pieces || estimate + spare <= static_cast<double>(kWidthMeasured)) return false;
        if (_tabbed && NoLineTooWideToMeasureUpTo(sizes, 1)) return false;
        if (!_tabbed && _shaped > _widthAtRisk && estimate - spare > static_cast<double>(kWidthMeasured)) {
            _pieces = true;
            return true;
        }
        SetSize(sizes.front());
        Extents();
        return true;
    }

    /// Of a long text that does not wrap, set at the least size, the first of the sizes at which it may fit its box.
    /// The width of a line that does not wrap grows with the size, and so does the height of the lines, up to the
    /// shaper's rounding to its units: of each glyph's advance and of each line's height, at each of the two sizes, and
    /// of the sizes themselves. So where the widest line or the height, grown from the least size to a larger one,
    /// would be over the box by more than all that rounding, the text cannot fit at that size. The width of a line
    /// with tabs does not grow so; its height does.
    std::size_t FirstSizeNotCertainlyOver(const std::vector<float>& sizes) {
        if (Wraps() || Length() <= kBlockBytes || sizes.size() < 2) return 0;
        const double least = LeastFontSize();
        if (!(least >= 1)) return 0;
        const auto [widest, glyphs] = WidestLineAndItsGlyphs();
        const Vec2 size = Extents().Size();
        const double height = static_cast<double>(size.y) * PANGO_SCALE;
        std::size_t lines = 0;
        for (const Block& block : _blocks) lines += static_cast<std::size_t>(pango_layout_get_line_count(block.layout));
        const auto over = [&](double length, double grown, std::size_t pieces, float limit) {
            return OverByMoreThanRounding(length, grown, pieces, least, limit);
        };
        std::size_t next = 0;
        for (; next + 1 < sizes.size(); ++next) {
            const double grown = sizes[next] / sizes.back();
            if (!over(static_cast<double>(widest), grown, glyphs, _tabbed ? 0 : _out._box.x) &&
                !over(height, grown, lines, _out._box.y))
                break;
        }
        return next;
    }

    /// The least font size of the text's spans at the size that it is set at, in the shaper's units.
    double LeastFontSize() const {
        float smallest = _style.size;
        for (const RichText::Span& span : _rich.spans) smallest = std::min(smallest, span.size.value_or(smallest));
        return smallest * _out._shrink * PANGO_SCALE;
    }

    /// Whether a length in the shaper's units, set at the least size, where the least font size is `least`, and grown
    /// by that much, is over the limit by more than the rounding of that many pieces.
    static bool OverByMoreThanRounding(double length, double grown, std::size_t pieces, double least, float limit) {
        const double rounding = kRoundingPerPiece * static_cast<double>(pieces) * (1 + grown) + length * grown / least;
        return limit > 0 && length * grown - rounding > ToPango(limit + kFitTolerance);
    }

    /// Of a long text of one line that does not wrap, cut off with "…", as the shaper sets one paragraph so cut off,
    /// through its line separators: where a beginning of it, set at the least size, is over the box at every size by
    /// more than the shaper's rounding, so is the whole line, which the sizes tried would then cut off at the least
    /// size: the box shows only letters of that beginning, and the "…". The shaper is handed only as much of the line
    /// as sets those letters as the whole line does, and the "…" where it does (see `CutsOffPast`). Says whether it
    /// laid the line out so, cut off; where no beginning of the bytes that the shaper measures shows that, or it is not
    /// proven, the line is left to the sizes tried.
    bool CutsOffALineOverAtEverySize(const std::vector<float>& sizes) {
        const std::string_view text = _rich.plain;
        const std::size_t length = text.size();
        if (Wraps() || !_style.ellipsis || _out._box.x <= 0 || _tabbed || length <= blockBytes ||
            ParagraphEnd(0, length).first < length || text.find_first_of("\v\f") != std::string_view::npos ||
            Contains(text, "\u0085"))
            return false;
        // Its lines are one only where the text is cut off: where the box cannot hold them all at the least size, or
        // where one of them is over the box at every size. Else a text of short lines may fit, and show them one below
        // the other.
        const bool mayFit = Contains(text, kLineSeparator) && (_out._box.y <= 0 || ShowsAllItsLinesAt(sizes.back()));
        const auto ems = static_cast<std::size_t>(std::ceil(_out._box.x / sizes.back()));
        for (std::size_t tried = std::min(ems * kBytesTriedPerEm, _widthAtRisk); 2 * tried < length;
             tried = std::min(2 * tried, _widthAtRisk)) {
            Shape(CharacterStart(tried));
            SetSize(sizes.back());
            const std::optional<std::size_t> over = OverAtEverySizeBefore(sizes);
            if (over && (!mayFit || HoldsALineOverAtEverySize(sizes))) return CutsOffPast(*over, sizes);
            // Where no line is over yet, only the last may be in a longer beginning: one is tried where that line is
            // as long as half of this one already.
            if (tried >= _widthAtRisk || (mayFit && 2 * LastLineBeginsAt() > _shaped)) break;
        }
        return false;
    }

    /// Whether a line of the first block as set, at the least size, is over the box at every size by more than the
    /// shaper's rounding: where the line is a beginning of one between line separators, so is that one, and a text of
    /// it is over its box at every size, whatever its height.
    bool HoldsALineOverAtEverySize(const std::vector<float>& sizes) const {
        const double least = LeastFontSize();
        for (const GSList* line = pango_layout_get_lines_readonly(_blocks.front().layout); line; line = line->next) {
            std::int64_t wide = 0;
            std::size_t glyphs = 0;
            for (const GSList* run = static_cast<const PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
                const auto* item = static_cast<const PangoGlyphItem*>(run->data);
                for (int i = 0; i < item->glyphs->num_glyphs; ++i) wide += item->glyphs->glyphs[i].geometry.width;
                glyphs += static_cast<std::size_t>(item->glyphs->num_glyphs);
            }
            if (std::ranges::all_of(sizes, [&](float size) {
                    return OverByMoreThanRounding(static_cast<double>(wide), size / sizes.back(), glyphs, least,
                                                  _out._box.x);
                }))
                return true;
        }
        return false;
    }

    /// The byte of the text where the first block's last line as set begins.
    std::size_t LastLineBeginsAt() const {
        PangoLayout* layout = _blocks.front().layout;
        const int lines = pango_layout_get_line_count(layout);
        return _blocks.front().TextAt(
            static_cast<std::size_t>(pango_layout_get_line_readonly(layout, lines - 1)->start_index));
    }

    /// Of a long text of lines that do not wrap, all of which its box holds, or which the sizes tried would lay out
    /// whole all the same (see `LaysOutAllOfItAt`): where a beginning of one of its lines, set
    /// alone at the largest size, is so wide that the whole line is certainly too wide for the shaper to measure there,
    /// the sizes tried would find that out, where the text is over its box at every size: at the least size, where the
    /// line is as much narrower as the size, all but the shaper's rounding, tabs too, each advancing to a stop that the
    /// size spaces, and so either too wide to measure too or wide enough to be set at the largest size to tell (see
    /// `MeasuresAtTheLargestSize`). They would set each line too wide to measure only as far as the shaper measures it
    /// (see `Parts`), cut off with "…" where the style says. It is set so at once, and its long lines are never laid
    /// out whole. The beginning is tried at the largest size, where it reaches that width in the fewest bytes. Says
    /// whether it was.
    bool SetsLinesTooWideToMeasure(const std::vector<float>& sizes, bool reachedAll = false) {
        const std::string_view text = _rich.plain;
        if (Wraps() || _out._box.x <= 0 || text.size() <= std::max(_widthAtRisk, kBlockBytes) ||
            kCertainlyOver * static_cast<double>(ToPango(_out._box.x)) >= static_cast<double>(kWidthMeasured) ||
            PiecesMayLoseALineOrItsTabs() || !(reachedAll || LaysOutAllOfItAt(sizes.back())))
            return false;
        const bool wordsPast = WordsPastARunTooWideToMeasure(sizes);
        if (!wordsPast && ARunMayEndWhatTheBoxShows(sizes)) return false;
        const bool separated = !_style.ellipsis && Contains(text, kLineSeparator);
        // Tabs beside line separators are asked at the least size (see `TabsBesideLineSeparators`).
        const float size = TabsBesideLineSeparators() ? sizes.back() : sizes.front();
        if (!wordsPast && (separated ? !BeginsALineBetweenSeparatorsTooWideToMeasure(size, sizes.back())
                                     : !BeginsALineTooWideToMeasure(size, sizes.back(), true)))
            return false;
        SetInPieces(sizes.back());
        SetWrap(PANGO_WRAP_WORD_CHAR);
        if (_style.ellipsis) CutOffWithEllipsis();
        return true;
    }

    /// Of a long text of lines that do not wrap in a box of limited height, which `LaysOutAllOfItAt` could not tell is
    /// handed whole to the shaper, as where a line ends before the middle of the text in a box lower than its lines:
    /// where `Reach` found no line below the box, the sizes tried lay all of it out, so a line certainly too wide to
    /// measure is set in pieces at once, as `SetsLinesTooWideToMeasure` sets it where the box holds every line. The
    /// sizes tried would lay it out whole first, each long run of tabs beside it costing the shaper the line before
    /// each tab. Where none is, the beginnings set to tell cost up to each long paragraph once more, beside the whole
    /// text that the sizes tried lay out. Says whether it was.
    bool SetsLinesTooWideToMeasureOnceReached(const std::vector<float>& sizes) {
        if (_reach || _out._box.y <= 0 || LaysOutAllOfItAt(sizes.back())) return false;
        return SetsLinesTooWideToMeasure(sizes, true);
    }

    /// Whether the shaper is handed all of a text of lines that do not wrap at the least size (see `Reach`): the box
    /// holds all its lines, or the first beginning that `Reach` tries ends past half of the text. A box that shows a
    /// short line and only the top of a long one after it sets that line as the whole text does, and so does one lower
    /// than a line, which shows only the top of the first. But in such a box a run of tabs may carry the first line
    /// past its side, where the box shows no letter after the run, which is then not laid out (see
    /// `WithFewTabsInARun`): where it may, such a text is left there to the sizes tried (see
    /// `ARunMayEndWhatTheBoxShows`, which `SetsLinesTooWideToMeasure` asks beside this).
    bool LaysOutAllOfItAt(float smallest) const {
        if (_out._box.y <= 0 || ShowsAllItsLinesAt(smallest)) return true;
        const std::size_t length = Length();
        const std::size_t tried = LinesReachedAt(smallest) * kBytesTriedPerLine;
        return length <= 2 * tried || PastALineBreakOfTheText(tried) > length / 2;
    }

    /// Of a text in a box lower than a line at the least size, whether a long run of tabs written past the box's side
    /// (see `WithFewTabsInARun`) may end what the box shows of its first line: the sizes tried lay that line out only
    /// as far as the run, which carries it past the side, and so cost and show what comes before the run. Where the
    /// line before its first run is itself certainly too wide for the shaper to measure (see `BeginsTooWideToMeasure`),
    /// they find the line too wide before they reach the run, and set it as a box that holds it does; so where it has
    /// no such run, as of tabs here and there. A run in a line after the first is left to them too.
    bool ARunMayEndWhatTheBoxShows(const std::vector<float>& sizes) {
        if (_out._box.y <= 0 || LinesShownAt(sizes.back()) >= 1 || _pastTheSide.empty()) return false;
        const std::size_t run = _pastTheSide.front().first;
        return PastALineBreak(0) <= run || !BeginsTooWideToMeasure(0, run, sizes.front(), sizes.back(), true);
    }

    /// Of a text of one line that does not wrap, without "…", with long runs of tabs written past the box's side (see
    /// `WithFewTabsInARun`), left to right and set from the right, or right to left and set from the left: the box
    /// shows the line's far end, the words after its last run, which no run ends. Its beginnings, mostly of a run, are
    /// far narrower for each byte than those words, and suggest the line too short to tell, so that the sizes tried
    /// would lay it out whole. Says whether the words after its last run, which hold no tab, are certainly too wide to
    /// measure set alone (see `BeginsTooWideToMeasure`): then so is the line, as the run ends on a stop, its joiners
    /// take no width, and each stop is spaced from the line's start, past which the words stand as where they begin a
    /// line, in either direction. Other lines are not told.
    bool WordsPastARunTooWideToMeasure(const std::vector<float>& sizes) {
        const std::string_view text = _rich.plain;
        if (_pastTheSide.empty() || Wraps() || _style.ellipsis || _out._box.x <= 0 || !_leftOut.empty() ||
            !_quiet.empty() || _rich.spans.size() > 1 || text.find_first_of("\n\r\v\f") != std::string_view::npos ||
            Contains(text, "\u0085") || Contains(text, kLineSeparator) || Contains(text, kParagraphSeparator))
            return false;
        const PangoDirection direction = DirectionOfParagraph(0);
        if (direction == PANGO_DIRECTION_LTR ? _style.align != TextAlign::Right
                                             : direction != PANGO_DIRECTION_RTL || _style.align != TextAlign::Left)
            return false;
        const std::size_t words = text.find_first_not_of('\t', _pastTheSide.back().second);
        if (words == std::string_view::npos || text.find('\t', words) != std::string_view::npos ||
            Contains(text.substr(words), kWordJoiner))
            return false;
        return BeginsTooWideToMeasure(words, text.size(), sizes.front(), sizes.back(), true);
    }

    /// Of a long text laid out in no box, for its natural size: where a beginning of one of its lines is so wide that
    /// the whole line is certainly too wide for the shaper to measure (see `BeginsTooWideToMeasure`), and its lines
    /// that are longer than the shaper may measure at once, each set only as far as that, are already wider than any
    /// screen shows, so is the text, and it is set so, at its own size, as a line too wide to measure is in a box (see
    /// `Parts`), the rest of each such line never laid out. Its width is then that of what is set, past any screen, and
    /// short of the whole text's, which would take the whole of each such line to measure; its height and lines are the
    /// whole text's. That is sound for whatever asks a text's natural size: a label made as wide as its text (a
    /// button's word, a pill's word or number), and the row that it stands in, is wider than the screen either way, and
    /// in the box that it is then given the line is too wide to measure either way, so that it is over that box and set
    /// only as far as the shaper measures it, shrunk as before, showing a stretch of the line (see `PieceThatShows`),
    /// without the seconds that laying out a line of megabytes whole would take. A line that the shaper measures is
    /// measured whole, so that the text fits the box of its natural width as before. Says whether it was set so; where
    /// what is set is not wider than a screen, it is laid out as any other text, at the cost of a block more for each
    /// such line. Tabs change none of that: each advances a line to a stop, so no letter or tab after a beginning takes
    /// its width back. A box of no width but a limited height is given the first size, from the largest, at which
    /// the lines so set fit its height, as the sizes tried would give it; where none does, it is set so at the least
    /// size, where they would end, over its box, all its lines kept, where the box would keep them there (see
    /// `Reach`). Where the line is not too wide to measure at the size given, or the box would leave lines out, it is
    /// left to them.
    bool SetsLongLinesForTheirNaturalWidth(const std::vector<float>& sizes) {
        const std::string_view text = _rich.plain;
        if (_out._box.x > 0 || text.size() <= std::max(_widthAtRisk, kBlockBytes) || CutLosesALineOrItsTabs())
            return false;
        const std::size_t least = sizes.size() - 1;
        std::size_t next = 0;
        while (_out._box.y > 0 && next < least && !ShowsAllItsLinesAt(sizes[next])) ++next;
        // Where no size may show all the lines, whether the box keeps them is told first.
        const bool over = _out._box.y > 0 && !ShowsAllItsLinesAt(sizes[least]);
        if (over && !KeepsEveryLineAt(sizes[least])) return false;
        if (!BeginsALineTooWideToMeasure(sizes[next], sizes[next], false)) return false;
        SetInPieces(sizes[next]);
        for (;;) {
            const Vec2 size = Extents().Size() - kFitTolerance;
            if (WidestLine() <= ToPango(kWidestShown)) {
                // One layout of the whole text in pieces fits it as the whole text (see `FitsInPiecesFrom`); the sizes
                // tried would lay it out whole again at each size. Either costs the whole line, where the pieces
                // lengthened show all that a screen can, as tall (see `LengthensThePiecesThatShow`).
                if (_out._box.y > 0 && LengthensThePiecesThatShow()) continue;
                _piecesLengthened = 0;
                if (_out._box.y > 0 && !over && FitsInPiecesFrom(sizes, next)) return true;
                break;
            }
            if (_out._box.y <= 0 || size.y <= _out._box.y) return true;
            if (next == least) {
                // Over the box at every size: the sizes tried would end here, every line kept where the box keeps
                // them all, as it tells from the text as they would have it. Where that was told first, the text is
                // set so already.
                if (!over) {
                    if (!KeepsEveryLineAt(sizes[least])) return false;
                    SetInPieces(sizes[least]);
                    Extents();
                }
                _out._overflows = true;
                return true;
            }
            if (!BeginsALineTooWideToMeasure(sizes[next + 1], sizes[next + 1], false)) break;
            SetSize(sizes[++next]);
        }
        _piecesLengthened = 0;
        _tooWideAtTheLargest = _out._box.y <= 0;
        _pieces = _reach && _piecesReached;
        _singleLines = false;
        _singleLinesAtThisSize = false;
        return false;
    }

    /// Of a text in a box of no width set in pieces, each line too wide to measure as the piece of it that shows (see
    /// `PieceThatShows`), at a size where the widest of them is no wider than a screen, as at the least size of a field
    /// or a title, or in letters of several bytes: such pieces cannot stand for their lines, and the sizes tried would
    /// lay each line out whole there, at the cost of all of it, and report its whole width. Each piece is lengthened
    /// instead, in runs that the shaper measures, so that the widest reaches past any screen, as the pieces do at a
    /// larger size: nothing past a screen is drawn, and the width is past any screen either way. Says whether it
    /// lengthened them; it does not where, as long as `kLongestPieceShown`, they would still be no wider than a screen,
    /// where they would reach past what the shaper measures, or where a piece may be lower than its line, and leaves
    /// them as they were.
    bool LengthensThePiecesThatShow() {
        const std::size_t bytes = PieceBytes();
        if (_out._box.x > 0 || !_singleLines || bytes >= kLongestPieceShown) return false;
        // A line of several fonts is told after it is lengthened, from the pieces as set.
        const bool kept = PiecesKeepTheirLinesHeights();
        if (!kept && !MayBeToldByItsFonts()) return false;
        const double wanted = kCertainlyOver * static_cast<double>(ToPango(kWidestShown)) /
                              static_cast<double>(std::max<std::int64_t>(WidestLine(), 1));
        _piecesLengthened =
            std::min(kLongestPieceShown,
                     static_cast<std::size_t>(std::ceil(static_cast<double>(bytes) * std::max(2.0, wanted))));
        Shape(_shaped);
        SetSize(_size);
        Extents();
        if (WidestLine() > ToPango(kWidestShown) && WidestLine() <= kWidthMeasured &&
            (kept || PiecesTakeEveryFontOfTheirLine()))
            return true;
        _piecesLengthened = 0;
        Shape(_shaped);
        SetSize(_size);
        return false;
    }

    /// Whether each line too wide to measure, set as the piece of it that shows, is as tall as the whole line: the text
    /// is in one font, and each such line of one script (see `OfOneScript`) and of letters of one font (see
    /// `TakesTheFontOfItsLetters`), or of letters that the shaper takes from one font, as Han (see
    /// `TakesOneFontThroughout`), so that what its piece leaves out takes no font that the piece lacks. A line of
    /// emoji, or of several fonts, may take the height of fonts past it.
    bool PiecesKeepTheirLinesHeights() const {
        const std::string_view text = _rich.plain;
        if (text.empty() || !InOneFont(0, text.size())) return false;
        std::optional<FontsOfLetters> fonts;
        bool kept = true;
        ForEachParagraph(text, [&](std::size_t begin, std::size_t end) {
            for (std::size_t line = begin; kept && end - begin > _widthAtRisk && line < end;) {
                const std::size_t lineEnd = std::min(text.substr(0, end).find(kLineSeparator, line), end);
                const std::string_view letters = text.substr(line, lineEnd - line);
                if (letters.size() > _widthAtRisk && !(OfOneScript(letters) && TakesTheFontOfItsLetters(letters))) {
                    if (!fonts) fonts.emplace(_shaper, _style, _rich.SpanAt(0));
                    kept = TakesOneFontThroughout(letters, *fonts, ShowsWhatTheWholeLineShows(line, lineEnd));
                }
                line = lineEnd + kLineSeparator.size();
            }
        });
        return kept;
    }
    /// Whether a text whose long line takes several fonts may be told to keep its height from the fonts of its pieces
    /// as set (see `PiecesTakeEveryFontOfTheirLine`): it is one line of one span in the style's own font, whose piece
    /// shows what the whole line shows, without marks, which stacked above and below their letters may make a line
    /// taller than its fonts tell.
    bool MayBeToldByItsFonts() const {
        const std::string_view text = _rich.plain;
        if (text.size() <= _widthAtRisk || _rich.spans.size() > 1 ||
            text.find_first_of("\n\r\v\f") != std::string_view::npos || Contains(text, "\u0085") ||
            Contains(text, kLineSeparator) || Contains(text, kParagraphSeparator))
            return false;
        const RichText::Span& span = _rich.SpanAt(0);
        if (span.size || span.bold || span.italic || !span.sprite.empty() ||
            !ShowsWhatTheWholeLineShows(0, text.size()))
            return false;
        for (const char* letter = text.data(); letter < text.data() + text.size(); letter = g_utf8_next_char(letter))
            if (static_cast<unsigned char>(*letter) >= 0x80 && g_unichar_ismark(g_utf8_get_char(letter))) return false;
        return PiecesHoldTheirOwnHeights() && PiecesStandWhereTheWholeLineShows();
    }
    /// Whether the height of each piece set is that of its own letters: none is held by a line measured apart, or
    /// carried by its tab.
    bool PiecesHoldTheirOwnHeights() const {
        return !_blocks.empty() && _heightsCarried.empty() &&
               std::ranges::none_of(_blocks, [](const Block& block) { return block.heightHeld.has_value(); });
    }
    /// Whether the piece set of the text's one line stands where the whole line shows: its beginning where the line
    /// shows that, or else a piece that does not begin there, which the line's direction set (see `PieceThatShows`),
    /// as a line without a strong letter does not, set from the right or centred.
    bool PiecesStandWhereTheWholeLineShows() const {
        const bool rightToLeft = DirectionOf(0, _rich.plain.size()) == PANGO_DIRECTION_RTL;
        if (_style.align != TextAlign::Center && (_style.align == TextAlign::Left) != rightToLeft) return true;
        return std::ranges::none_of(_blocks, [](const Block& block) { return block.begin == 0; });
    }
    /// Of a text that may be told so, set in pieces: whether its one line, as set, is as tall as the whole line. The
    /// shaper sets each run of letters at the height of its font, and off the baseline by how far the baseline of its
    /// font and script stands from that of the line's first run; so a line whose runs stand on one baseline, and that
    /// holds a run of each font and script that the whole line takes, reaches as far as the whole line, whose runs then
    /// stand on that baseline too. The whole line's fonts are read from its items, as the shaper finds them before it
    /// shapes anything, once for the layout: that still costs in proportion to the line, not to what the box shows,
    /// and is not among the bytes shaped, though it is a fraction of shaping it (a megabyte of emoji takes about a
    /// second and 45 MB of items, a fifth of the time that shaping it whole takes). A piece whose height is held by a
    /// line measured apart, or carried by its tab, is not told so.
    bool PiecesTakeEveryFontOfTheirLine() const {
        if (!PiecesHoldTheirOwnHeights() || !PiecesStandWhereTheWholeLineShows()) return false;
        PangoLayout* layout = _blocks.front().layout;
        const PangoFontDescription* font = pango_layout_get_font_description(layout);
        if (!font) return false;
        using FontAndScript = std::pair<PangoFont*, int>;
        std::set<FontAndScript> set;
        for (const Block& block : _blocks) {
            PangoLayoutIter* iterator = pango_layout_get_iter(block.layout);
            bool onTheBaseline = true;
            do {
                const PangoGlyphItem* run = pango_layout_iter_get_run_readonly(iterator);
                if (!run) continue;
                onTheBaseline = onTheBaseline && run->y_offset == 0;
                set.emplace(run->item->analysis.font, run->item->analysis.script);
            } while (pango_layout_iter_next_run(iterator));
            pango_layout_iter_free(iterator);
            if (!onTheBaseline) return false;
        }
        const std::string_view text = _rich.plain;
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_font_desc_new(font));
        GList* items =
            pango_itemize(pango_layout_get_context(layout), text.data(), 0, Signed(text.size()), attributes, nullptr);
        pango_attr_list_unref(attributes);
        bool every = true;
        for (const GList* item = items; item && every; item = item->next) {
            const PangoAnalysis& analysis = static_cast<const PangoItem*>(item->data)->analysis;
            every = set.contains({analysis.font, analysis.script});
        }
        g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
        return every;
    }
    /// Whether the piece that shows of the line from `begin` to `end` stands where the whole line shows: cut off with
    /// "…", a piece is the line's beginning, which the whole line shows only from the left, left to right.
    bool ShowsWhatTheWholeLineShows(std::size_t begin, std::size_t end) const {
        return !_style.ellipsis || (_style.align == TextAlign::Left && DirectionOf(begin, end) != PANGO_DIRECTION_RTL);
    }

    /// Whether every letter of a line takes one font, as the shaper tells of each (see `FontsOfLetters`), as a line of
    /// Han does, whose letters stand in many blocks of one font: each is a letter with a script of its own, which takes
    /// its font wherever it stands, between spaces, tabs and the joiners that stand for tabs, and beside Latin letters
    /// alone the other printable signs of ASCII, which take the letters' language there as alone, and so the font that
    /// they take alone: the style's first font, which Latin letters taken from a font after it, as phonetic ones, do
    /// not share; each piece of it after a tab that holds more than joiners holds a letter (see `OfOneScript`). Marks,
    /// emoji, digits and stops beside letters of another script take their script, and so their font, from their
    /// neighbours, and are not judged; nor is a line of more different letters than `kLettersAskedFor`, or, where its
    /// piece shows what the whole line shows, than one for each `kBytesForALetterAsked` of its bytes, as a long line of
    /// Han of thousands: where it does not, the line is left laid out whole, as it was.
    static bool TakesOneFontThroughout(std::string_view line, FontsOfLetters& fonts, bool asTheWholeLine) {
        const std::size_t mostAsked =
            asTheWholeLine ? std::max(kLettersAskedFor, line.size() / kBytesForALetterAsked) : kLettersAskedFor;
        PangoFont* only = nullptr;
        LetteredPieces pieces;
        // One for each code point, so that a line of megabytes is read at the cost of a look a letter: a letter asked
        // already took the one font.
        std::vector<bool> asked(0x110000);
        std::size_t lettersAsked = 0;
        bool signs = false;
        bool latin = true;
        for (const char* letter = line.data(); letter < line.data() + line.size(); letter = g_utf8_next_char(letter)) {
            if (*letter == '\t') {
                if (!pieces.Tab()) return false;
                continue;
            }
            // Read within the line, which may end the text.
            if (line.substr(static_cast<std::size_t>(letter - line.data())).starts_with(kWordJoiner)) continue;
            pieces.held = true;
            if (*letter == ' ') continue;
            const gunichar character = g_utf8_get_char(letter);
            if (character < 0x80 && !g_ascii_isalpha(static_cast<char>(character))) {
                if (!g_ascii_isgraph(static_cast<char>(character))) return false;
                signs = true;
            } else {
                const GUnicodeScript script = g_unichar_get_script(character);
                if (!g_unichar_isalpha(character) || script == G_UNICODE_SCRIPT_COMMON ||
                    script == G_UNICODE_SCRIPT_INHERITED || script == G_UNICODE_SCRIPT_UNKNOWN)
                    return false;
                latin = latin && script == G_UNICODE_SCRIPT_LATIN;
                pieces.lettered = true;
            }
            if (asked[character]) continue;
            asked[character] = true;
            if (++lettersAsked > mostAsked) return false;
            PangoFont* font = fonts.Of(character);
            if (!font || (only && font != only)) return false;
            only = font;
        }
        return only && pieces.End() && (!signs || latin);
    }

    /// Whether every letter of a line takes the font of its first letters: each is a letter, of one block of its
    /// script's alphabet, or a Latin one short of `kLatinOfOtherFonts`, between spaces, tabs and the joiners that stand
    /// for tabs, and beside Latin letters alone the other signs of ASCII, which their font holds. A mark, as a Hebrew
    /// cantillation mark, a letter of another block, as an Arabic ligature set as one letter, or a digit or a stop
    /// among letters of another script may take a font of its own, of another height, anywhere on the line.
    static bool TakesTheFontOfItsLetters(std::string_view line) {
        std::optional<gunichar> block;
        bool signs = false;
        for (const char* letter = line.data(); letter < line.data() + line.size(); letter = g_utf8_next_char(letter)) {
            if ((*letter & 0x80) == 0) {
                signs = signs || (!g_ascii_isalpha(*letter) && *letter != ' ' && *letter != '\t');
                continue;
            }
            if (std::string_view(letter, kWordJoiner.size()) == kWordJoiner) continue;
            const gunichar character = g_utf8_get_char(letter);
            if (!g_unichar_isalpha(character)) return false;
            if (g_unichar_get_script(character) == G_UNICODE_SCRIPT_LATIN) {
                if (character >= kLatinOfOtherFonts) return false;
                continue;
            }
            if (block.value_or(character >> 7) != character >> 7) return false;
            block = character >> 7;
        }
        return !signs || !block;
    }

    /// How many bytes the piece that shows of a line too wide to measure holds (see `PieceThatShows`).
    std::size_t PieceBytes() const { return std::max(_widthAtRisk, _piecesLengthened); }

    /// Of a text in a box of no width but a height, which no size before that one shows all the lines of, and of
    /// which a line is certainly too wide to measure there: the sizes tried would set it at each size from that one
    /// down until it fits, in pieces, as the line is too wide to measure at each, and where it fits at none, leave it
    /// so at the least size, over its box. So it is set so at once, the whole text in pieces, at that size and, where
    /// it is over the box there, at each smaller size that it is not certainly over by the height it took there (see
    /// `OverByMoreThanRounding`), and at the least, each of its lines as wide for its size as there. It is left set as
    /// the sizes tried would leave it, each line on one line where blocks of lines wider than the shaper's integers
    /// hold would be lined up on a width that breaks them (see `Fit`), and it says so. Where its line is not certainly
    /// too wide to measure at a smaller size, it is left to the sizes tried.
    bool FitsInPiecesFrom(const std::vector<float>& sizes, std::size_t next) {
        if (_tabbed || !_pastTheSide.empty()) return false;
        _singleLines = false;
        _singleLinesAtThisSize = false;
        Shape(_rich.plain.size());
        SetSize(sizes[next]);
        const double least = LeastFontSize();
        const double height = static_cast<double>(Extents().Size().y) * PANGO_SCALE;
        std::size_t lines = 0;
        for (const Block& block : _blocks) lines += static_cast<std::size_t>(pango_layout_get_line_count(block.layout));
        const std::size_t last = sizes.size() - 1;
        bool fits = false;
        for (std::size_t size = next; size <= last && !fits; ++size) {
            if (size > next) {
                if (size < last && OverByMoreThanRounding(height, sizes[size] / sizes[next], lines, least, _out._box.y))
                    continue;
                SetSize(sizes[size]);
                Extents();
                if (static_cast<double>(WidestLine()) <= kCertainlyOver * static_cast<double>(kWidthMeasured))
                    return false;
            }
            fits = Fits();
        }
        _out._overflows = !fits;
        if (!fits) SetWrap(PANGO_WRAP_WORD_CHAR);
        if (_blocks.size() > 1 && WidestLine() > std::numeric_limits<int>::max()) {
            SetWrap(PANGO_WRAP_WORD_CHAR);
            _singleLines = true;
            _singleLinesAtThisSize = false;
            Shape(_shaped);
            SetSize(_size);
            SetWrap(PANGO_WRAP_WORD_CHAR);
        }
        return true;
    }

    /// Of a text in a box of no width and no height: nothing limits it, so it fits at the largest size, where it is
    /// set at once; where a beginning of a line, set alone at that size, showed the line too wide to measure there
    /// (see `SetsLongLinesForTheirNaturalWidth`), in pieces, as it would be once laid out whole. Says whether it was.
    bool FitsAtOnce(const std::vector<float>& sizes) {
        if (_out._box.x > 0 || _out._box.y > 0 || !_pastTheSide.empty()) return false;
        _pieces = _pieces || _tooWideAtTheLargest;
        SetSize(sizes.front());
        if (!_pieces && _mayBeTooWideAt == sizes.front()) SetsInPiecesWhereTooWideToMeasure();
        return true;
    }

    /// Of a text whose beginnings tried suggest that a line is too wide to measure, but do not show it: sets it in
    /// pieces, and where its widest line so set, less what the ends of the pieces may lose beside their neighbours (as
    /// in `SetsWiderThan`), is still too wide to measure, leaves it so, as the whole text set at once would be once
    /// measured; otherwise it is set as before, to be measured whole.
    void SetsInPiecesWhereTooWideToMeasure() {
        _pieces = true;
        SetSize(_size);
        Extents();
        float largest = _style.size;
        for (const RichText::Span& span : _rich.spans) largest = std::max(largest, span.size.value_or(0));
        const std::size_t ends = 2 * (_rich.spans.size() + 2 * _shaped / _widthAtRisk + 1);
        const double lost = static_cast<double>(ends) * kEdgeLetters * largest * _out._shrink * PANGO_SCALE;
        if (static_cast<double>(WidestLine()) - lost > static_cast<double>(kWidthMeasured)) return;
        _pieces = false;
        SetSize(_size);
    }

    /// Whether the box keeps every line of the text at the least size, as the sizes tried would tell (see `Reach`).
    /// What that told stands for them while the text is laid out as it left it.
    bool KeepsEveryLineAt(float least) {
        _pieces = false;
        _singleLines = false;
        _singleLinesAtThisSize = false;
        _reach = Reach(least);
        _piecesReached = _pieces;
        return *_reach >= _rich.plain.size() && !_hidden;
    }

    /// Whether a text in a box with a width breaks its lines in ways that setting each line too wide to measure only as
    /// far as the shaper measures it may not keep. A line separator ends a line with or without a width, and the lines
    /// beside such a line's piece keep their places, in blocks of their own after a separator or in the piece's (see
    /// `Parts`), so a short line before or after a long one costs what a line feed between them would. But a vertical
    /// tab, a form feed or a next-line mark might end a line inside what a piece leaves out: such texts are left to the
    /// sizes tried. So are some texts with tabs beside line separators (see
    /// `LeavesTabsBesideLineSeparatorsToTheSizesTried`).
    bool PiecesMayLoseALineOrItsTabs() const {
        const std::string_view text = _rich.plain;
        return text.find_first_of("\v\f") != std::string_view::npos || Contains(text, "\u0085") ||
               LeavesTabsBesideLineSeparatorsToTheSizesTried();
    }
    /// Whether the text holds tabs beside line separators (see `TabsBesideLineSeparators`) and is centred, cut off
    /// with "…", or holds a run of tabs written past the box's side and is set from the right or has each of its long
    /// lines hold such a run. Centred, such a paragraph set in pieces beside a long line may show another middle than
    /// the whole text's; cut off, its lines of tabs after a word are cut past their first tabs, and from the right a
    /// run written past the side may leave little to shape, which costs less than setting it in pieces (see `CutOf`
    /// and `WithFewTabsInARun`); so does from the left a run in each long line, which carries it past the side, the
    /// letters after it never laid out. Such texts are left to the sizes tried. From the left, where such runs stand
    /// only on lines of their own, the sizes tried would lay a long line beside them out whole at the least size,
    /// twice.
    bool LeavesTabsBesideLineSeparatorsToTheSizesTried() const {
        if (!TabsBesideLineSeparators()) return false;
        if (_style.align == TextAlign::Center || _style.ellipsis) return true;
        return !_pastTheSide.empty() && (_style.align == TextAlign::Right || !ALongLineHoldsNoRunWrittenPastTheSide());
    }
    /// Whether a line of the text, between line separators, holds no run of tabs written past the box's side and is
    /// longer than a line may be before it could be too wide to measure (see `WidthAtRisk`).
    bool ALongLineHoldsNoRunWrittenPastTheSide() const {
        const std::string_view text = _rich.plain;
        auto run = _pastTheSide.begin();
        for (std::size_t paragraph = 0; paragraph < text.size();) {
            const auto [end, following] = ParagraphEnd(paragraph, text.size());
            for (std::size_t line = paragraph;;) {
                const std::size_t lineEnd = std::min(text.substr(0, end).find(kLineSeparator, line), end);
                bool holds = false;
                for (; run != _pastTheSide.end() && run->first < lineEnd; ++run) holds = holds || run->second > line;
                if (!holds && lineEnd - line > _widthAtRisk) return true;
                if (lineEnd >= end) break;
                line = lineEnd + kLineSeparator.size();
            }
            if (following <= paragraph) break;
            paragraph = following;
        }
        return false;
    }
    /// Whether the text holds tabs and line separators. The sizes tried may then set it whole at the least size where
    /// a line of it is too wide to measure at larger ones, as the whole text set at that size is; so it is set in
    /// pieces at once only where a beginning of a line shows it too wide to measure at the least size too, where
    /// every size tried would set it so. Set from a side, its lines about the separators then stand beside the piece
    /// of the long line as the whole text sets them, a line of tabs among them too.
    bool TabsBesideLineSeparators() const { return _tabbed && Contains(_rich.plain, kLineSeparator); }
    /// Whether the text breaks its lines otherwise than at line feeds, carriage returns and paragraph separators.
    bool BreaksLinesInOtherWays() const {
        const std::string_view text = _rich.plain;
        return text.find_first_of("\v\f") != std::string_view::npos || Contains(text, "\u0085") ||
               Contains(text, "\u2028");
    }

    /// Whether a text laid out for its natural size may lose a line, or what its tabs cost, where each line too wide to
    /// measure is set only as far as the shaper measures it. Without a width the shaper ends no line at a vertical tab,
    /// a form feed or U+0085, and the line after a line separator begins a block of its own (see `CutKeepsEveryLine`),
    /// so cutting loses none. But a beginning of a line with tabs beside such breaks is told too wide to measure only
    /// by laying it out without a width, which sums the line before each tab anew: such lines are left to be cut where
    /// they are measured (see `Extents`).
    bool CutLosesALineOrItsTabs() const { return BreaksLinesInOtherWays() && (_tabbed || !CutKeepsEveryLine()); }

    /// Sets the whole text at that size, each of its lines on one line, laid out in runs that the shaper measures.
    void SetInPieces(float size) {
        _pieces = true;
        _singleLines = true;
        _singleLinesAtThisSize = false;
        Shape(_rich.plain.size());
        SetSize(size);
    }

    /// Whether a line of the text is longer than the shaper may measure at once, and a beginning of it so wide at that
    /// size that the whole line is certainly too wide to measure (see `BeginsTooWideToMeasure`).
    bool BeginsALineTooWideToMeasure(float size, float least, bool whole) {
        const std::string_view text = _rich.plain;
        for (std::size_t paragraph = 0; paragraph < text.size();) {
            const auto [end, following] = ParagraphEnd(paragraph, text.size());
            if (end - paragraph > _widthAtRisk && BeginsTooWideToMeasure(paragraph, end, size, least, whole))
                return true;
            if (following <= paragraph) break;
            paragraph = following;
        }
        return false;
    }

    /// As `BeginsALineTooWideToMeasure`, of the lines that line separators end as well, for a text that is not cut off
    /// with "…": each of them is set on a line of its own, so a paragraph of lines that the shaper measures each is not
    /// too wide to measure for all of them together, and is left to the sizes tried, which lay it out once.
    bool BeginsALineBetweenSeparatorsTooWideToMeasure(float size, float least) {
        const std::string_view text = _rich.plain;
        for (std::size_t paragraph = 0; paragraph < text.size();) {
            const auto [end, following] = ParagraphEnd(paragraph, text.size());
            for (std::size_t line = paragraph; end - paragraph > _widthAtRisk;) {
                const std::size_t lineEnd = std::min(text.substr(0, end).find(kLineSeparator, line), end);
                if (lineEnd - line > _widthAtRisk && BeginsTooWideToMeasure(line, lineEnd, size, least, true))
                    return true;
                if (lineEnd >= end) break;
                line = lineEnd + kLineSeparator.size();
            }
            if (following <= paragraph) break;
            paragraph = following;
        }
        return false;
    }

    /// Whether a beginning of the paragraph from `begin` to `end`, set alone at that size, is wider than the shaper
    /// measures by a margin that no letter after it, nor the fonts and scripts that they give the letters before, can
    /// take back. The first beginning tried is a block's bytes, and each after it as long as the one before suggests,
    /// with a tenth to spare, and half as long again at least, but no longer than half of the text: a line that the
    /// shaper measures whole costs it about one block more. Where `whole` says, one beginning past that is tried all
    /// the same, as long as the one before suggests or the whole paragraph, where the beginnings suggest no more than
    /// all of it: in a box, the sizes tried would set the whole text at the largest size and at the least at least,
    /// which costs twice as much; a text laid out for its natural size is measured whole where no beginning within half
    /// of it tells. Where `whole` says and they suggest more than all of it, the whole paragraph is tried instead if,
    /// as wide for each byte as the last beginning, it would be wider than the shaper measures at all: with no letter
    /// after it, it is too wide where it is wider than that by the little that `kWholeOver` leaves, which the sizes
    /// tried would tell by setting the whole text at the least size and twice at the largest. A paragraph too short to
    /// reach that width in its widest letters is not tried; nor is one further where the last beginning grew its width
    /// by less than a tenth, which is then left to the sizes tried. Whether it could reach that width at all is told at
    /// the `least` size: a line that could not there is left to the sizes tried. Where `whole` says, a paragraph whose
    /// tabs alone carry it past that little, and at the least size past the box, is not set at all (see
    /// `TabsReachPast`): no size tried would fit it. Where `whole` does not say and the beginnings end at half of the
    /// text, still widening, the last of them, were the paragraph as wide for each byte, may suggest it too wide to
    /// measure: that size is noted (see `SetsInPiecesWhereTooWideToMeasure`).
    bool BeginsTooWideToMeasure(std::size_t begin, std::size_t end, float size, float least, bool whole) {
        const std::string_view text = _rich.plain;
        const double needed = kCertainlyOver * static_cast<double>(kWidthMeasured);
        const bool directed = begin == 0 || HasADirection(begin, end);
        const double wholeNeeded =
            (directed ? kWholeOver : kWholeOverWithoutADirection) * static_cast<double>(kWidthMeasured);
        float largest = _style.size;
        for (const RichText::Span& span : _rich.spans) largest = std::max(largest, span.size.value_or(0));
        const double perByte =
            (kWidestPerByte * largest * least / _style.size + std::max(_style.embolden, 0.0f)) * PANGO_SCALE;
        if (static_cast<double>(end - begin) * perByte <= needed) return false;
        if (whole && TabsReachPast(begin, end, size, wholeNeeded) &&
            TabsReachPast(begin, end, least, kCertainlyOver * ToPango(_out._box.x + kFitTolerance)))
            return true;
        PangoLayout* layout = LayoutFrom(_rightToLeftFirst);
        PangoFontDescription* font = FontOf(_shaper, _style, size);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        const float shrink = std::exchange(_out._shrink, size / _style.size);
        // A layout without a width sums its line before each tab anew; given one, it keeps count (see
        // `MeasureWithoutWrapping`). A beginning with tabs is set as wide as the shaper can measure, and again without
        // a width where that breaks a line.
        bool counted = _tabbed && pango_layout_get_width(layout) == -1 &&
                       pango_layout_get_ellipsize(layout) == PANGO_ELLIPSIZE_NONE;
        bool over = false;
        std::int64_t before = 0;
        bool beyond = false;
        // The width of the whole paragraph, were it as wide for each byte as the last beginning.
        double all = 0;
        // Where the last run written past the side that a nearing beginning ended in ends, and that beginning's width.
        std::optional<std::pair<std::size_t, std::int64_t>> pastTheRun;
        // The beginning laid out: the one tried, or where that is far longer than the last, one on the way to it.
        for (std::size_t tried = kBlockBytes, step = tried;;) {
            const std::size_t cut = step >= end - begin ? end : CharacterStart(begin + step);
            Block part{layout, begin, cut, cut, cut};
            pango_layout_set_text(layout, text.data() + begin, Signed(cut - begin));
            SetAttributes(part);
            const std::optional<std::int64_t> summed = counted ? WidthInPieces(layout, begin, cut) : std::nullopt;
            if (!summed && counted) {
                pango_layout_set_width(layout, std::numeric_limits<int>::max());
                counted = !BreaksALine(layout);
                // One that reaches past the shaper's integers there is wider than any width it is told against.
                if (!counted && !BreaksLinesInOtherWays() && ReachesPastTheIntegers(layout)) {
                    Count(begin, cut);
                    over = true;
                    break;
                }
                if (!counted) {
                    Count(begin, cut);
                    pango_layout_set_width(layout, -1);
                }
            }
            if (!summed) {
                Count(begin, cut);
                if (pango_layout_get_width(layout) == -1 || pango_layout_get_ellipsize(layout) != PANGO_ELLIPSIZE_NONE)
                    _out._tabSteps += TabStepsOf(text.substr(begin, cut - begin));
            }
            const std::int64_t wide = summed ? *summed : WidestLineOf(layout);
            over = static_cast<double>(wide) > (whole && cut >= end ? wholeNeeded : needed);
            all = static_cast<double>(wide) * static_cast<double>(end - begin) / static_cast<double>(cut - begin);
            // The beginnings before it may be mostly of a run's tabs, or of joiners that stand for them, narrower for
            // each byte than the letters after them, and so suggest one far too long: it is neared by longer ones,
            // each too wide to measure where it is wider than is needed, as no letter after it takes that back. One
            // that is not is followed by the one that it suggests, as long again as half of it at least, which its
            // letters tell better than the joiners before them; where that is about the one neared itself, by that one
            // at once.
            if (step < tried) {
                if (over) break;
                // One that ends among the joiners of a run written past the side tells nothing of the letters after
                // the run: the next reaches as far past the run's end, and those after it are suggested by the width
                // past that end alone, which the joiners do not thin.
                if (const std::optional<std::size_t> runEnd = EndOfARunWrittenPastTheSide(cut)) {
                    pastTheRun.emplace(*runEnd, wide);
                    step = std::min(tried, *runEnd - begin + (cut - begin));
                    continue;
                }
                double nearer = wide > 0 ? SuggestedPast(cut - begin, wide, needed) : 0;
                if (pastTheRun && cut > pastTheRun->first && wide > pastTheRun->second)
                    nearer = static_cast<double>(pastTheRun->first - begin) +
                             SuggestedPast(cut - pastTheRun->first, wide - pastTheRun->second,
                                           needed - static_cast<double>(pastTheRun->second));
                step = kStillFar * nearer < static_cast<double>(tried)
                           ? std::min(tried, std::max(cut - begin + (cut - begin) / kGrowthPart,
                                                      static_cast<std::size_t>(nearer)))
                           : tried;
                continue;
            }
            if (over || cut >= end || wide <= 0 ||
                static_cast<double>(wide) < static_cast<double>(before) * kWorthWidening)
                break;
            before = wide;
            const double suggested = SuggestedPast(cut - begin, wide, needed);
            tried = std::max(cut - begin + (cut - begin) / kGrowthPart,
                             static_cast<std::size_t>(std::min(suggested, static_cast<double>(text.size()))));
            if (tried > text.size() / 2 || tried >= end - begin) {
                if (!whole && all > static_cast<double>(kWidthMeasured)) _mayBeTooWideAt = size;
                if (!whole || beyond) break;
                if (suggested > static_cast<double>(end - begin)) {
                    if (all <= wholeNeeded) break;
                    tried = end - begin;
                }
                beyond = true;
                tried = std::min(tried, end - begin);
            }
            step = FarPastItsTabs(begin, cut, tried) ? Nearer(cut - begin, tried, suggested) : tried;
        }
        g_object_unref(layout);
        _out._shrink = shrink;
        return over;
    }

    /// Of a beginning that ends at `cut`, within a stretch of a run written past the side of the box (see
    /// `WithFewTabsInARun`): where that stretch ends, which is the run's end where the run shows its beginning, and
    /// otherwise before the tabs that it keeps, at its end or about a centred line's middle. None where it ends
    /// elsewhere.
    std::optional<std::size_t> EndOfARunWrittenPastTheSide(std::size_t cut) const {
        const auto after = std::ranges::upper_bound(_pastTheSide, cut, {}, &std::pair<std::size_t, std::size_t>::first);
        if (after == _pastTheSide.begin() || cut >= std::prev(after)->second) return std::nullopt;
        return std::prev(after)->second;
    }

    /// How long a beginning, of a paragraph as wide for each byte as one of `bytes` that is `wide`, would be wider than
    /// `needed`, with a tenth to spare.
    static double SuggestedPast(std::size_t bytes, std::int64_t wide, double needed) {
        return static_cast<double>(bytes) * needed / static_cast<double>(wide) * kSpareWidth;
    }

    /// Whether a beginning of `goal` bytes, suggested by the one from `begin` to `cut`, is far longer than that one,
    /// which holds word joiners, where the last quarter of the goal and more holds none: those that stand for the
    /// middle of a run, which take no width, may make up most of the beginning, and nothing like them what follows.
    bool FarPastItsTabs(std::size_t begin, std::size_t cut, std::size_t goal) const {
        const std::string_view text = std::string_view(_rich.plain).substr(begin, goal);
        const std::size_t last = text.rfind(kWordJoiner);
        return goal > kFarPastTheTabs * (cut - begin) && last != std::string_view::npos &&
               last < text.size() / kJoinersPart && Contains(text.substr(0, cut - begin), kWordJoiner);
    }

    /// The first beginning laid out after one of `bytes` on the way to one of `goal` bytes: that one, where it is at
    /// most four times as long, and otherwise twice as long at least, and four times at most, as `suggested`, which
    /// its joiners may make far too long.
    static std::size_t Nearer(std::size_t bytes, std::size_t goal, double suggested) {
        if (goal <= kNearingGrowth * bytes) return goal;
        const auto least = static_cast<double>(2 * bytes);
        return static_cast<std::size_t>(std::clamp(suggested, least, static_cast<double>(kNearingGrowth * bytes)));
    }

    /// The width of its widest line, summed over its glyphs.
    static std::int64_t WidestLineOf(PangoLayout* layout) {
        std::int64_t wide = 0;
        for (const GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
            std::int64_t width = 0;
            for (const GSList* run = static_cast<const PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
                const PangoGlyphString* glyphs = static_cast<const PangoGlyphItem*>(run->data)->glyphs;
                for (int i = 0; i < glyphs->num_glyphs; ++i) width += glyphs->glyphs[i].geometry.width;
            }
            wide = std::max(wide, width);
        }
        return wide;
    }

    /// The width of the beginning from `begin` to `cut` of a paragraph left to right, set as the layout sets it, on
    /// one line as wide as the shaper measures, summed over pieces of it laid out alone; none where it is not summed
    /// so. The shaper lines up the runs of such a line that holds letters right to left anew for each run that it puts
    /// after the others, and it hands each tab a run of its own: a beginning of many tabs costs it the square of
    /// them. A piece ends between two tabs of a run that ends at a Latin letter or at the cut, with a few tabs on
    /// either side: each tab ends on a stop, which the stops of the piece after it are spaced from as from its start;
    /// the letters past the run take their direction, script and font from that letter alone; and the shaper reads no
    /// further around a letter than those tabs. So each piece is as wide as among the others, where nothing in the
    /// beginning turns directions otherwise than letters do, breaks a line, spaces its letters or takes another font
    /// than the style's, and the text is not set in runs. Where the pieces reach the width at which the shaper may
    /// break the line, or one of them breaks, the rest are not laid out: the beginning is told as that wide, which is
    /// wider than any width that it is measured against, as the whole of it set at once would be.
    std::optional<std::int64_t> WidthInPieces(PangoLayout* layout, std::size_t begin, std::size_t cut) {
        const std::string_view text = std::string_view(_rich.plain).substr(begin, cut - begin);
        constexpr std::size_t kAround = 8;
        // A layout's stops are those of the font that it begins in.
        const bool ownFont = std::ranges::none_of(_rich.spans, [](const RichText::Span& span) {
            return span.size || span.bold || span.italic || !span.sprite.empty();
        });
        if (!ownFont || _pieces || (_style.embolden > 0 && IsSpaceable()) || text.size() <= kPieceBytes ||
            std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
            DirectionOf(begin, cut) != PANGO_DIRECTION_LTR || BreaksLinesInOtherWays() ||
            text.find('\0') != std::string_view::npos || TurnsDirections(text))
            return std::nullopt;
        PangoLayout* piece = pango_layout_copy(layout);
        pango_layout_set_width(piece, std::numeric_limits<int>::max());
        constexpr std::int64_t kBreaks = std::numeric_limits<int>::max() - kLongestStop;
        static_assert(kCertainlyOver * kWidthMeasured < kBreaks &&
                      kWholeOverWithoutADirection * kWidthMeasured < kBreaks);
        std::int64_t wide = 0;
        std::size_t from = 0;
        const auto add = [&](std::size_t to) {
            pango_layout_set_text(piece, text.data() + from, Signed(to - from));
            Block part{piece, begin + from, begin + to, begin + to, begin + to};
            SetAttributes(part);
            Count(begin + from, begin + to);
            wide = pango_layout_is_wrapped(piece) ? kBreaks : wide + WidestLineOf(piece);
            from = to;
            return wide < kBreaks;
        };
        bool narrower = true;
        for (std::size_t run = text.find('\t'); narrower && run != std::string_view::npos;) {
            const std::size_t after = std::min(text.find_first_not_of('\t', run), text.size());
            if (after - run >= 2 * kAround && (after == text.size() || g_ascii_isalpha(text[after])))
                for (std::size_t at = std::max(run + kAround, from + kPieceBytes); narrower && at + kAround <= after;
                     at += kPieceBytes)
                    narrower = add(at);
            run = text.find('\t', after);
        }
        if (narrower) add(text.size());
        g_object_unref(piece);
        return wide;
    }

    /// Whether the text holds a mark that sets a direction of its own for what follows it, or isolates it.
    static bool TurnsDirections(std::string_view text) {
        for (std::size_t at = text.find('\xE2'); at != std::string_view::npos; at = text.find('\xE2', at + 1)) {
            const std::string_view mark = text.substr(at, 3);
            if (mark >= "\u202A" && mark <= "\u202E") return true;
            if (mark >= "\u2066" && mark <= "\u2069") return true;
        }
        return false;
    }

    /// Whether the tabs of the paragraph from `begin` to `end`, one line that does not wrap, carry it past that width
    /// at the size, in the shaper's units, whatever else it holds, so that it need not be set to tell. A tab advances
    /// its line to the first of its layout's stops that lies at least a space past where the line stands, a space being
    /// an eighth of a stop: from a stop, to the next, and from between two, at least to the later; letters advance the
    /// line by no less than nothing. So the line reaches at least as many stops as it holds tabs, each as wide as the
    /// narrowest that a layout of the text may begin with at that size, less the shaper's rounding of the eight spaces
    /// that make it up. The stops are looked up only where the tabs could reach so far, no tab being wider than the
    /// widest byte. The tabs are those of the text: of a text of one line that shows the end of its runs (see
    /// `WhatARunShows`), each byte of a stretch of a run written as word joiners stands for one (see
    /// `WithFewTabsInARun`), so that the line is told as the whole text would be, where the few tabs left of its runs
    /// would not carry it so far. That holds where the piece that such a line shows once set so begins before the last
    /// stretch, so that it holds the tabs after it, which reach past the box (see `PieceThatShows`). Any other line,
    /// whose beginning or middle would show, or which lines up with others on the widest, is told by the tabs left
    /// alone.
    bool TabsReachPast(std::size_t begin, std::size_t end, float size, double width) const {
        if (!_tabbed) return false;
        const auto text = std::string_view(_rich.plain).substr(begin, end - begin);
        auto tabs = static_cast<double>(std::ranges::count(text, '\t'));
        if (begin == 0 && end == _rich.plain.size() && !_pastTheSide.empty() &&
            WhatARunShows(_style, true, DirectionOfParagraph(0), _out._box.x > 0) == RunShows::End) {
            const std::size_t shown = PieceThatShows(begin, end).first;
            if (shown > begin && shown <= _pastTheSide.back().first) {
                for (const auto& [first, last] : _pastTheSide) {
                    const std::string_view written = text.substr(first, last - first);
                    tabs += static_cast<double>(written.size() -
                                                static_cast<std::size_t>(std::ranges::count(written, '\t')));
                }
            }
        }
        if (tabs * kWidestPerByte * static_cast<double>(size) * PANGO_SCALE <= width) return false;
        const double stop = NarrowestStop(_shaper, _style, _rich) * size / _style.size - 8 * kRoundingPerPiece;
        return tabs * stop > width;
    }

    /// Of the line of `CutsOffALineOverAtEverySize`, whose beginning set is over at every size before that byte: lays
    /// out as much as proves it and cuts it off with "…", and says so; where it is not proven, says not. The letters
    /// before `over` are proven to take their directions and breaks as in the whole line (see `Unaffected`). The "…"
    /// stands at the least level of the letters from the first that it hides to the line's end: the line's own where
    /// a letter after `over` lies at it, which is then proven too, or where the line ends in white space; or else the
    /// least of those that a window past `over` holds, as far as a line is read where no beginning settles it (see
    /// `ComparedWithTheWhole`), where the rest of the line holds none lower. Where the window does not settle it, the
    /// rest is read for its levels once, without its repeats where it reads as cheaply (see `RestReadCheaply`), or else
    /// as far as decides them (see `LeastReadTo`). Where the least is lower than the window's, the letters before the
    /// first at it are then read for their directions up to it, however far on, but not shaped: the shaper is handed
    /// that letter, with a few on either side, after the beginning (see `FarLetterAfter`). The beginning laid out takes
    /// that level for its "…" by what it ends in.
    bool CutsOffPast(std::size_t over, const std::vector<float>& sizes) {
        const std::string_view text = _rich.plain;
        const PangoDirection direction = DirectionOfItsBeginning(0);
        const int own = direction == PANGO_DIRECTION_RTL ? 1 : 0;
        // Of a beginning, the first letter after `over` at the least level of those after it, that level and the byte
        // past the letter; that of the line where one lies at it.
        struct Least {
            std::size_t letter = 0;
            int level = std::numeric_limits<int>::max();
            std::size_t past = 0;
        };
        // The white space at the end of a beginning lies at the line's level there only: it is passed over, where
        // `ends` is not set. The stretches of repeats given, past `over` in letters of UTF-8, are left out of what is
        // read: they leave the levels of the letters around them as they are and take those levels themselves, so the
        // least and the first letter at it are as with them. The levels are then of the letters without them.
        const auto least = [&](std::size_t end, bool ends = true,
                               const std::vector<std::pair<std::size_t, std::size_t>>& without = {}) {
            const Analysis part = Analyse(0, end, direction, without, false);
            std::size_t until = end;
            while (!ends && until > over && EndsInWhiteSpace(until)) until = CharacterStart(until - 1);
            Least found;
            auto stretch = without.begin();
            for (std::size_t at = 0, letter = 0, read = 0; at < until && found.level > own;) {
                if (stretch != without.end() && at == stretch->first) {
                    letter += static_cast<std::size_t>(g_utf8_strlen(text.data() + at, Signed(stretch->second - at)));
                    at = stretch->second;
                    ++stretch;
                    continue;
                }
                const std::size_t past = std::min(end, at + g_utf8_skip[static_cast<unsigned char>(text[at])]);
                if (at >= over && part.levels[read] < found.level) found = {letter, part.levels[read], past};
                at = past;
                ++letter;
                ++read;
            }
            return std::pair(found, part.levels);
        };
        Least target = least(_shaped, false).first;
        // Whether the first letter at the least level lies past the window.
        bool far = false;
        // White space at the line's end lies at its level, as does white space at the end of a beginning of it.
        const bool endsInSpace = target.level > own && EndsInWhiteSpace(text.size());
        if (target.level > own && !endsInSpace) {
            const std::size_t window = CharacterStart(std::min(text.size(), over + Beginning::kWindow));
            std::vector<std::pair<std::size_t, std::size_t>> without;
            if (!Contains(text.substr(0, window), kFirstStrongIsolate) &&
                g_utf8_validate(text.data(), Signed(window), nullptr))
                without = RepeatsReadPast(over, window);
            target = least(window, false, without).first;
            if (target.level > own && window < text.size()) {
                if (const std::optional<std::vector<std::pair<std::size_t, std::size_t>>> rest = RestReadCheaply(over))
                    target = least(text.size(), false, *rest).first;
                else
                    target = least(LeastReadTo(over, own), false).first;
                far = target.past > window;
            }
        }
        if (target.past == 0 && !endsInSpace) return false;
        // The letters before `proven` take the levels that they take in the whole line. The beginning laid out ends
        // in white space where the line does, and otherwise in a strong letter, which lies at the level that it lies
        // at in the line, a few letters on at most. Where none is near, as in a line of numbers, punctuation, spaces,
        // emoji or pictures, the "…" of the whole line must stand at the line's own level, which no letter lies below:
        // it hides a letter at that level, or the line ends in white space. The beginning then ends where the levels
        // were proven, or past the letter that gives its letters their scripts, and its "…" stands at that level too
        // where it hides such a letter, which is read below. Where the letter at the least level lies far on, only the
        // letters before `over` are proven so, and the shaper is handed that letter after the beginning.
        const std::size_t proven = endsInSpace || far ? over : target.past;
        const std::size_t unaffected = Unaffected(over, proven);
        const std::vector<guint8> levels = least(unaffected).second;
        std::size_t cut = unaffected;
        while (cut < text.size() && cut - unaffected <= kClusterReach &&
               (endsInSpace ? !EndsInWhiteSpace(cut) : !EndsInAStrongLetter(cut)))
            cut += static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(text[cut])]);
        if (cut - unaffected > kClusterReach) {
            if (target.level > own && !endsInSpace) return false;
            cut = TakesTheScriptsOfTheWholeLine(unaffected);
        }
        if (cut >= text.size()) return false;
        // The repeats that the shaper is not handed leave the levels of the letters around them as they are, and take
        // those levels themselves. Far on, what it is not handed is read as it is handed the rest.
        std::optional<std::pair<std::size_t, std::size_t>> repeats;
        std::size_t end = cut;
        if (far)
            std::tie(repeats, end) = FarLetterAfter(cut, target.past);
        else
            repeats = RepeatsLeftOut(over, cut);
        std::vector<std::pair<std::size_t, std::size_t>> without;
        if (repeats && repeats->first >= proven && !Contains(text.substr(0, end), kFirstStrongIsolate) &&
            g_utf8_validate(text.data(), Signed(end), nullptr))
            without.push_back(*repeats);
        else if (far)
            repeats.reset();
        // Handed the line's end, the shaper is not handed the whole line only where it leaves letters out before it.
        if (far && end >= text.size() && !repeats) return false;
        const auto [shown, longer] = least(end, true, without);
        const auto letters = static_cast<std::size_t>(g_utf8_strlen(text.data(), Signed(proven)));
        if (shown.level != (endsInSpace ? own : target.level) ||
            !std::equal(levels.begin(), levels.begin() + Signed(letters), longer.begin()) ||
            (!endsInSpace && !far && levels[target.letter] != target.level))
            return false;
        _repeatsLeftOut = repeats;
        Shape(end);
        SetSize(sizes.back());
        const std::optional<std::size_t> shownOver = OverAtEverySizeBefore(sizes);
        if (_pieces || !shownOver || *shownOver > over) {
            _repeatsLeftOut.reset();
            return false;
        }
        SetWrap(PANGO_WRAP_WORD_CHAR);
        CutOffWithEllipsis();
        return true;
    }

    /// Of the line of `CutsOffPast`, whose beginning ends at `cut` and whose first letter at the least level of those
    /// that the "…" hides ends at `past`, far on: the letters between that the shaper need not be handed, and where
    /// what it is handed ends. All of them lie behind the "…", where they show nothing, and they hold no letter lower
    /// than that one; what matters of them is only that least level, which the letters handed over are then read for
    /// as the shaper is handed them. It is handed a few letters before that one, and after it as far as a strong letter
    /// a few letters on, where one is, so that the letter lies among the letters that it lies among in the line; where
    /// none is, as before numbers that end the line, it is handed none after it.
    std::pair<std::optional<std::pair<std::size_t, std::size_t>>, std::size_t> FarLetterAfter(std::size_t cut,
                                                                                              std::size_t past) const {
        const std::string_view text = _rich.plain;
        const std::size_t letter = CharacterStart(past - 1);
        std::size_t end = past;
        while (end < text.size() && end - past <= kClusterReach && !EndsInAStrongLetter(end)) end += LetterSize(end);
        if (!EndsInAStrongLetter(end)) end = past;
        if (letter < cut + 2 * kClusterReach) return {std::nullopt, end};
        return {std::pair(cut, CharacterStart(letter - kClusterReach)), end};
    }

    /// Of the line of `CutsOffPast`, how far its levels are read for the least of those of the letters from `over` to
    /// its end (`own` being the line's), and the first letter at it: past the first strong letter after `over` of the
    /// line's own direction, which lies at the line's level, below which none lies, where no explicit mark of direction
    /// and no bracket stands before it, so that every letter before it takes the level that it takes in the whole
    /// line, the rules reading on from a letter no further than to the next strong one; otherwise to the line's end.
    std::size_t LeastReadTo(std::size_t over, int own) const {
        const std::string_view text = _rich.plain;
        for (std::size_t at = 0; at < text.size();) {
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(text.size() - at));
            if (letter >= 0x110000) break;
            const PangoBidiType type = BidiTypeOf(letter);
            if (IsAnExplicitMark(type) || (type == PANGO_BIDI_TYPE_ON && IsABracket(letter))) break;
            const bool strong =
                own == 1 ? type == PANGO_BIDI_TYPE_R || type == PANGO_BIDI_TYPE_AL : type == PANGO_BIDI_TYPE_L;
            const bool after = at >= over;
            at += LetterSize(at);
            if (strong && after) return at;
        }
        return text.size();
    }

    /// Of the line of `CutsOffPast`, the stretches of repeats that may be left out of the letters from `over` to its
    /// end, read for their directions alone (see `RepeatsReadPast`), where what they leave of them is no more than a
    /// window of letters read: their least level then costs about what the window costs, whatever the line's length.
    /// None where more is left, or where the line holds a first-strong isolate or a byte that is not UTF-8.
    std::optional<std::vector<std::pair<std::size_t, std::size_t>>> RestReadCheaply(std::size_t over) const {
        const std::string_view text = _rich.plain;
        if (Contains(text, kFirstStrongIsolate) || !g_utf8_validate(text.data(), Signed(text.size()), nullptr))
            return std::nullopt;
        std::vector<std::pair<std::size_t, std::size_t>> stretches = RepeatsReadPast(over, text.size());
        std::size_t left = text.size() - over;
        for (const auto& [from, to] : stretches) left -= to - from;
        if (left > Beginning::kWindow) return std::nullopt;
        return stretches;
    }

    /// Of the letters from `from` to `until` of the line cut off with "…", all past what the box shows: where they
    /// begin with a few letters repeated over and over, in one span, the whole repeats in the middle of that stretch
    /// that the shaper need not be handed. Without them it is handed the same letters, fewer times: every letter
    /// before and after stands among the same letters as far as the shaper or the direction, script and line-breaking
    /// rules look on either side, and past that among the same letters too, repeated, which hold no letter that pairs
    /// with another far off (a bracket or a quote) and no explicit mark of direction, and an even number of repeats
    /// goes, so that flag letters, which pair by how many stand before them, pair as before. So the letters that
    /// show, their scripts and fonts, and the "…", are as in the whole line, and so is every letter handed over.
    /// Where the letters are only read for their directions and breaks, not shaped, the spans that they lie in do not
    /// matter.
    std::optional<std::pair<std::size_t, std::size_t>> RepeatsLeftOut(std::size_t from, std::size_t until,
                                                                      bool shaped = true,
                                                                      std::size_t* repeated = nullptr) const {
        const std::string_view text = _rich.plain;
        if (until < from + 4 * kClusterReach) return std::nullopt;
        // The repeat that reaches furthest, and how far the letters repeat it.
        std::size_t period = 0;
        std::size_t reach = from;
        for (std::size_t tried = 1; tried <= kLongestRepeat; ++tried) {
            const auto* begin = text.data() + from;
            const auto* end = text.data() + until;
            const auto* differs = std::mismatch(begin + tried, end, begin).first;
            if (static_cast<std::size_t>(differs - text.data()) > reach) {
                reach = static_cast<std::size_t>(differs - text.data());
                period = tried;
            }
        }
        if (repeated) *repeated = reach;
        if (period == 0 || (shaped && &_rich.SpanAt(from) != &_rich.SpanAt(reach - 1))) return std::nullopt;
        // Read only, a repeat may hold brackets and quotes that it closes itself, innermost first: each repeat then
        // leaves the brackets held open before it as it found them, and a pair of them takes its direction from the
        // strong types inside it and before it, which are the same in every repeat but the first. Quotes are neutrals
        // to the direction rules. A script broken by a dictionary reads a whole run of it, brackets and all, up to a
        // space or a letter of another script of its own: a repeat that holds neither is read. The
        // repeat is taken from the first letter on which it so closes its own. The direction library pairs a bracket
        // next to a nonspacing mark, with nothing between them but letters that the rules remove, otherwise: `(`, a
        // mark, a joiner and `)` leave the `(` open, so that such repeats fill the library's stack of 63 brackets and
        // end its pairing of the rest. A repeat that holds a bracket so placed, on either side of a mark and from one
        // repeat to the next too, is read.
        if (!shaped) {
            bool bracket = false;
            bool mark = false;
            for (std::size_t at = from; at < from + 2 * period && at < reach;) {
                const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(reach - at));
                if (letter >= 0x110000) return std::nullopt;
                const PangoBidiType type = BidiTypeOf(letter);
                if (type != PANGO_BIDI_TYPE_BN) {
                    const bool punctuation = IsABracket(letter);
                    const bool nonspacing = type == PANGO_BIDI_TYPE_NSM;
                    if ((punctuation && mark) || (nonspacing && bracket)) return std::nullopt;
                    bracket = punctuation;
                    mark = nonspacing;
                }
                at += LetterSize(at);
            }
        }
        bool paired = false;
        bool dictionary = false;
        bool divided = false;
        std::vector<gunichar> open;
        const auto closesItsOwn = [&](std::size_t first) -> std::optional<bool> {
            open.clear();
            for (std::size_t at = first; at < first + period;) {
                const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(reach - at));
                if (letter >= 0x110000) return std::nullopt;
                const GUnicodeType category = g_unichar_type(letter);
                gunichar mirror = 0;
                switch (category) {
                    case G_UNICODE_OPEN_PUNCTUATION:
                    case G_UNICODE_INITIAL_PUNCTUATION:
                        if (shaped) return std::nullopt;
                        open.push_back(letter);
                        paired = true;
                        break;
                    case G_UNICODE_CLOSE_PUNCTUATION:
                    case G_UNICODE_FINAL_PUNCTUATION:
                        if (shaped) return std::nullopt;
                        paired = true;
                        if (open.empty() ||
                            (category == G_UNICODE_FINAL_PUNCTUATION
                                 ? g_unichar_type(open.back()) != G_UNICODE_INITIAL_PUNCTUATION
                                 : !g_unichar_get_mirror_char(open.back(), &mirror) || mirror != letter))
                            return false;
                        open.pop_back();
                        break;
                    default:
                        break;
                }
                dictionary = dictionary || IsBrokenByADictionary(letter);
                divided = divided || EndsARunOfADictionary(letter);
                if (IsAnExplicitMark(BidiTypeOf(letter))) return std::nullopt;
                at += LetterSize(at);
            }
            return open.empty();
        };
        // Read only, a repeat that leaves brackets open or closes some opened before it is taken from where each
        // repeat leaves the brackets held open as the one before it did, or where the library stops pairing them (see
        // `BracketsSettle`).
        std::size_t first = from;
        for (;; first += LetterSize(first)) {
            if (first >= from + period || first + period > reach) {
                const std::optional<std::size_t> settled = shaped ? std::nullopt : BracketsSettle(from, period, reach);
                if (!settled) return std::nullopt;
                first = *settled;
                break;
            }
            const std::optional<bool> closes = closesItsOwn(first);
            if (!closes) return std::nullopt;
            if (*closes) break;
        }
        if (paired && dictionary && !divided) return std::nullopt;
        const std::size_t margin = (kClusterReach + period - 1) / period * period;
        const std::size_t begin = first + margin;
        if (reach < begin + margin + 2 * period) return std::nullopt;
        const std::size_t end = begin + (reach - margin - begin) / (2 * period) * (2 * period);
        const auto silent = std::ranges::lower_bound(_silent, std::pair(from, std::size_t{0}));
        if (silent != _silent.end() && silent->first < reach) return std::nullopt;
        return std::pair(begin, end);
    }

    /// Of the letters from `from` on, repeated every `period` bytes as far as `reach`, read for their directions and
    /// breaks alone: the first byte, at the start of a repeat, from which each repeat leaves the brackets held open as
    /// the one before it did, or past which the direction library pairs no bracket, having been handed more than it
    /// holds open (63). The brackets held open at `from` are those its paragraph leaves open before it. A repeat acts
    /// on them by the letters of those it holds alone: a closing bracket closes the innermost held open that it
    /// mirrors and every one inside that, and one that mirrors none is passed over. So from there on, a pair of
    /// brackets lies in one repeat or in two next to each other, or holds every repeat from there on between, and
    /// takes its direction from the strong types inside it and before it, which are the same in every repeat.
    /// Brackets that the library may pair otherwise than by their mirrors (those without one, U+2329, U+232A, U+3008
    /// and U+3009, of which it may take the first two for the others), brackets next to a nonspacing mark (see
    /// `RepeatsLeftOut`), explicit marks of direction and bytes that are not UTF-8 are not told: none then. Quotes
    /// are neutrals that it passes over.
    std::optional<std::size_t> BracketsSettle(std::size_t from, std::size_t period, std::size_t reach) const {
        constexpr std::size_t kHeldOpen = 63;
        const std::string_view text = _rich.plain;
        std::vector<gunichar> open;
        bool stopped = false;
        bool mark = false;
        bool bracket = false;
        // Whether the letter there acts as told on the brackets held open.
        const auto pair = [&](std::size_t at, std::size_t end) {
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(end - at));
            if (letter >= 0x110000) return false;
            const PangoBidiType type = BidiTypeOf(letter);
            if (IsAnExplicitMark(type)) return false;
            if (type == PANGO_BIDI_TYPE_B) {
                open.clear();
                stopped = false;
            }
            if (type == PANGO_BIDI_TYPE_BN) return true;
            const GUnicodeType category = g_unichar_type(letter);
            const bool punctuation = IsABracket(letter);
            const bool nonspacing = type == PANGO_BIDI_TYPE_NSM;
            if ((punctuation && mark) || (nonspacing && bracket)) return false;
            bracket = punctuation;
            mark = nonspacing;
            if (!punctuation) return true;
            gunichar mirror = 0;
            if (letter == 0x2329 || letter == 0x232A || letter == 0x3008 || letter == 0x3009 ||
                !g_unichar_get_mirror_char(letter, &mirror) ||
                g_unichar_type(mirror) !=
                    (category == G_UNICODE_OPEN_PUNCTUATION ? G_UNICODE_CLOSE_PUNCTUATION : G_UNICODE_OPEN_PUNCTUATION))
                return false;
            if (stopped) return true;
            if (category == G_UNICODE_OPEN_PUNCTUATION) {
                if (open.size() == kHeldOpen) {
                    stopped = true;
                    open.clear();
                } else {
                    open.push_back(letter);
                }
            } else if (const auto closed = std::ranges::find(open.rbegin(), open.rend(), mirror);
                       closed != open.rend()) {
                open.erase(closed.base() - 1, open.end());
            }
            return true;
        };
        for (std::size_t at = 0; at < from; at += LetterSize(at))
            if (!pair(at, from)) return std::nullopt;
        for (std::size_t first = from, repeats = 0; first + period <= reach && repeats <= kHeldOpen + 1; ++repeats) {
            if (stopped) return first;
            const std::vector<gunichar> before = open;
            for (std::size_t at = first; at < first + period; at += LetterSize(at))
                if (!pair(at, reach)) return std::nullopt;
            first += period;
            if (open == before) return first;
        }
        return std::nullopt;
    }

    /// Of the letters from `from` to `until`, read for their directions and breaks alone, the stretches of repeats
    /// that may be left out of what is read (see `RepeatsLeftOut`), in order: those of the letters from `from` on,
    /// and after each stretch of repeats those of the letters that begin a little past where the repeats end, or
    /// past where letters repeated otherwise end.
    std::vector<std::pair<std::size_t, std::size_t>> RepeatsReadPast(std::size_t from, std::size_t until) const {
        std::vector<std::pair<std::size_t, std::size_t>> stretches;
        std::size_t at = from;
        for (std::size_t tried = 0; at < until && tried < kLongestRepeat; ++tried) {
            std::size_t reach = at;
            const std::optional<std::pair<std::size_t, std::size_t>> repeats = RepeatsLeftOut(at, until, false, &reach);
            if (repeats) {
                stretches.push_back(*repeats);
                at = std::max(reach, repeats->second);
                tried = 0;
            } else if (stretches.empty()) {
                break;
            } else {
                // Letters that repeat but may not be left out are passed over.
                at = reach > at + 2 * kLongestRepeat ? reach : at + LetterSize(at);
            }
        }
        return stretches;
    }

    /// The direction type of the last letter of the text's first bytes; none for none or a byte that is not UTF-8.
    std::optional<PangoBidiType> LastType(std::size_t length) const {
        if (length == 0) return std::nullopt;
        const std::size_t last = CharacterStart(length - 1);
        const gunichar letter = g_utf8_get_char_validated(_rich.plain.data() + last, Signed(length - last));
        return letter < 0x110000 ? std::optional(BidiTypeOf(letter)) : std::nullopt;
    }

    /// Whether the text's first bytes end in a letter that the direction rules set at the level of its paragraph, as
    /// they set the white space and isolates at a paragraph's end.
    bool EndsInWhiteSpace(std::size_t length) const {
        const std::optional<PangoBidiType> type = LastType(length);
        return type == PANGO_BIDI_TYPE_WS || type == PANGO_BIDI_TYPE_LRI || type == PANGO_BIDI_TYPE_RLI ||
               type == PANGO_BIDI_TYPE_FSI || type == PANGO_BIDI_TYPE_PDI;
    }

    bool EndsInAStrongLetter(std::size_t length) const {
        const std::optional<PangoBidiType> type = LastType(length);
        return type == PANGO_BIDI_TYPE_L || type == PANGO_BIDI_TYPE_R || type == PANGO_BIDI_TYPE_AL;
    }

    /// Where a beginning of the text, at least that many bytes long, ends so that its letters are set in the scripts
    /// that the whole line sets them in: a run of letters of no script of their own (digits, punctuation, spaces,
    /// emoji, pictures) takes that of the first letter after it with one, however far on. Where the bytes hold none,
    /// the beginning holds the first that follows, or where none follows as far as a window past them, which is read
    /// as the line's end where nothing settles it (see `ComparedWithTheWhole`), it is those bytes.
    std::size_t TakesTheScriptsOfTheWholeLine(std::size_t length) const {
        if (PastALetterOfAScript(0, length)) return length;
        return PastALetterOfAScript(length, CharacterStart(std::min(_rich.plain.size(), length + Beginning::kWindow)))
            .value_or(length);
    }

    /// Past the first letter with a script of its own in that part of the text, or none.
    std::optional<std::size_t> PastALetterOfAScript(std::size_t from, std::size_t to) const {
        const std::string_view text = _rich.plain;
        for (std::size_t at = from; at < to;) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte < 0x80) {
                if (g_ascii_isalpha(static_cast<char>(byte))) return at + 1;
                ++at;
                continue;
            }
            const std::size_t next = std::min(to, at + static_cast<std::size_t>(g_utf8_skip[byte]));
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(to - at));
            if (letter < 0x110000) {
                switch (g_unichar_get_script(letter)) {
                    case G_UNICODE_SCRIPT_COMMON:
                    case G_UNICODE_SCRIPT_INHERITED:
                    case G_UNICODE_SCRIPT_UNKNOWN:
                        break;
                    default:
                        return next;
                }
            }
            at = next;
        }
        return std::nullopt;
    }

    /// Where the first block's first line, set at the least size, holds glyphs over the box at every size by more than
    /// the shaper's rounding: the byte past the first letters, in the order of the text, whose glyphs are so. Of a text
    /// with line separators, which "…" cuts off as one line through them, that line is all the block's lines.
    std::optional<std::size_t> OverAtEverySizeBefore(const std::vector<float>& sizes) {
        Extents();
        const double least = LeastFontSize();
        if (!(least >= 1)) return std::nullopt;
        std::vector<std::pair<std::size_t, int>> glyphs;
        // Cut off with "…", the lines that line separators end are one line, which goes on through them.
        const bool separated = Contains(_rich.plain, kLineSeparator);
        for (const GSList* line = pango_layout_get_lines_readonly(_blocks.front().layout); line; line = line->next) {
            for (const GSList* run = static_cast<const PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
                const auto* item = static_cast<const PangoGlyphItem*>(run->data);
                for (int i = 0; i < item->glyphs->num_glyphs; ++i)
                    glyphs.emplace_back(_blocks.front().TextAt(static_cast<std::size_t>(item->item->offset) +
                                                               static_cast<std::size_t>(item->glyphs->log_clusters[i])),
                                        item->glyphs->glyphs[i].geometry.width);
            }
            if (!separated) break;
        }
        std::ranges::sort(glyphs);
        std::int64_t wide = 0;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            wide += glyphs[i].second;
            const std::size_t next = i + 1 < glyphs.size() ? glyphs[i + 1].first : _blocks.front().end;
            if (next == glyphs[i].first) continue;
            if (std::ranges::all_of(sizes, [&](float size) {
                    return OverByMoreThanRounding(static_cast<double>(wide), size / sizes.back(), i + 1, least,
                                                  _out._box.x);
                }))
                return next;
        }
        return std::nullopt;
    }

    /// Sets the text at each size in turn, from that one, until it fits. Where the sizes before it are passed over,
    /// the text is set at the least size already, and at the largest where that tells whether its lines are too wide
    /// to measure, as the sizes tried would tell; a text with tabs at each of them until one tells.
    void TriesTheSizesFrom(const std::vector<float>& sizes, std::size_t next) {
        const bool set = next > 0 && !TellsAtEachSizeBefore(sizes, next) &&
                         !MeasuresAtTheLargestSize(sizes, _shaped > _widthAtRisk ? WidestLine() : 0) &&
                         next + 1 == sizes.size();
        if (!set) SetSize(sizes[next]);
        for (++next; next < sizes.size() && !Fits(); ++next) {
            while (next + 1 < sizes.size() && BeginningOverflowsAt(sizes[next])) ++next;
            if (_shaped < _rich.plain.size()) Shape(_rich.plain.size());
            SetSize(sizes[next]);
        }
    }

    /// Whether the text's first paragraphs, set alone at that size, are over the box already: a text that wraps, held
    /// in one block, sets each of the paragraphs of a block that ends with its line break as it would with the rest
    /// after them, so its lines are among the whole text's, which cannot fit where they do not. The paragraphs taken
    /// are those that the box's lines and the two after them could hold, one line each, or their bytes, and no more
    /// than half of the text; it is left set so. A text whose lines could be too wide to measure is not tried.
    bool BeginningOverflowsAt(float size) {
        const std::size_t length = _rich.plain.size();
        if (!Wraps() || _out._box.y <= 0 || _hidden || _pieces || _singleLines || Length() > blockBytes ||
            length > _widthAtRisk)
            return false;
        const std::size_t lines = static_cast<std::size_t>(std::ceil(_out._box.y / (size * kLineHeight))) + 2;
        std::pair<std::size_t, std::size_t> paragraph{0, 0};
        for (std::size_t count = 0;
             count < lines && paragraph.second <= length / 2 && paragraph.second < lines * kBytesTriedPerLine; ++count)
            paragraph = ParagraphEnd(paragraph.second, length);
        const auto [end, following] = paragraph;
        if (following == 0 || following > length / 2) return false;
        _shaped = following;
        Block& block = _blocks.front();
        std::tie(block.begin, block.end, block.stands, block.through) = std::tuple(0, end, end, following);
        SetText(block);
        SetSize(size);
        return !Fits();
    }

    /// The longest stretch of letters and digits, with their marks, that a line cannot break inside, whatever comes
    /// before and after it. It begins at a letter or digit.
    std::pair<std::size_t, std::size_t> LongestUnbreakable() const {
        const std::string_view text = _rich.plain;
        std::pair<std::size_t, std::size_t> longest{0, 0};
        std::size_t begin = 0;
        const auto end = [&](std::size_t at) {
            if (at - begin > longest.second - longest.first) longest = {begin, at};
        };
        for (std::size_t at = 0; at < text.size();) {
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(text.size() - at));
            const std::size_t next =
                std::min(text.size(), at + static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(text[at])]));
            // A mark belongs to the letter before it, which a line may break after: the stretch begins after it.
            if (!JoinsOnOneLine(letter) || (at == begin && IsMark(letter))) {
                end(at);
                begin = next;
            }
            at = next;
        }
        end(text.size());
        return longest;
    }

    /// Marks, and the controls that lines break as marks.
    static bool IsMark(gunichar letter) {
        return letter < 0x110000 && g_unichar_break_type(letter) == G_UNICODE_BREAK_COMBINING_MARK;
    }

    /// Letters, digits and marks: no line breaks between two of them.
    static bool JoinsOnOneLine(gunichar letter) {
        if (letter >= 0x110000) return false;
        switch (g_unichar_break_type(letter)) {
            case G_UNICODE_BREAK_ALPHABETIC:
            case G_UNICODE_BREAK_HEBREW_LETTER:
            case G_UNICODE_BREAK_NUMERIC:
            case G_UNICODE_BREAK_COMBINING_MARK:
                return true;
            default:
                return false;
        }
    }

    /// Whether the stretch, which no line breaks inside, is wider than that at the size, in the shaper's units. Its
    /// beginning is set alone, each time twice as long, until it is, or until it reaches what the shaper measures; then
    /// the rest follows in pieces of that length, each ending on a letter's boundary. The shaper's own breaks are
    /// checked in each.
    bool SetsWiderThan(std::size_t begin, std::size_t end, float size, std::int64_t width) {
        const auto until = [&](std::size_t from, std::size_t piece) {
            if (end - from <= piece) return end;
            const std::size_t to = ClusterStart(from + piece);
            return to > from ? to : CharacterStart(from + piece);
        };
        // The width of a part set alone, less what its ends may lose beside their neighbours; none where the shaper
        // breaks a line inside it.
        const auto set = [&](std::size_t from, std::size_t to) -> std::optional<std::int64_t> {
            if (!Unbroken(from, to)) return std::nullopt;
            const std::int64_t alone = WidthAlone(from, to, size);
            return alone - ToPango(kEdgeLetters * (SizeOf(_rich.SpanAt(from)) + SizeOf(_rich.SpanAt(to - 1))));
        };
        std::int64_t wide = 0;
        std::size_t from = begin;
        for (std::size_t piece = kFirstPiece; wide <= width && from < end && piece <= _widthAtRisk; piece *= 2) {
            from = until(begin, piece);
            const std::optional<std::int64_t> beginning = set(begin, from);
            if (!beginning) return false;
            wide = *beginning;
        }
        for (std::size_t to = from; wide <= width && from < end; from = to) {
            to = until(from, _widthAtRisk);
            const std::optional<std::int64_t> part = set(from, to);
            if (!part) return false;
            wide += *part;
        }
        return wide > width;
    }

    /// Whether the shaper finds no place to break a line between the letters of that part of the text.
    bool Unbroken(std::size_t begin, std::size_t end) const {
        const std::vector<PangoLogAttr> breaks = Analyse(begin, end).breaks;
        return std::none_of(breaks.begin() + 1, breaks.end() - 1,
                            [](const PangoLogAttr& at) { return at.is_line_break || at.is_mandatory_break; });
    }

    /// The width of a part of one line set on its own at the size, in the shaper's units.
    std::int64_t WidthAlone(std::size_t begin, std::size_t end, float size) {
        std::vector<Block> alone{{pango_layout_copy(_layout), begin, end, end, end}};
        pango_layout_set_auto_dir(alone.front().layout, TRUE);
        pango_layout_set_width(alone.front().layout, -1);
        pango_layout_set_text(alone.front().layout, _rich.plain.data() + begin, Signed(end - begin));
        std::swap(alone, _blocks);
        SetSize(size);
        const std::int64_t width = WidestLine();
        Count(begin, end);
        std::swap(alone, _blocks);
        g_object_unref(alone.front().layout);
        return width;
    }

    void CutOffWithEllipsis() {
        for (const Block& block : _blocks) {
            SetWidth(block.layout, ToPango(_out._box.x));
            pango_layout_set_ellipsize(block.layout, PANGO_ELLIPSIZE_END);
        }
        _changed = true;
        if (Wraps() && _out._box.y > 0) CutOffAtTheBottom();
    }

    /// Cuts the blocks off at the box's bottom as the whole text laid out as one would be. The shaper carries from one
    /// paragraph to the next the height that is left and the height of the last line: a line takes the rest of its
    /// paragraph, cut off with "…", where two more lines of that height do not fit, and the shaper stops before a
    /// paragraph where one does not. A block begins with a guess of the line height in place of the last line's, which
    /// changes nothing while a few lines of either fit below its top; one that begins lower is laid out with the block
    /// before it; so is one whose lead leaves no room for a line of its own. But a block that leads with a line break
    /// as tall as the last line goes on from it as the whole text does, wherever its top falls (see `GoesOnFrom`). The
    /// blocks after the one in which the shaper stops do not show.
    void CutOffAtTheBottom() {
        _stops = false;
        const int height = ToPango(_out._box.y);
        int top = 0;
        int lastLine = 0;
        for (std::size_t i = 0; i < _blocks.size(); ++i) {
            const int left = height - top;
            const bool goesOn = i > 0 && GoesOnFrom(_blocks[i], lastLine);
            Cut cut;
            if (i == 0 || left > 0 || goesOn) cut = LayOutUpTo(_blocks[i], left);
            if (i > 0 && !goesOn && (left <= 0 || left < kLinesAhead * std::max(lastLine, cut.firstLine))) {
                JoinToTheBlockBefore(i--);
                while (i > 0 && TakesAnotherDirection(_blocks[i])) JoinToTheBlockBefore(i--);
                top = static_cast<int>(_blocks[i].top) + _blocks[i].lifted;
                cut = LayOutUpTo(_blocks[i], height - top);
            }
            _blocks[i].top = top - _blocks[i].lifted;
            _stops = cut.stops;
            if (cut.stops) {
                for (; _blocks.size() > i + 1; _blocks.pop_back()) g_object_unref(_blocks.back().layout);
                break;
            }
            top += cut.height;
            lastLine = cut.lastLine;
        }
        // Counted as laid out.
        _changed = false;
    }

    /// Where the block holds the paragraph that the text's first bytes end in before its first strong letter, set in
    /// that letter's direction where the block before would set it in the other (see `Parts`), sets the line break that
    /// it leads with as tall as the last line before it, and says so. Laid out with the block before, the paragraph
    /// would take the other direction, and would have to be laid out whole to take its own. Led so, the shaper carries
    /// the height left and the last line's height into the paragraph as in the whole text: the empty line takes up the
    /// one, and its height is the other.
    bool GoesOnFrom(Block& block, int lastLine) const {
        const auto cutOff = CutOffBeforeItsDirection(_shaped);
        if (!cutOff || block.lead == 0 || lastLine <= 0 || cutOff->first != block.begin + block.lead) return false;
        block.leadLine = lastLine;
        SetAttributes(block);
        return true;
    }

    /// A block laid out as far as a height allows, in the shaper's units.
    struct Cut {
        int firstLine = 0;
        int lastLine = 0;
        int height = 0;
        /// Whether the shaper stopped before the block's end.
        bool stops = false;
    };
    /// A block's lead adds its height to what the height allows, as the block before holds the line break; it is
    /// measured with the first line of each paragraph laid out, since the shaper keeps the breaks that it read of a
    /// text only as far as a lower height let it go. Where the lead leaves no room for a line of its own, the block's
    /// first line is as tall as the height.
    Cut LayOutUpTo(Block& block, int height) {
        Cut cut;
        block.lifted = 0;
        if (block.lead > 0) {
            pango_layout_set_height(block.layout, -1);
            Count(block);
            const std::optional<int> lifted = LeadHeight(block);
            if (!lifted) {
                cut.firstLine = height;
                return cut;
            }
            block.lifted = *lifted;
        }
        // A height of 0 shows one line, the lead's.
        pango_layout_set_height(block.layout, std::max(0, height + block.lifted));
        Count(block);
        PangoLayoutIter* iterator = pango_layout_get_iter(LaidOut(block));
        while (block.IsLead(pango_layout_iter_get_line_readonly(iterator)) && pango_layout_iter_next_line(iterator)) {
        }
        PangoRectangle line;
        pango_layout_iter_get_line_extents(iterator, nullptr, &line);
        cut.firstLine = std::max(line.height, block.lifted);
        cut.lastLine = line.height;
        const PangoLayoutLine* last = pango_layout_iter_get_line_readonly(iterator);
        while (pango_layout_iter_next_line(iterator)) {
            last = pango_layout_iter_get_line_readonly(iterator);
            if (block.IsAfterTheEnd(last)) break;
            pango_layout_iter_get_line_extents(iterator, nullptr, &line);
            cut.lastLine = line.height;
        }
        cut.stops = static_cast<std::size_t>(last->start_index) + static_cast<std::size_t>(last->length) <
                    block.Held(block.through);
        pango_layout_iter_free(iterator);
        const PangoRectangle logical = LogicalExtents(block);
        cut.height = logical.y + logical.height - block.lifted;
        return cut;
    }

    /// Whether the block begins with paragraphs without a direction, set in its context's, and now holds a letter of
    /// the other direction, which they would take from it: a block that begins so holds no such letter of its own,
    /// but one joined to it may. Laid out with the block before it, they take the direction that they take there.
    bool TakesAnotherDirection(const Block& block) const {
        const std::size_t own = block.begin + block.lead;
        if (HasADirection(own, ParagraphEnd(own, block.end).first)) return false;
        const PangoDirection direction = DirectionOf(own, block.end);
        return direction != PANGO_DIRECTION_NEUTRAL &&
               direction != (block.rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    }

    /// Hands the shaper the block's text, but for its gaps.
    void SetText(Block& block) const {
        block.gaps = Gaps(block.begin, block.through);
        // The middle of a run left out of a cut line takes in the gaps that it meets, as do the stretches between the
        // words that a line cut to its beginning holds past it.
        std::vector<std::pair<std::size_t, std::size_t>> leftOut = block.lineLeftOut;
        if (block.runLeftOut) leftOut.push_back(*block.runLeftOut);
        for (std::pair<std::size_t, std::size_t> left : leftOut) {
            std::erase_if(block.gaps, [&](const std::pair<std::size_t, std::size_t>& gap) {
                if (gap.second < left.first || gap.first > left.second) return false;
                left = {std::min(left.first, gap.first), std::max(left.second, gap.second)};
                return true;
            });
            block.gaps.insert(std::ranges::lower_bound(block.gaps, left), left);
        }
        block.heldAt.clear();
        std::size_t left = 0;
        for (const auto& [from, to] : block.gaps) {
            block.heldAt.push_back(from - block.begin - left);
            left += to - from;
        }
        WithoutItsMeasuredWidth(block.layout);
        if (block.gaps.empty()) {
            pango_layout_set_text(block.layout, _rich.plain.data() + block.begin, Signed(block.through - block.begin));
            return;
        }
        std::string held;
        held.reserve(block.Held(block.through));
        std::size_t at = block.begin;
        for (const auto& [from, to] : block.gaps) {
            held.append(_rich.plain, at, from - at);
            at = to;
        }
        held.append(_rich.plain, at, block.through - at);
        pango_layout_set_text(block.layout, held.data(), Signed(held.size()));
    }

    /// Makes the block before that one hold it too.
    void JoinToTheBlockBefore(std::size_t index) {
        Block& before = _blocks[index - 1];
        before.end = _blocks[index].end;
        before.stands = _blocks[index].stands;
        before.through = _blocks[index].through;
        before.endsBeforeAWrap = _blocks[index].endsBeforeAWrap;
        before.runLeftOut = _blocks[index].runLeftOut;
        before.lineLeftOut = _blocks[index].lineLeftOut;
        before.heightHeld = _blocks[index].heightHeld;
        g_object_unref(_blocks[index].layout);
        _blocks.erase(_blocks.begin() + static_cast<std::ptrdiff_t>(index));
        SetText(before);
        SetAttributes(before);
    }

    /// Whether the layout leaves some of what the shaper holds unshown. Where the shaper stopped before the end of what
    /// it holds, the text after that is not laid out, however much of it is empty lines: the whole text shows less
    /// where anything but line breaks follows, or where the empty lines that follow reach past the box on their own.
    bool ShowsLess() {
        Extents();
        if (std::ranges::any_of(_blocks, [](const Block& block) { return pango_layout_is_ellipsized(block.layout); }))
            return true;
        std::size_t shown = 0;
        ForEachLine([&](const Block& block, PangoLayoutIter* iterator) {
            const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
            shown = block.TextAt(static_cast<std::size_t>(line->start_index) + static_cast<std::size_t>(line->length));
            // A block's end stands for what the shaper is not handed after it.
            if (shown == block.end) shown = block.stands;
            return true;
        });
        return std::string_view(_rich.plain)
                       .substr(0, _stops ? std::string::npos : _shaped)
                       .find_first_not_of("\r\n", shown) != std::string::npos ||
               (_stops && EmptyLinesReachPastTheBox(shown));
    }

    /// Whether the empty lines that the line breaks after the one at `from` end, each as tall as the line height of
    /// its span, are together taller than the box: the text, however it sets the lines before them, cannot fit. The
    /// last line, after the last line break, is not counted.
    bool EmptyLinesReachPastTheBox(std::size_t from) const {
        const std::string_view text = _rich.plain;
        const std::int64_t height = ToPango(_out._box.y + kFitTolerance);
        std::int64_t down = 0;
        // The line break that ends the line at `from`, taken as its line's, is not counted; "\r\n" is one.
        for (std::size_t at = from + (text.substr(from).starts_with("\r\n") ? 2 : 1); at < text.size(); ++at) {
            if (text[at] == '\n' && text[at - 1] == '\r') continue;
            down += ToPango(SizeOf(_rich.SpanAt(at)) * kLineHeight);
            if (down > height) return true;
        }
        return false;
    }

    /// Where the lines begin below the first line cut off with "…" at the box's bottom, where any follow it. The shaper
    /// cuts a line off where two more lines of the height of the line before do not fit, and goes on to the next
    /// paragraph while one such line does: below a taller line, a shorter one cut off so may leave room for lines of
    /// the next paragraph, which would then show after a "…" that says the text goes on past the last line shown.
    std::optional<std::size_t> PastTheEllipsis() const {
        if (!_style.ellipsis || !Wraps() || _out._box.y <= 0) return std::nullopt;
        std::optional<std::size_t> past;
        bool cutOff = false;
        ForEachLine([&](const Block& block, PangoLayoutIter* iterator) {
            const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
            if (cutOff) past = block.TextAt(static_cast<std::size_t>(line->start_index));
            cutOff = cutOff || IsCutOff(line);
            return !past;
        });
        return past;
    }

    /// Whether the line is one cut off with "…".
    static bool IsCutOff(const PangoLayoutLine* line) {
        for (const GSList* run = line->runs; run; run = run->next) {
            const PangoAnalysis& analysis = static_cast<const PangoGlyphItem*>(run->data)->item->analysis;
            if ((analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) != 0) return true;
        }
        return false;
    }

    std::size_t LineCount() const {
        std::size_t lines = 0;
        ForEachLine([&](const Block&, PangoLayoutIter*) { return ++lines > 0; });
        return std::max<std::size_t>(lines, 1);
    }

    /// Visits the lines of the blocks, one below the other, but the empty ones before a block's lead and after its end,
    /// while `visit`, given the block and an iterator at the line, asks for more.
    template <typename Visit>
    void ForEachLine(Visit visit) const {
        for (const Block& block : _blocks) {
            PangoLayoutIter* iterator = pango_layout_get_iter(LaidOut(block));
            bool more = true;
            do {
                const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
                if (block.IsAfterTheEnd(line)) break;
                if (!block.IsLead(line)) more = visit(block, iterator);
            } while (more && pango_layout_iter_next_line(iterator));
            pango_layout_iter_free(iterator);
            if (!more) return;
        }
    }

    /// The starts of the first line wholly below the box and of the line after it. None where the laid-out beginning
    /// ends before the line after that, since its last line is cut short.
    std::optional<std::pair<std::size_t, std::size_t>> LinesBelowTheBox() {
        const std::vector<std::size_t> starts = StartsBelowTheBox(3);
        if (starts.size() < 3) return std::nullopt;
        return std::pair(starts[0], starts[1]);
    }

    /// The starts of the first line wholly below the box and of as many lines after it as make up the count, as far as
    /// the lines go.
    std::vector<std::size_t> StartsBelowTheBox(std::size_t count) {
        Extents();
        std::vector<std::size_t> starts;
        ForEachLine([&](const Block& block, PangoLayoutIter* iterator) {
            if (starts.empty()) {
                PangoRectangle logical;
                pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
                if (FromPango(block.top + logical.y) < _out._box.y) return true;
            }
            starts.push_back(
                block.TextAt(static_cast<std::size_t>(pango_layout_iter_get_line_readonly(iterator)->start_index)));
            return starts.size() < count;
        });
        return starts;
    }

    /// The beginning tried may have set the lines that show otherwise than the text does. Where it set them lower, one
    /// more seemed to begin inside the box: the lines before the first hidden one are the text's own. Where it set
    /// them higher, the first line below the box begins past the line that the cut was proven for: the cut is proven
    /// again from there, and the text set that far, until the lines that show no longer change.
    void ProvesTheLinesThatShow(float size) {
        const std::size_t length = _rich.plain.size();
        bool proven = true;
        for (int round = 0;; ++round) {
            const std::vector<std::size_t> first = StartsBelowTheBox(1);
            const std::optional<std::size_t> below =
                first.empty() ? std::nullopt : std::optional<std::size_t>(first.front());
            // Set whole, or proven as far as the first line below the box, the lines that show are the text's own.
            // A beginning with no line below the box, as where "…" leaves lines that do not wrap less tall, proves
            // nothing: a longer one shows where the lines that show end.
            if (_shaped >= length || (proven && below && *below <= *_hidden)) {
                if (below) _hidden = below;
                return;
            }
            const std::optional<std::pair<std::size_t, std::size_t>> lines = LinesBelowTheBox();
            std::size_t cut = 0;
            if (round >= kProofRounds) {
                // Lines that keep moving are set from the whole text.
                cut = length;
            } else if (lines) {
                _hidden = lines->first;
                cut = Unaffected(lines->first, lines->second);
                proven = true;
                if (cut == _shaped) return;
            } else {
                // The beginning ends before the line after the first hidden one: a longer one shows where it is.
                cut = CharacterStart(std::min(length, 2 * _shaped));
                proven = false;
            }
            Shape(cut);
            SetSize(size);
            SetWrap(PANGO_WRAP_WORD_CHAR);
        }
    }

    /// Where the text may end so that the lines before `hidden` break, run and join exactly as in the whole text, with
    /// the line after them, which ends at `next`, as wide: where the paragraph's directions and breaks up to `next` are
    /// those of the whole paragraph, with the letters that shaping looks at beyond. Most paragraphs settle them in a
    /// beginning a little longer than `next` (`Beginning`), so that the rest is never read; any other is analysed as
    /// far as a window past `next` and compared with ever longer beginnings of it, every stretch of repeats found in
    /// that window left out of what is read.
    std::size_t Unaffected(std::size_t hidden, std::size_t next) const {
        const std::string_view text = _rich.plain;
        const std::size_t start = ParagraphStart(hidden);
        // The paragraphs before a new one are laid out without it: those that have no direction of their own take it
        // from the paragraphs before them, or from the text's first strong letter wherever that lies.
        if (start == hidden) return hidden;
        // The paragraph's end, sought only as far as the beginning that may settle the cut. A paragraph laid out whole
        // keeps what ends it: its last line breaks as it does before the next paragraph.
        const std::size_t reach = CharacterStart(std::min(text.size(), next + Beginning::kReach));
        const auto [end, following] = ParagraphEnd(start, reach);
        const bool ends = end < reach || reach == text.size();
        // The paragraph ends with the first hidden line.
        if (next >= end) return following;
        const PangoDirection direction = DirectionOf(start, end);
        // A beginning settles only once it holds the letter that the paragraph takes its direction from and a letter
        // of a script of its own at or after `next`: a paragraph that goes on past them both unread, as a line of
        // numbers, punctuation, emoji or pictures does, is compared with the whole at once.
        if (!ends && (direction == PANGO_DIRECTION_NEUTRAL || !PastALetterOfAScript(next, end)))
            return ComparedWithTheWhole(start, next);
        Beginning beginning(next, end, direction, RightToLeftIsolatesOf(start, reach));
        std::size_t read = start;
        for (std::size_t cut = PastShapingContext(next, end);; cut = CharacterStart(std::min(end, 2 * cut - next))) {
            if (ends && cut >= end) return following;
            beginning.Read(text.substr(read, cut - read), read);
            _out._analysedBytes += cut - read;
            read = cut;
            if (beginning.Settles()) return cut;
            // The brackets left open resolve to their sequences' directions unclosed, as they would closed; or else a
            // longer beginning may close them, or find them again at a later strong letter.
            if (beginning.SettlesWhereTheOpenBracketsDo()) {
                if (TakeTheirLevels(start, cut, beginning.Resolving())) return cut;
                beginning.ForgetResolving();
            }
            if (beginning.doubtful || cut >= end) break;
        }
        return ComparedWithTheWhole(start, next);
    }

    /// Past the first letter at or after that place that is not white space, and the letters that shaping and the
    /// choice of fonts look at after it, as far as the end: the shaper sets a run of white space in the font of the
    /// letter that ends it, which may hang on the letters after that one, as an emoji on its variation selector.
    std::size_t PastShapingContext(std::size_t next, std::size_t end) const {
        const std::string_view text = _rich.plain;
        std::size_t cut = next;
        while (cut < end && IsSetAsSpace(g_utf8_get_char_validated(text.data() + cut, Signed(end - cut))))
            cut += static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(text[cut])]);
        for (int letter = 0; letter < kShapingContext && cut < end; ++letter)
            cut += static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(text[cut])]);
        return cut;
    }

    /// Whether the shaper may set the letter as white space, in the font of the letter after it.
    static bool IsSetAsSpace(gunichar letter) {
        switch (g_unichar_type(letter)) {
            case G_UNICODE_CONTROL:
            case G_UNICODE_FORMAT:
            case G_UNICODE_SURROGATE:
            case G_UNICODE_LINE_SEPARATOR:
            case G_UNICODE_PARAGRAPH_SEPARATOR:
            case G_UNICODE_SPACE_SEPARATOR:
                return true;
            default:
                // Variation selectors.
                return (letter >= 0xFE00 && letter <= 0xFE0F) || (letter >= 0xE0100 && letter <= 0xE01EF);
        }
    }

    /// Whether each of those letters of the beginning of the paragraph that begins at `start`, laid out alone, takes
    /// the level given with it.
    bool TakeTheirLevels(std::size_t start, std::size_t cut,
                         const std::vector<std::pair<std::size_t, int>>& letters) const {
        const Analysis part = Analyse(start, cut);
        return std::ranges::all_of(letters, [&](const std::pair<std::size_t, int>& letter) {
            return part.levels[letter.first] == letter.second;
        });
    }

    /// The cut of `Unaffected` for a paragraph whose beginning does not settle it: the first of ever longer beginnings
    /// whose directions and breaks up to `next` are those of the whole paragraph. A paragraph that reaches further
    /// than `Beginning::kWindow` past `next` is taken as ending there, and set as that beginning sets it, so that it
    /// costs what the box shows whatever its length: its lines differ from the whole paragraph's only where they hang
    /// on letters further on.
    std::size_t ComparedWithTheWhole(std::size_t start, std::size_t next) const {
        const std::string_view text = _rich.plain;
        const std::size_t window = CharacterStart(std::min(text.size(), next + Beginning::kWindow));
        const auto [end, following] = ParagraphEnd(start, window);
        const bool ends = end < window || window == text.size();
        const PangoDirection taken = DirectionOfItsBeginning(start);
        // Only the letters before `next` are compared, which the repeats past them, left out, leave as they are.
        std::vector<std::pair<std::size_t, std::size_t>> without;
        if (!Contains(text.substr(start, end - start), kFirstStrongIsolate)) without = RepeatsReadPast(next, end);
        const Analysis whole = Analyse(start, end, taken, without);
        const auto compared = static_cast<std::size_t>(g_utf8_strlen(text.data() + start, Signed(next - start))) + 1;
        for (std::size_t cut = PastShapingContext(next, end);;
             cut = CharacterStart(std::min(end, start + 2 * (cut - start)))) {
            if (cut >= end) return ends ? following : end;
            const Analysis part = Analyse(start, cut, taken);
            if (part.direction == whole.direction &&
                std::equal(part.levels.begin(), part.levels.begin() + Signed(compared - 1), whole.levels.begin()) &&
                std::equal(part.breaks.begin(), part.breaks.begin() + Signed(compared), whole.breaks.begin(),
                           ReadAlike))
                return cut;
        }
    }

    /// Whether two letters break alike for a layout: it reads their line and character breaks, cursor positions,
    /// white space, hyphens and spaces that may stretch, and what a backspace deletes, but never their word and
    /// sentence boundaries, which a letter far on may change.
    static bool ReadAlike(const PangoLogAttr& a, const PangoLogAttr& b) {
        return a.is_line_break == b.is_line_break && a.is_mandatory_break == b.is_mandatory_break &&
               a.is_char_break == b.is_char_break && a.is_white == b.is_white &&
               a.is_cursor_position == b.is_cursor_position &&
               a.backspace_deletes_character == b.backspace_deletes_character &&
               a.is_expandable_space == b.is_expandable_space && a.break_inserts_hyphen == b.break_inserts_hyphen &&
               a.break_removes_preceding == b.break_removes_preceding;
    }

    /// What the beginning of a paragraph, read letter by letter, tells of its letters before `next`: whether their
    /// directions and the breaks that a layout reads are settled, the same in the whole paragraph whatever follows.
    ///
    /// Direction. The paragraph takes the direction that a layout finds for it (`DirectionOf`): that of its first
    /// strong letter (L, R, AL), embedding or override, even inside an isolate: settled once that is read.
    /// Levels. Embeddings, overrides and isolates set each letter's level by what precedes it, from the paragraph's
    /// start on, but for a first-strong isolate, which takes the direction of its first strong letter, or left to
    /// right without one. The shaper's library seeks that letter past the isolate's PDI too, to the end of what it is
    /// handed, among the letters where as many isolates have begun as PDIs stand since the isolate's start; the whole
    /// paragraph is read for those letters once (`RightToLeftIsolates`). Where the whole sets an isolate right to left,
    /// a beginning sets it so only if it holds that letter: before `next`, the beginning must hold it; at or after,
    /// the isolate's level is not known. Where the whole sets it left to right, from an L or with none, so does every
    /// beginning, which finds that L or none. Marks nested too deep are made inert beforehand
    /// (`WithoutMarksTooDeep`), so none overflows. The library sets every letter at the paragraph's level where what
    /// it is handed holds no isolate and nothing of the other direction (in a left-to-right paragraph no R, AL, AN,
    /// RLE or RLO; in a right-to-left one no number, L, LRE or LRO), which the explicit levels then differ from only
    /// by even numbers: where a letter before `next` lies at another level, the beginning must hold something that
    /// bars that, as the whole then does. A mark that the rules remove, and a boundary neutral, takes the level of the
    /// letter before it.
    /// Sequences. The letters resolve in isolating run sequences: runs of one level, joined across an isolate and its
    /// matching PDI, each beginning (sos) in the direction of the higher of its level and the level before it. A
    /// sequence that ends in the beginning at a change of level, not at a PDI, is resolved within it as in the whole.
    /// The others are settled one by one: the one of the last letter, each whose isolate is open at the cut (its end
    /// takes the paragraph's level in the beginning, and may go on past a PDI in the whole), and each that ends at a
    /// PDI, whose last letters the library resolves by what follows past that PDI, however far. Each of them that holds
    /// a letter before `next` settles it as the plain paragraph below, a sequence alone, is settled, with its own
    /// direction (that of its level) for the paragraph's and its start for the paragraph's start; or where the letters
    /// after its last strong type take its direction whatever follows them (see `Sequence::trailsOwn`). The library
    /// joins the sequences of one depth of isolates across the isolates of that depth: what follows the last sequence
    /// of an isolate is the first of the next isolate of its depth, wherever that begins, and an isolate's first
    /// sequence goes on from the last of the isolate of its depth before it, strong types, numbers and brackets alike,
    /// where that has its level. Where it has another, each takes the direction of the higher level at that change,
    /// but for a bracket, which pairs and looks for strong types across it: a bracket left open there before `next`
    /// is not followed, and the isolate's start is not known for its brackets. The first isolate of a depth begins in
    /// its own direction. Where the level of the next isolate is not known (a first-strong one at or after `next`
    /// that the whole sets right to left), the sequence before it settles only by what it holds, and the isolate's
    /// start is not known. A number before any strong letter in a sequence that does not begin in a direction known is
    /// not known either, and settles only by a strong letter after it.
    /// A plain paragraph, with no embedding, override or isolate, lies at its level in one run, whatever follows.
    /// There the weak types resolve by what precedes them, or by what follows over a run of separators, terminators
    /// and boundary neutrals, which a strong letter ends; a run of neutrals by the strong types on both sides of it;
    /// the levels of white space and boundary neutrals are reset only at the end: so a strong letter at or after
    /// `next` settles every letter before it, but for bracket pairs, which reach any length. Those need not matter:
    /// - With no R, AL or AN, every letter is left to right: a number takes the L before it, and a neutral or a pair
    ///   next to an R further on takes the paragraph's direction, since no R precedes it.
    /// - With no L, and an R or AL at or after `next`, every letter but the numbers is right to left, since none has
    ///   an L before it, and the numbers are settled by that letter.
    /// - With no bracket open at such a letter, the pairs before it are those of the whole paragraph.
    /// - Otherwise the rest of the paragraph decides, for each bracket open at such a letter, only whether it closes,
    ///   and if so whether a strong type of the paragraph's direction stands inside the pair past that letter. Closed,
    ///   a bracket that already holds a strong type of the paragraph's direction after it (an L, or a number after an
    ///   L, in a left-to-right paragraph; an R, AL or number in a right-to-left one) takes that direction, whatever
    ///   follows. So does one that holds only the other direction's types so far but follows a strong type of the
    ///   paragraph's direction, or none (the paragraph's start, or a number before any strong letter, which takes
    ///   that direction): closed, a pair that holds only the other direction's types takes the direction of the first
    ///   strong type before its opening bracket, looking back, the pairs resolved before it counting as strong. Between
    ///   the last strong letter before the bracket and the bracket stand only neutrals, weak types and brackets: of
    ///   pairs that hold no strong letter, which stay neutral; of pairs that hold that letter, which take the
    ///   paragraph's direction; and of those open around the bracket, which open after that letter and resolve
    ///   before it, in the order that they open, each taking the paragraph's direction or staying neutral by the same
    ///   reasoning. So the type found is that letter's, whatever follows. Where the innermost bracket open holds or
    ///   follows a strong type of the paragraph's direction, each bracket around it does: one that holds none after
    ///   it opens after the letter that the innermost follows, with no strong letter between, and follows it too.
    ///   Never closed, it is a neutral between the strong types around it, both read (the one after it lies
    ///   at or before that letter), and the beginning laid out alone tells its direction: the brackets open there are
    ///   the ones that no closing bracket in it closes. Where that is the paragraph's direction too for each of them,
    ///   as it is for a bracket that follows a strong type of its direction (the neutrals between that type and it
    ///   resolve to that direction, whatever stands after them), nothing before the letter hangs on the rest. A closed
    ///   bracket and its run of neutrals, taken as a neutral, both resolve to that direction: where the strong types
    ///   around the run agree, to theirs, or else to the paragraph's; split at the bracket, each part lies between a
    ///   strong type of the paragraph's direction and one of those, and resolves alike. A pair inside it whose opening
    ///   bracket finds it first among the strong types before it, looking back, finds the paragraph's direction then,
    ///   or without it the strong type before it; where that is the opposite, and the pair holds no strong type of the
    ///   paragraph's direction, the pair takes the opposite direction and with it the bracket left unclosed, which the
    ///   beginning laid out alone tells. The marks after a bracket follow it either way. Every opening punctuation is
    ///   taken for a bracket, and only its own mirror closes it, and only when it is the innermost and follows no
    ///   nonspacing mark: the brackets held open are then always at least those that the direction rules hold open, and
    ///   asking more of more of them only asks more.
    /// Breaks. A layout reads the line and character breaks, the cursor positions, white space and hyphens. Their rules
    /// look at most two letters ahead, within the run of one script, where the shaping context past `next` lies; a run
    /// of common letters takes the script of the first letter with one of its own, at or after `next` then. Thai, and
    /// the scripts set in the same way (Lao, Khmer, Myanmar), break by a dictionary over a run of their letters, which
    /// the library ends at a space or at a letter of another script of its own: where the beginning holds such a
    /// letter, it must hold one of those at or after `next`. The word and sentence boundaries, which a layout never
    /// reads, can hang on a whole sentence and are left aside.
    struct Beginning {
        /// How far past `next` the beginning is read before the paragraph is compared with ever longer ones instead.
        static constexpr std::size_t kReach = 8192;
        /// How far past `next` a paragraph that its beginning does not settle is read at most.
        static constexpr std::size_t kWindow = 4 * kReach;
        /// The deepest that the direction rules nest brackets.
        static constexpr std::size_t kBrackets = 63;

        /// A strong type, or the sequence's own direction: that of its start, and of a number before any strong
        /// letter.
        enum class Type : std::uint8_t { Left, Right, Own, Unknown };

        /// The text is known as far as `end`; `direction` is the paragraph's, as a layout finds it there, neutral
        /// for none; `toRight` the first-strong isolates that the whole paragraph sets right to left (see
        /// `RightToLeftIsolates`).
        Beginning(std::size_t next, std::size_t end, PangoDirection direction,
                  const std::vector<std::pair<std::size_t, std::size_t>>& toRight)
            : next(next),
              end(end),
              toRight(toRight),
              known(direction != PANGO_DIRECTION_NEUTRAL),
              rightToLeft(direction == PANGO_DIRECTION_RTL),
              base(rightToLeft ? 1 : 0),
              last(base),
              stack{{base, PANGO_BIDI_TYPE_ON, false}} {}

        /// Reads the letters that follow those read before, from that byte of the text on.
        void Read(std::string_view letters, std::size_t at) {
            for (std::size_t i = 0; i < letters.size() && !doubtful; ++read) {
                const gunichar letter = g_utf8_get_char_validated(letters.data() + i, Signed(letters.size() - i));
                if (letter >= 0x110000) {
                    doubtful = true;
                    break;
                }
                const auto bytes = static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(letters[i])]);
                Letter(letter, at + i);
                Script(letter, at + i >= next);
                i += bytes;
                readTo = at + i;
            }
        }

        bool Settles() const {
            if (separated) return Holds() && SettlesAcrossSeparators();
            return Holds() && std::ranges::all_of(Sequences(), [](const Sequence* open) { return open->Settles(); });
        }

        /// Whether it settles once the brackets in `resolving`, laid out alone, take their sequences' directions.
        bool SettlesWhereTheOpenBracketsDo() const {
            const std::vector<const Sequence*> open = Sequences();
            return !separated && Holds() &&
                   std::ranges::any_of(open, [](const Sequence* sequence) { return !sequence->Settles(); }) &&
                   std::ranges::all_of(open, [](const Sequence* sequence) {
                       return sequence->Settles() || !sequence->resolving.empty();
                   });
        }

        /// The letters of the brackets that `SettlesWhereTheOpenBracketsDo` waits on, with the level that each must
        /// take.
        std::vector<std::pair<std::size_t, int>> Resolving() const {
            std::vector<std::pair<std::size_t, int>> letters;
            for (const Sequence* open : Sequences())
                if (!open->Settles())
                    for (const std::size_t letter : open->resolving) letters.emplace_back(letter, open->level);
            return letters;
        }

        void ForgetResolving() {
            if (current) current->resolving.clear();
            for (Sequence& open : suspended) open.resolving.clear();
            for (Sequence& open : ended) open.resolving.clear();
            for (std::optional<Sequence>& open : lastAt)
                if (open) open->resolving.clear();
        }

        /// Whether the beginning holds what it cannot settle: a letter of another script broken by a dictionary,
        /// brackets nested too deep, bytes that are not UTF-8, explicit marks where the paragraph has no direction, or
        /// a first-strong isolate set right to left by a letter past what is known.
        bool doubtful = false;

    private:
        /// Of a first-strong isolate at that byte that the whole paragraph sets right to left, the byte past the
        /// letter that it takes that direction from.
        std::optional<std::size_t> RightToLeftUpTo(std::size_t at) const {
            const auto isolate = std::ranges::lower_bound(
                toRight, at, {}, [](const std::pair<std::size_t, std::size_t>& one) { return one.first; });
            if (isolate == toRight.end() || isolate->first != at) return std::nullopt;
            return isolate->second;
        }

        /// A bracket held open: its mirror, 0 where nothing closes it, the letter that it is of the paragraph, and the
        /// strong type before it.
        struct Open {
            gunichar mirror;
            std::size_t letter;
            Type before;
        };

        /// An isolating run sequence, as far as it is read.
        struct Sequence {
            Sequence(int level, int before)
                : level(level),
                  leftToRight(level % 2 == 0),
                  own(std::max(level, before) % 2 == level % 2),
                  trailsOwn(own) {}

            bool Settles() const {
                if (!holdsBefore || strongAfterBrackets) return true;
                if (trailsOwn && (leftToRight || !separatorLast)) return true;
                return own && numberUnknown == 0 && (leftToRight ? !right : (!left && strongAfter));
            }

            /// Reads a letter of that type, the `index`th of the paragraph.
            void Read(PangoBidiType type, gunichar letter, bool after, std::size_t index) {
                holdsBefore = holdsBefore || !after;
                const bool afterMark = mark;
                mark = type == PANGO_BIDI_TYPE_NSM;
                if (!mark)
                    separatorLast =
                        type == PANGO_BIDI_TYPE_ET || type == PANGO_BIDI_TYPE_ES || type == PANGO_BIDI_TYPE_CS;
                switch (type) {
                    case PANGO_BIDI_TYPE_L:
                    case PANGO_BIDI_TYPE_R:
                    case PANGO_BIDI_TYPE_AL:
                        Strong(type == PANGO_BIDI_TYPE_L, after, index);
                        return;
                    case PANGO_BIDI_TYPE_AN:
                        right = true;
                        lastOf[1] = index + 1;
                        trailsOwn = trailsOwn && !leftToRight;
                        return;
                    case PANGO_BIDI_TYPE_EN:
                        // A number takes the L before it, and stands for an R otherwise; before any strong letter, it
                        // takes the paragraph's direction in the paragraph's first sequence. In another, the library
                        // may take the strong type of an earlier sequence for it: it is not known.
                        if (!strong && first) {
                            numberFirst = index + 1;
                        } else if (!strong) {
                            numberUnknown = index + 1;
                            trailsOwn = false;
                        } else {
                            lastOf[lastLeft ? 0 : 1] = index + 1;
                        }
                        return;
                    default:
                        break;
                }
                const GUnicodeType category = g_unichar_type(letter);
                if (category == G_UNICODE_OPEN_PUNCTUATION) {
                    gunichar mirror = 0;
                    if (!g_unichar_get_mirror_char(letter, &mirror)) mirror = 0;
                    if (open.size() >= kBrackets) tooDeep = true;
                    open.push_back({mirror, index, Before()});
                } else if (category == G_UNICODE_CLOSE_PUNCTUATION && !afterMark && !open.empty() &&
                           open.back().mirror == letter) {
                    // The direction rules may pass over a closing bracket right after a nonspacing mark, which then
                    // leaves its bracket open: it closes none here either.
                    open.pop_back();
                }
            }

            void Strong(bool isLeft, bool after, std::size_t index) {
                trailsOwn = isLeft == leftToRight && open.empty();
                (isLeft ? left : right) = true;
                strong = true;
                lastLeft = isLeft;
                lastOf[isLeft ? 0 : 1] = index + 1;
                strongAfter = strongAfter || after;
                strongAfterBrackets = strongAfterBrackets || (after && open.empty());
                if (!after || !own || open.empty() || !resolving.empty()) return;
                // Each bracket open holds a strong type of the sequence's direction after it, or follows one, when the
                // innermost does.
                const Open& innermost = open.back();
                const bool holds = std::max(lastOf[leftToRight ? 0 : 1], numberFirst) > innermost.letter + 1;
                const bool follows =
                    innermost.before == Type::Own || innermost.before == (leftToRight ? Type::Left : Type::Right);
                if (!holds && !follows) return;
                for (const Open& bracket : open) resolving.push_back(bracket.letter);
            }

            /// What the last strong type read stands for.
            Type Before() const {
                const std::size_t last = std::max({lastOf[0], lastOf[1], numberFirst, numberUnknown});
                if (last == numberUnknown && last > 0) return Type::Unknown;
                if (last == 0 || last == numberFirst) return Type::Own;
                return last == lastOf[0] ? Type::Left : Type::Right;
            }

            int level;
            /// The direction of its level.
            bool leftToRight;
            /// Whether its start takes that direction.
            bool own;
            /// Whether it holds a letter before `next`.
            bool holdsBefore = false;
            /// Whether the letters after its last strong type, its start where it has none, take its direction
            /// whatever follows them: that type is of its direction, with no bracket open at it, and after it stands
            /// no AN in a left-to-right sequence, and no separator or terminator last in a right-to-left one, which a
            /// number after it would join.
            bool trailsOwn;
            bool separatorLast = false;
            /// Whether it has ended, at a PDI.
            bool ended = false;
            bool strong = false;
            bool left = false;
            /// An R, AL or AN.
            bool right = false;
            /// Whether the last strong letter read is an L.
            bool lastLeft = false;
            /// A strong letter at or after `next`, and one there with no bracket open before it.
            bool strongAfter = false;
            bool strongAfterBrackets = false;
            /// One past the last letter that stands for an L and for an R, and past the last number before any strong
            /// letter; 0 for none.
            std::size_t lastOf[2] = {0, 0};
            std::size_t numberFirst = 0;
            /// Past the last number before any strong letter of a sequence not the paragraph's first; 0 for none.
            std::size_t numberUnknown = 0;
            /// Whether it is the paragraph's first, which begins at its start.
            bool first = false;
            /// Each bracket open, the innermost last.
            std::vector<Open> open;
            bool tooDeep = false;
            /// The brackets open at a strong letter at or after `next` that each hold a strong type of the sequence's
            /// direction after them, the first such letter: the beginning settles where, laid out alone, they take
            /// that direction.
            std::vector<std::size_t> resolving;
            /// Whether the letter read last is a nonspacing mark.
            bool mark = false;
        };

        /// An entry of the explicit levels' stack: its level, the type that it overrides letters with (ON for none),
        /// and whether an isolate began it.
        struct Level {
            int level;
            PangoBidiType override;
            bool isolate;
        };

        /// Whether a beginning that holds a paragraph separator settles. The library sets the letters after such a
        /// separator otherwise than the rules for one paragraph would (in a right-to-left paragraph, the letters after
        /// it as if at level 0; a run of neutrals before it ends there or not), so they are not modelled; but what it
        /// gives the letters before a strong letter hangs on nothing past that letter, as it does without one. So the
        /// beginning settles where it holds a strong letter at or after `next`, and nothing that reaches further: no
        /// opening bracket, no embedding, override or isolate, and in a right-to-left paragraph a number or an L, so
        /// that the library's shortcut to one level is taken by neither the beginning nor the whole.
        bool SettlesAcrossSeparators() const {
            return strongAfter && !opened && !explicitMarks && !(rightToLeft && !numbered && !leftStrong);
        }

        /// Whether all but its open sequences are settled.
        bool Holds() const {
            return !doubtful && directed && readTo >= mustRead && scriptAfter &&
                   (!dictionary || outsideTheDictionary) && !(raised && AllAtOneLevel());
        }

        /// Ends the sequence of the letter before a PDI. The library resolves the letters at its end by what follows
        /// past the PDI, as if it went on there, however far. At the end of an isolate, that is the next isolate of
        /// the same depth: the sequence is kept as its depth's last, and goes on there (see `In`); until then it
        /// settles only by what it holds.
        void Ends(bool isolate) {
            if (!current) return;
            current->ended = true;
            if (isolate) {
                const std::size_t depth = suspended.size();
                if (lastAt.size() <= depth) lastAt.resize(depth + 1);
                lastAt[depth] = std::move(current);
            } else if (current->holdsBefore) {
                ended.push_back(std::move(*current));
            }
            current.reset();
        }

        /// Whether the library would set all that is read at the paragraph's level.
        bool AllAtOneLevel() const { return !isolated && (rightToLeft ? !numbered && !leftStrong : !rightward); }

        /// The sequences open at the cut.
        std::vector<const Sequence*> Sequences() const {
            std::vector<const Sequence*> open;
            for (const Sequence& sequence : suspended) open.push_back(&sequence);
            for (const Sequence& sequence : ended) open.push_back(&sequence);
            for (const std::optional<Sequence>& sequence : lastAt)
                if (sequence && sequence->holdsBefore) open.push_back(&*sequence);
            if (current) open.push_back(&*current);
            return open;
        }

        void Letter(gunichar letter, std::size_t at) {
            const bool after = at >= next;
            const PangoBidiType type = BidiTypeOf(letter);
            Library(type);
            switch (type) {
                // A paragraph separator that does not end the paragraph for the layout (see
                // `SettlesAcrossSeparators`).
                case PANGO_BIDI_TYPE_B:
                    separated = true;
                    return;
                case PANGO_BIDI_TYPE_L:
                case PANGO_BIDI_TYPE_R:
                case PANGO_BIDI_TYPE_AL:
                    strongAfter = strongAfter || after;
                    break;
                case PANGO_BIDI_TYPE_ON:
                    opened = opened || g_unichar_type(letter) == G_UNICODE_OPEN_PUNCTUATION;
                    break;
                default:
                    break;
            }
            switch (type) {
                case PANGO_BIDI_TYPE_LRE:
                case PANGO_BIDI_TYPE_LRO:
                case PANGO_BIDI_TYPE_RLE:
                case PANGO_BIDI_TYPE_RLO: {
                    const bool toRight = type == PANGO_BIDI_TYPE_RLE || type == PANGO_BIDI_TYPE_RLO;
                    const PangoBidiType override = type == PANGO_BIDI_TYPE_LRO   ? PANGO_BIDI_TYPE_L
                                                   : type == PANGO_BIDI_TYPE_RLO ? PANGO_BIDI_TYPE_R
                                                                                 : PANGO_BIDI_TYPE_ON;
                    Push(toRight, override, false);
                    Removed(after);
                    return;
                }
                case PANGO_BIDI_TYPE_PDF:
                    if (!stack.back().isolate && stack.size() > 1) stack.pop_back();
                    Removed(after);
                    return;
                case PANGO_BIDI_TYPE_BN:
                    Removed(after);
                    return;
                case PANGO_BIDI_TYPE_LRI:
                case PANGO_BIDI_TYPE_RLI:
                case PANGO_BIDI_TYPE_FSI: {
                    In(after).Read(Overridden(type), letter, after, read);
                    const std::optional<std::size_t> rightward =
                        type == PANGO_BIDI_TYPE_FSI ? RightToLeftUpTo(at) : std::nullopt;
                    // A beginning that holds the letter that the whole takes an isolate's direction from, right to
                    // left, sets it so too; one that holds none sets it left to right, as the whole does where it
                    // finds an L or none.
                    if (rightward && !after) {
                        mustRead = std::max(mustRead, *rightward);
                        doubtful = doubtful || *rightward > end;
                    }
                    Push(type == PANGO_BIDI_TYPE_RLI || (rightward && !after), PANGO_BIDI_TYPE_ON, true);
                    suspended.push_back(std::move(*current));
                    current.reset();
                    isolateBegins = true;
                    isolateKnown = !rightward || !after;
                    return;
                }
                case PANGO_BIDI_TYPE_PDI:
                    isolateBegins = false;
                    if (!suspended.empty()) {
                        while (!stack.back().isolate) stack.pop_back();
                        stack.pop_back();
                        Ends(true);
                        current = std::move(suspended.back());
                        suspended.pop_back();
                    } else if (current && current->level != stack.back().level) {
                        Ends(false);
                    }
                    break;
                default:
                    break;
            }
            Sequence& sequence = In(after);
            sequence.Read(Overridden(type), letter, after, read);
            doubtful = doubtful || sequence.tooDeep;
        }

        /// What the library's shortcut to one level looks for.
        void Library(PangoBidiType type) {
            if (IsAnExplicitMark(type)) explicitMarks = true;
            switch (type) {
                case PANGO_BIDI_TYPE_LRI:
                case PANGO_BIDI_TYPE_FSI:
                case PANGO_BIDI_TYPE_PDI:
                    isolated = true;
                    break;
                case PANGO_BIDI_TYPE_RLI:
                    isolated = rightward = true;
                    break;
                case PANGO_BIDI_TYPE_AN:
                    numbered = rightward = true;
                    break;
                case PANGO_BIDI_TYPE_EN:
                    numbered = true;
                    break;
                case PANGO_BIDI_TYPE_R:
                case PANGO_BIDI_TYPE_AL:
                case PANGO_BIDI_TYPE_RLE:
                case PANGO_BIDI_TYPE_RLO:
                    rightward = true;
                    Directs(true);
                    break;
                case PANGO_BIDI_TYPE_L:
                case PANGO_BIDI_TYPE_LRE:
                case PANGO_BIDI_TYPE_LRO:
                    leftStrong = true;
                    Directs(false);
                    break;
                default:
                    break;
            }
        }

        /// A letter that a layout may find the paragraph's direction at.
        void Directs(bool toRight) {
            if (directed) return;
            directed = true;
            doubtful = doubtful || !known || toRight != rightToLeft;
        }

        /// Opens an embedding, override or isolate.
        void Push(bool toRight, PangoBidiType override, bool isolate) {
            const int level = stack.back().level;
            const int deeper = toRight ? (level + 1) | 1 : (level + 2) & ~1;
            // Without the paragraph's level the levels are not known; none nests too deep (see above).
            if (!known || deeper > kDeepestLevel) doubtful = true;
            stack.push_back({deeper, override, isolate});
        }

        /// A mark that the direction rules remove, or a boundary neutral, at the level of the letter before it.
        void Removed(bool after) { raised = raised || (!after && last != base); }

        /// The sequence of a letter at the stack's level, begun there where the level changes.
        Sequence& In(bool after) {
            const int level = stack.back().level;
            if (!current || current->level != level) {
                // The library goes on in an isolate from the last sequence of its depth of isolates, in an earlier
                // isolate, where that has its level; where it has another, its end and the isolate's start take the
                // direction of the higher level, and where there is none, the isolate's start takes its own.
                // The level of a first-strong isolate at or after `next` is not known.
                std::optional<Sequence> before;
                if (isolateBegins && suspended.size() < lastAt.size()) before = std::move(lastAt[suspended.size()]);
                if (before && before->level == level && isolateKnown) {
                    current = std::move(before);
                    current->ended = false;
                } else {
                    current.emplace(level, isolateBegins ? level : last);
                    current->first = (!begun && level == base) || (isolateBegins && isolateKnown && !before);
                    // A bracket there takes the strong types before it across that change for its own.
                    if (isolateBegins && (before || !isolateKnown)) current->own = current->trailsOwn = false;
                    // Its brackets left open pair with those that close them there, at either level: that is not
                    // followed.
                    if (before && before->holdsBefore && !before->open.empty()) doubtful = true;
                    if (before && before->holdsBefore && !isolateKnown) ended.push_back(std::move(*before));
                }
                begun = true;
                isolateBegins = false;
            }
            last = level;
            raised = raised || (!after && level != base);
            return *current;
        }

        PangoBidiType Overridden(PangoBidiType type) const {
            return stack.back().override == PANGO_BIDI_TYPE_ON ? type : stack.back().override;
        }

        void Script(gunichar letter, bool after) {
            switch (g_unichar_get_script(letter)) {
                case G_UNICODE_SCRIPT_THAI:
                case G_UNICODE_SCRIPT_LAO:
                case G_UNICODE_SCRIPT_KHMER:
                case G_UNICODE_SCRIPT_MYANMAR:
                    dictionary = true;
                    scriptAfter = scriptAfter || after;
                    return;
                case G_UNICODE_SCRIPT_COMMON:
                case G_UNICODE_SCRIPT_INHERITED:
                case G_UNICODE_SCRIPT_UNKNOWN:
                    outsideTheDictionary = outsideTheDictionary || (after && letter == ' ');
                    break;
                default:
                    scriptAfter = scriptAfter || after;
                    outsideTheDictionary = outsideTheDictionary || after;
            }
            doubtful = doubtful || g_unichar_break_type(letter) == G_UNICODE_BREAK_COMPLEX_CONTEXT;
        }

        const std::size_t next;
        const std::size_t end;
        const std::vector<std::pair<std::size_t, std::size_t>>& toRight;
        /// Whether the paragraph has a direction, and whether it is right to left; its level.
        const bool known;
        const bool rightToLeft;
        const int base;
        /// Whether a letter that the paragraph takes its direction from has been read.
        bool directed = false;
        /// What the library's shortcut to one level looks for, read: an isolate, an R, AL, AN, RLE or RLO, a number,
        /// an L, LRE or LRO; and whether a letter before `next` lies at another level than the paragraph's.
        bool isolated = false;
        bool rightward = false;
        bool numbered = false;
        bool leftStrong = false;
        bool raised = false;
        /// Whether a paragraph separator has been read; a strong letter at or after `next`; an opening bracket; an
        /// embedding, override, isolate or a mark that closes one.
        bool separated = false;
        bool strongAfter = false;
        bool opened = false;
        bool explicitMarks = false;
        /// A letter of a script of its own at or after `next`.
        bool scriptAfter = false;
        /// A letter of a script broken by a dictionary, and a space or a letter of another script of its own at or
        /// after `next`, where such a run ends.
        bool dictionary = false;
        bool outsideTheDictionary = false;
        /// The letters read, and the byte past them.
        std::size_t read = 0;
        std::size_t readTo = 0;
        /// The byte that the beginning must reach: past the letter that a first-strong isolate takes its direction
        /// from.
        std::size_t mustRead = 0;
        /// The level of the last letter read that the rules keep.
        int last;
        /// Whether a sequence has begun, and whether the next to begin is an isolate's first.
        bool begun = false;
        bool isolateBegins = false;
        /// Whether the level of the isolate begun last is known.
        bool isolateKnown = true;
        std::vector<Level> stack;
        /// The sequence of the last letter read, and those that wait for the PDI of an isolate still open.
        std::optional<Sequence> current;
        std::vector<Sequence> suspended;
        /// Those that ended at a PDI that closes no isolate, or before an isolate whose level is not known, and hold a
        /// letter before `next`.
        std::vector<Sequence> ended;
        /// The last sequence of each depth of isolates, which the next isolate of that depth goes on from.
        std::vector<std::optional<Sequence>> lastAt;
    };

    /// The directions and the breaks between the letters of a part of one paragraph.
    struct Analysis {
        PangoDirection direction;
        std::vector<guint8> levels;
        std::vector<PangoLogAttr> breaks;
    };
    /// Set in the direction that a layout gives it where it holds no strong letter, if one is given; without the
    /// stretches given, in order, which hold no first-strong isolate, where there are any. Where `breaks` is not set,
    /// the directions alone, which cost far less.
    Analysis Analyse(std::size_t begin, std::size_t end, PangoDirection otherwise = PANGO_DIRECTION_NEUTRAL,
                     const std::vector<std::pair<std::size_t, std::size_t>>& without = {}, bool breaks = true) const {
        std::string held;
        if (!without.empty()) {
            std::size_t kept = begin;
            for (const auto& [from, to] : without) {
                held.append(_rich.plain, kept, from - kept);
                kept = to;
            }
            held.append(_rich.plain, kept, end - kept);
        }
        const char* text = held.empty() ? _rich.plain.data() + begin : held.data();
        const std::size_t bytes = held.empty() ? end - begin : held.size();
        const int length = Signed(bytes);
        _out._analysedBytes += bytes;
        // The layout finds each paragraph's direction this way.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        Analysis analysis{pango_find_base_dir(text, length), {}, {}};
        G_GNUC_END_IGNORE_DEPRECATIONS
        if (analysis.direction == PANGO_DIRECTION_NEUTRAL) analysis.direction = otherwise;
        PangoDirection direction = analysis.direction;
        // The library is handed each first-strong isolate as the isolate of the direction that it would find for it,
        // which sets the same levels, the library's seeking aside (see `RightToLeftIsolates`).
        std::string resolved;
        if (std::string_view(text, bytes).find(kFirstStrongIsolate) != std::string_view::npos) {
            resolved.assign(text, bytes);
            const std::vector<std::pair<std::size_t, std::size_t>> toRight =
                RightToLeftIsolates(_rich.plain, begin, end);
            for (std::size_t at = resolved.find(kFirstStrongIsolate); at != std::string::npos;
                 at = resolved.find(kFirstStrongIsolate, at + 1)) {
                const bool rightToLeft = std::ranges::binary_search(
                    toRight, begin + at, {},
                    [](const std::pair<std::size_t, std::size_t>& isolate) { return isolate.first; });
                resolved.replace(at, kFirstStrongIsolate.size(), rightToLeft ? "\u2067" : "\u2066");
            }
        }
        guint8* levels =
            pango_log2vis_get_embedding_levels(resolved.empty() ? text : resolved.data(), length, &direction);
        const auto letters = static_cast<std::size_t>(g_utf8_strlen(text, length));
        analysis.levels.assign(levels, levels + letters);
        g_free(levels);
        if (!breaks) return analysis;
        analysis.breaks.resize(letters + 1);
        pango_get_log_attrs(text, length, -1, pango_context_get_language(pango_layout_get_context(_layout)),
                            analysis.breaks.data(), static_cast<int>(letters + 1));
        return analysis;
    }

    /// The first-strong isolates that the paragraph that begins there sets right to left, with the byte past the letter
    /// that each takes that direction from (see `RightToLeftIsolates`), where its first bytes, as far as `reach`, hold
    /// one; none otherwise. The paragraph is read for them once, to its end, however many beginnings are tried.
    const std::vector<std::pair<std::size_t, std::size_t>>& RightToLeftIsolatesOf(std::size_t paragraph,
                                                                                  std::size_t reach) const {
        auto& [read, isolates] = _isolatesRead;
        if (read == paragraph) return isolates;
        isolates.clear();
        read = std::string::npos;
        const std::string_view text = _rich.plain;
        if (text.substr(paragraph, reach - paragraph).find(kFirstStrongIsolate) == std::string_view::npos)
            return isolates;
        read = paragraph;
        isolates = RightToLeftIsolates(text, paragraph, ParagraphEnd(paragraph, text.size()).first);
        return isolates;
    }

    /// The direction that the text's first bytes, ending without a strong letter in the paragraph that begins there,
    /// set it in: that of the last paragraph before it with one, or where there is none, of the context that the text
    /// is laid out from (see `Shaper`), as the blocks that `Parts` makes begin with it.
    PangoDirection DirectionWithoutOne(std::size_t paragraph) const {
        while (paragraph > 0) {
            const std::size_t before = ParagraphStart(CharacterStart(paragraph - 1));
            const PangoDirection direction = DirectionOf(before, ParagraphEnd(before, paragraph).first);
            if (direction != PANGO_DIRECTION_NEUTRAL) return direction;
            paragraph = before;
        }
        return _rightToLeftFirst ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR;
    }

    /// The direction that a beginning of the paragraph that begins there, without a strong letter, is set in: that of
    /// the paragraph's first strong letter, wherever it lies, as the whole text sets it, from the context of that
    /// direction, in a block that begins at the paragraph or at the line break before it (see `Parts`); or where it
    /// holds none, that of the paragraphs before it. Each of the beginnings tried asks it of the same paragraph, which
    /// is read for it once.
    PangoDirection DirectionOfItsBeginning(std::size_t paragraph) const {
        auto& [read, direction] = _beginningsDirection;
        if (read == paragraph) return direction;
        const PangoDirection own = DirectionOfParagraph(paragraph);
        read = paragraph;
        direction = own != PANGO_DIRECTION_NEUTRAL ? own : DirectionWithoutOne(paragraph);
        return direction;
    }

    /// Of the text's first bytes, where they end inside a paragraph before its first strong letter, and the paragraphs
    /// before it give it the other direction than that letter's: the paragraph's start, and whether the block that
    /// begins there is made from the context whose own direction is right to left.
    std::optional<std::pair<std::size_t, bool>> CutOffBeforeItsDirection(std::size_t length) const {
        const std::size_t paragraph = ParagraphStart(length);
        if (length >= _rich.plain.size() || paragraph >= length || HasADirection(paragraph, length))
            return std::nullopt;
        const PangoDirection own = DirectionOfItsBeginning(paragraph);
        if (own == DirectionWithoutOne(paragraph)) return std::nullopt;
        return std::pair(paragraph, own == PANGO_DIRECTION_RTL);
    }

    /// Where the paragraph that holds this byte begins, after a line feed, a carriage return or a paragraph separator.
    std::size_t ParagraphStart(std::size_t byte) const {
        const std::string_view before = std::string_view(_rich.plain).substr(0, byte);
        const std::size_t feed = before.find_last_of("\n\r");
        const std::size_t separator = before.rfind("\u2029");
        return std::max(feed == std::string_view::npos ? 0 : feed + 1,
                        separator == std::string_view::npos ? 0 : separator + std::string_view("\u2029").size());
    }

    /// Past the first line break at or after this byte, or the text's end: a line feed, a carriage return with the
    /// line feed after it, a vertical tab, a form feed, a next line, or a line or paragraph separator.
    std::size_t PastALineBreak(std::size_t byte) const {
        const std::string_view text = _rich.plain;
        for (std::size_t at = text.find_first_of("\n\r\v\f\xC2\xE2", byte); at != std::string_view::npos;
             at = text.find_first_of("\n\r\v\f\xC2\xE2", at + 1)) {
            const std::string_view rest = text.substr(at);
            if (rest.starts_with("\r\n")) return at + 2;
            if (rest.starts_with("\u0085")) return at + 2;
            if (rest.starts_with("\u2028") || rest.starts_with("\u2029")) return at + 3;
            if (rest.front() != '\xC2' && rest.front() != '\xE2') return at + 1;
        }
        return text.size();
    }

    static int Signed(std::size_t bytes) { return static_cast<int>(bytes); }

    /// Whether the iterator has reached the lines that a text cut off below its box leaves out.
    bool Hidden(PangoLayoutIter* iterator, const Block& block) const {
        return _hidden &&
               block.TextAt(static_cast<std::size_t>(pango_layout_iter_get_line_readonly(iterator)->start_index)) >=
                   *_hidden;
    }

    /// Lines that do not wrap align on the widest of them all, as they would in one layout. Given that width, the
    /// shaper lays a block out again, its lines where they stood but for their alignment; so a block whose lines would
    /// all stand where they stand is left as it is: one that holds the widest line, which it aligns its lines on
    /// already, and one whose lines all align on their start at the left (see `AlignsLeft`).
    void AlignBlocks() {
        if (_blocks.size() < 2 || OwnWidth(_layout) >= 0) return;
        std::vector<int> widths;
        for (const Block& block : _blocks) {
            PangoRectangle logical;
            pango_layout_get_extents(block.layout, nullptr, &logical);
            widths.push_back(logical.width);
        }
        const int widest = std::ranges::max(widths);
        for (std::size_t i = 0; i < _blocks.size(); ++i) {
            const Block& block = _blocks[i];
            if (widths[i] == widest || AlignsLeft(block.layout)) continue;
            SetWidth(block.layout, widest);
            if (!_changed) Count(block);
        }
    }

    /// Whether each line of the layout aligns on the left, whatever the layout's width: the shaper turns a line's
    /// alignment to the other side where the line's direction is not its context's.
    static bool AlignsLeft(PangoLayout* layout) {
        const PangoAlignment align = pango_layout_get_alignment(layout);
        if (align == PANGO_ALIGN_CENTER || pango_layout_get_justify(layout) || pango_layout_get_indent(layout) != 0)
            return false;
        const PangoDirection own = pango_context_get_base_dir(pango_layout_get_context(layout));
        for (const GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
            const auto* laid = static_cast<const PangoLayoutLine*>(line->data);
            const bool turned = pango_layout_get_auto_dir(layout) &&
                                (laid->resolved_dir == PANGO_DIRECTION_RTL) != (own == PANGO_DIRECTION_RTL);
            if ((align == PANGO_ALIGN_LEFT) == turned) return false;
        }
        return true;
    }

    /// The extents of the lines that show.
    Rect ShownExtents() {
        const Rect all = Extents();
        if (!_hidden) return all;
        std::optional<Rect> shown;
        ForEachLine([&](const Block& block, PangoLayoutIter* iterator) {
            if (Hidden(iterator, block)) return false;
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
            const Rect line = FromPango(logical, block.top);
            if (shown) {
                shown->min = {std::min(shown->min.x, line.min.x), std::min(shown->min.y, line.min.y)};
                shown->max = {std::max(shown->max.x, line.max.x), std::max(shown->max.y, line.max.y)};
            } else {
                shown = line;
            }
            return true;
        });
        return *shown;
    }

    /// The byte where the character that holds this byte begins.
    std::size_t CharacterStart(std::size_t byte) const {
        while (byte > 0 && (static_cast<unsigned char>(_rich.plain[byte]) & 0xC0) == 0x80) --byte;
        return byte;
    }

    /// Hands the shaper the text's first bytes.
    void Shape(std::size_t length) {
        _shaped = length;
        const std::vector<Block> parts = Parts(length);
        for (; _blocks.size() > parts.size(); _blocks.pop_back()) g_object_unref(_blocks.back().layout);
        while (_blocks.size() < parts.size())
            _blocks.push_back({LayoutFrom(_rightToLeftFirst), 0, 0, 0, 0, 0, _rightToLeftFirst});
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Block& block = _blocks[i];
            if (pango_layout_get_context(block.layout) !=
                ContextOf(parts[i].rightToLeft, parts[i].inItsContextsDirection)) {
                PangoLayout* layout = LayoutFrom(parts[i].rightToLeft, parts[i].inItsContextsDirection);
                g_object_unref(std::exchange(block.layout, layout));
                // The first block's layout is the one that the others are made from.
                if (i == 0) _layout = layout;
                block.rightToLeft = parts[i].rightToLeft;
            }
            std::tie(block.begin, block.end, block.stands, block.through, block.lead, block.leadLine, block.opens) =
                std::tuple(parts[i].begin, parts[i].end, parts[i].stands, parts[i].through, parts[i].lead, 0,
                           parts[i].opens);
            block.endsBeforeAWrap = parts[i].endsBeforeAWrap;
            block.runLeftOut = parts[i].runLeftOut;
            block.lineLeftOut = parts[i].lineLeftOut;
            block.heightHeld = parts[i].heightHeld;
            block.restAtTheFarEnd = parts[i].restAtTheFarEnd;
            block.inItsContextsDirection = parts[i].inItsContextsDirection;
            pango_layout_set_auto_dir(block.layout, block.inItsContextsDirection ? FALSE : TRUE);
            SetText(block);
        }
        _changed = true;
    }

    /// The blocks of the text's first bytes, each without the line break that ends it. A long text, whole or the
    /// beginning that its box needs, is laid out in blocks of whole paragraphs, each beginning at a paragraph, or where
    /// that paragraph would lay out otherwise at the start of a layout than after the text before it, at the line
    /// break before it. Where each paragraph is cut off to one line, one too wide to measure is laid out only as far as
    /// the shaper measures it.
    std::vector<Block> Parts(std::size_t length) const {
        // A paragraph that they end in before its first strong letter is set in that letter's direction, as the whole
        // text sets it, in a block of its own where the paragraphs before it would give it the other.
        const std::optional<std::pair<std::size_t, bool>> cutOff = CutOffBeforeItsDirection(length);
        if (length <= blockBytes && !cutOff) return {{nullptr, 0, length, length, length, 0, _rightToLeftFirst}};
        std::vector<Block> parts;
        std::size_t begin = 0;
        std::size_t last = 0;
        // Paragraphs without a direction of their own take that of the paragraph before them, and before the first
        // that has one, that of the text's first strong letter, in whatever block they begin (see `Shaper`). A block
        // that begins with such paragraphs after one with a direction sets them in its first strong letter's
        // direction, or where it holds none, in its context's: it begins there only where the first paragraph with a
        // direction after them has theirs, or else a block begins at that paragraph too.
        PangoDirection directed = PANGO_DIRECTION_NEUTRAL;
        // The line break that the block begun last leads with.
        std::size_t lead = 0;
        bool rightToLeft = cutOff && cutOff->first == 0 ? cutOff->second : _rightToLeftFirst;
        std::size_t forced = length;
        // The first paragraph with a direction at or after the last one sought, and its direction.
        std::pair<std::size_t, PangoDirection> ahead{0, PANGO_DIRECTION_NEUTRAL};
        // The tabs of the runs past the side that centred lines hold to their end.
        std::size_t held = 0;
        // The lead of a line after a line separator, where the block begun last begins with it.
        std::size_t separatorLead = 0;
        // Where the paragraph read began, which a line after a line separator is read on from as a paragraph; and
        // whether that line is set in the paragraph's direction, right to left or not (see `LineAfterASeparator`).
        std::size_t opened = 0;
        bool afterASeparator = false;
        std::optional<bool> inTheParagraphsDirection;
        const auto close = [&](std::size_t end, std::size_t stands, std::size_t through) {
            parts.push_back({nullptr, begin - lead, end, stands, through, 0, rightToLeft, lead});
        };
        // Whether a block that begins at that paragraph is made from the context whose own direction is right to left.
        const auto opens = [&](std::size_t paragraph) {
            const std::size_t end = ParagraphEnd(paragraph, length).first;
            if (directed == PANGO_DIRECTION_NEUTRAL || HasADirection(paragraph, end)) return _rightToLeftFirst;
            if (ahead.first < paragraph) ahead = FirstDirected(paragraph, length);
            if (ahead.second != PANGO_DIRECTION_NEUTRAL && ahead.second != directed) forced = ahead.first;
            return directed == PANGO_DIRECTION_RTL;
        };
        for (std::size_t paragraph = 0;;) {
            const auto [end, following] = ParagraphEnd(paragraph, length);
            if (!std::exchange(afterASeparator, false)) opened = paragraph;
            const PangoDirection own = DirectionOf(paragraph, end);
            if (own != PANGO_DIRECTION_NEUTRAL) directed = own;
            // The line after a run of tabs past the side of the box begins a block of its own, where it lays out as
            // after the run: the rest of the run is not laid out, and the end of the run's line stands for it.
            // Lines set in the paragraph's direction are each laid out on their own (below).
            for (auto run = std::ranges::lower_bound(_pastTheSide, std::pair(paragraph, std::size_t{0}));
                 !inTheParagraphsDirection && run != _pastTheSide.end() && run->second < std::min(end, length); ++run) {
                const std::optional<std::pair<std::size_t, bool>> alone =
                    BeginsALineAlone(paragraph, end, run->first, run->second, length);
                if (!alone) continue;
                // So does the run's line, where the paragraph's line breaks before the run too.
                if (const std::size_t breaks = std::exchange(_breaksBeforeTheRun, std::string::npos);
                    breaks != std::string::npos) {
                    const std::size_t shown = _rich.plain[breaks - 1] == ' ' ? breaks - 1 : breaks;
                    close(shown, breaks, shown);
                    parts.back().endsBeforeAWrap = shown < breaks;
                    begin = breaks;
                    lead = 0;
                }
                // Before its first strong letter, which lies past the run, the paragraph is set in that letter's
                // direction, as the whole text sets it: in a block that begins with it, from that direction's context.
                if (!HasADirection(paragraph, run->first)) {
                    if (begin < paragraph) {
                        close(last, last, paragraph);
                        begin = paragraph;
                        lead = BeginsABlock(paragraph, length) ? 0 : paragraph - last;
                    }
                    rightToLeft = alone->second;
                }
                // A centred line stands on its whole width, which its last tabs widen past the side: but for the
                // white space that its line wraps after, which the shaper sets without width, the first space after the
                // run or else its last tab. The runs so held stay within a few blocks' bytes, past which a line holds
                // only its run's first tabs.
                const bool spaced = run->second < _rich.plain.size() && _rich.plain[run->second] == ' ';
                const std::size_t whole = spaced ? run->second : run->second - 1;
                const bool holds = _style.align == TextAlign::Center && held + (whole - run->first) <= kRunsHeld;
                const std::size_t shown = holds ? whole : run->first;
                if (holds) held += whole - run->first;
                close(shown, alone->first, shown);
                begin = alone->first;
                lead = 0;
            }
            // Of lines that do not wrap, set from the left, or of paragraphs cut off to one line with "…", one with a
            // run of tabs past the side of the box shows nothing past the run's first tabs: only they are laid out,
            // and stand for the whole paragraph.
            // A paragraph without a strong letter takes the direction of those before it, or where none has one, of
            // the text's first strong letter.
            const bool neutralLeftToRight =
                own == PANGO_DIRECTION_NEUTRAL &&
                (directed == PANGO_DIRECTION_NEUTRAL ? !_rightToLeftFirst : directed == PANGO_DIRECTION_LTR);
            if (const std::optional<std::size_t> cut =
                    inTheParagraphsDirection ? std::nullopt
                                             : CutPastTheSide(paragraph, end, length, neutralLeftToRight)) {
                if (!HasADirection(paragraph, *cut)) {
                    if (begin < paragraph) {
                        close(last, last, last);
                        begin = paragraph;
                        lead = BeginsABlock(paragraph, length) ? 0 : paragraph - last;
                    }
                    rightToLeft = false;
                }
                // Or the line after a line separator past the run begins a block of its own, where it lays out there
                // as in the whole paragraph, and the rest of the paragraph is read on from there.
                if (const std::optional<std::size_t> next = LineAfterTheCut(paragraph, *cut, end, length)) {
                    close(*cut, *next, *cut);
                    begin = *next;
                    lead = 0;
                    rightToLeft = false;
                    paragraph = *next;
                    afterASeparator = true;
                    continue;
                }
                // Where the tabs take the script of a letter after the run, or the line the height of the fonts of what
                // follows it, the line holds those letters too.
                if (const std::optional<std::pair<std::size_t, std::size_t>> script =
                        ScriptPastTheCut(paragraph, *cut, end, length)) {
                    close(script->second, end, script->second);
                    parts.back().runLeftOut = std::pair(*cut, script->first);
                } else if (const auto past = WordsPastTheRun(paragraph, *cut, end, length)) {
                    // Or where more follows the run, the line holds past it a word of each font there that it lacks.
                    const auto& [kept, runEnd, words] = *past;
                    close(words.back().second, end, words.back().second);
                    parts.back().runLeftOut = std::pair(*cut, kept);
                    std::size_t at = runEnd;
                    for (const auto& [first, last] : words) {
                        parts.back().lineLeftOut.emplace_back(at, first);
                        at = last;
                    }
                } else if (const auto height = WordsPastTheRun(paragraph, *cut, end, length, true);
                           height && _rich.plain.compare(*cut, kWordJoiner.size(), kWordJoiner) == 0) {
                    // Set otherwise, the line takes their height alone, which its first joiner past the cut stands
                    // for, so that its letters keep their places.
                    const auto& [kept, runEnd, words] = *height;
                    close(*cut + kWordJoiner.size(), end, *cut + kWordJoiner.size());
                    Block::HeightHeld held{paragraph, words.back().second, {std::pair(*cut, kept)}};
                    std::size_t at = runEnd;
                    for (const auto& [first, last] : words) {
                        held.leftOut.emplace_back(at, first);
                        at = last;
                    }
                    parts.back().heightHeld = std::move(held);
                    parts.back().restAtTheFarEnd = RestAtTheFarEnd(own);
                } else {
                    close(*cut, end, *cut);
                    parts.back().restAtTheFarEnd = RestAtTheFarEnd(own);
                }
                begin = following;
                lead = following < length && !BeginsABlock(following, length) ? following - end : 0;
                // Paragraphs without a direction after it take the line's, as after any paragraph (see `opens`).
                rightToLeft = (cutOff && following == cutOff->first) || following == forced || following >= length
                                  ? _rightToLeftFirst
                                  : opens(following);
                last = end;
                // So does the empty line after a line break that ends the text, where it is left to right, as after
                // the block's end (see `QuietPast`).
                if (following >= length && following > end && (own == PANGO_DIRECTION_LTR || neutralLeftToRight)) {
                    rightToLeft = false;
                    close(length, length, length);
                }
                if (following >= length) break;
                paragraph = following;
                continue;
            }
            if (_singleLines && (end - paragraph > _widthAtRisk || inTheParagraphsDirection)) {
                if (begin < paragraph) close(last, last, last);
                // A line separator ends its line, and the line after it begins a block of its own, read on as a
                // paragraph, where it lays out there as in the whole paragraph; where it reads otherwise than the
                // paragraph, in the paragraph's direction, as does each line after it in the paragraph.
                std::optional<LineAfter> after =
                    end - paragraph > _widthAtRisk
                        ? LineAfterASeparator(opened, paragraph, end, inTheParagraphsDirection.has_value())
                        : std::nullopt;
                // A line of tabs alone after the separator takes the font of the letters before it, as the whole
                // paragraph holds them: the paragraph is held whole beside its pieces where it may be (see
                // `OpensALineOfTabsTooWideToMeasure`).
                std::optional<std::vector<std::pair<std::size_t, std::size_t>>> heldWhole;
                if (after && !after->rightToLeft && !inTheParagraphsDirection &&
                    OpensALineOfTabsTooWideToMeasure(paragraph, after->begin, end)) {
                    heldWhole = LinesBesideThePiece(paragraph, end);
                    if (heldWhole) after.reset();
                }
                // So is one where the line after the separator, too wide to measure, is one run of the other direction
                // past marks of the paragraph's at its ends or inside an embedding or isolate that encloses it, or
                // wholly of the other direction: set alone, it would show the wrong end.
                if (after && !heldWhole && !inTheParagraphsDirection &&
                    OpensARunOfTheOtherWayTooWideToMeasure(paragraph, after->begin, end)) {
                    heldWhole = LinesBesideThePiece(paragraph, end);
                    if (heldWhole) after.reset();
                }
                // So is one, right to left and set from the left, whose widest line is of tabs alone (see
                // `WidestTabsLine`), wherever its lines begin.
                if (after && !heldWhole && !inTheParagraphsDirection && _style.align == TextAlign::Left &&
                    WidestTabsLine(paragraph, end)) {
                    heldWhole = LinesBesideThePiece(paragraph, end);
                    if (heldWhole) after.reset();
                }
                // So is one that opens with an empty line beside lines of tabs, set from the right: split there, the
                // rest would be cut to one piece, which leaves out lines.
                if (after && !heldWhole && !inTheParagraphsDirection && _style.align == TextAlign::Right &&
                    after->begin == paragraph + kLineSeparator.size() && HoldsALineOfTabs(after->begin, end)) {
                    heldWhole = LinesBesideThePiece(paragraph, end);
                    if (heldWhole) after.reset();
                }
                // So is a right-to-left one set from a side whose lines of tabs are held without their middles (see
                // `MiddlesOfTabsBesideWords`): split there, the lines of tabs that begin the rest would take the
                // style's own font rather than that of the letters before them, and their lines that font's height.
                if (after && !heldWhole && !inTheParagraphsDirection && _style.align != TextAlign::Center &&
                    HoldsALineOfTabs(after->begin, end) && DirectionOf(paragraph, end) == PANGO_DIRECTION_RTL) {
                    heldWhole = LinesBesideThePiece(paragraph, end, true);
                    if (heldWhole) after.reset();
                }
                const std::optional<std::size_t> next =
                    after ? std::optional(after->begin) : std::optional<std::size_t>();
                const std::optional<bool> direction = inTheParagraphsDirection ? inTheParagraphsDirection
                                                      : after                  ? after->rightToLeft
                                                                               : std::nullopt;
                const std::size_t lineEnd = next ? *next - kLineSeparator.size() : end;
                // The line before the first that reads otherwise takes the paragraph's direction from its own letters,
                // where it holds one.
                const bool held = inTheParagraphsDirection || (direction && !HasADirection(paragraph, lineEnd));
                const auto [from, to] =
                    lineEnd - paragraph <= _widthAtRisk ? std::pair(paragraph, lineEnd)
                    : after && CentredTabsAloneBeforeALine(opened, paragraph, lineEnd, end, DirectionOf(opened, end))
                        ? *MiddleOfTabs(paragraph, lineEnd)
                        : PieceThatShows(paragraph, lineEnd);
                // The line after a line separator that leads with it holds it before its own text.
                const std::size_t leads = from == paragraph && begin == paragraph ? separatorLead : 0;
                // What a block that begins with the line would lead with.
                const std::size_t leadsAtTheLinesStart = begin == paragraph ? separatorLead : 0;
                // A paragraph that is not split at its line separators keeps its other lines beside the pieces of its
                // lines too wide to measure that show, in one block (see `LinesBesideThePiece`); as does the rest of
                // one, read on as a paragraph after a line separator that it is split at, which leads with that
                // separator where it must.
                if (const std::optional<std::vector<std::pair<std::size_t, std::size_t>>> beside =
                        after || inTheParagraphsDirection ? std::nullopt
                        : heldWhole                       ? heldWhole
                                                          : LinesBesideThePiece(paragraph, end)) {
                    parts.push_back(
                        {nullptr, paragraph - separatorLead, end, end, end, 0, _rightToLeftFirst, separatorLead});
                    parts.back().lineLeftOut = *beside;
                    separatorLead = 0;
                    begin = following;
                    lead = 0;
                    rightToLeft = _rightToLeftFirst;
                    last = end;
                    if (following >= length) {
                        if (following > end) CloseTheLineAfterTheEnd(parts, opened, end, length, directed);
                        break;
                    }
                    paragraph = following;
                    continue;
                }
                parts.push_back({nullptr, from - leads, to, next.value_or(end), to, 0,
                                 held ? *direction : _rightToLeftFirst, leads});
                parts.back().inItsContextsDirection = held;
                inTheParagraphsDirection = next ? direction : std::nullopt;
                separatorLead = 0;
                if (from > paragraph) parts.back().opens = paragraph;
                // Cut to its beginning, the line holds a word of each font past it too, whose height it takes; cut off
                // with "…" in a box with a width, it takes only the height of what shows, and in a box of no width
                // nothing is cut off.
                if (from == paragraph && to < lineEnd && (!_style.ellipsis || _out._box.x <= 0)) {
                    std::vector<std::pair<std::size_t, std::size_t>> words = TallerPastThePiece(from, to, lineEnd);
                    // A beginning without a strong letter takes its direction from the first that the words hold:
                    // they stop before one of the other direction than the line's own.
                    if (!words.empty() && !HasADirection(from, to)) {
                        const PangoDirection own = DirectionOfParagraph(paragraph);
                        const auto other = std::ranges::find_if(
                            words, [&](const auto& word) { return HasADirection(word.first, word.second); });
                        if (other != words.end() && DirectionOf(other->first, other->second) != own)
                            words.erase(other, words.end());
                    }
                    if (!words.empty()) {
                        std::size_t at = to;
                        for (const auto& [first, last] : words) {
                            parts.back().lineLeftOut.emplace_back(at, first);
                            at = last;
                        }
                        parts.back().end = parts.back().through = at;
                    }
                }
                // Right to left, the spaces and stops that end the paragraph stand at its left end, before the
                // beginning that shows: the line holds them after the piece, the text between left out.
                if (const std::optional<std::size_t> neutral =
                        !next && from == paragraph ? NeutralEndAtTheLeftPast(paragraph, parts.back().end, end)
                                                   : std::nullopt) {
                    parts.back().lineLeftOut.emplace_back(parts.back().end, *neutral);
                    parts.back().end = parts.back().through = end;
                }
                // A later piece takes the height of the words before and after it alone.
                if (std::optional<Block::HeightHeld> height = HeightBesideThePiece(paragraph, from, to, lineEnd)) {
                    parts.back().end = parts.back().through = to + height->stands;
                    parts.back().heightHeld = std::move(height);
                } else if (const std::vector<std::pair<std::size_t, std::size_t>> words =
                               leadsAtTheLinesStart == 0 && !held
                                   ? WordsBeforeThePieceAtItsEnd(paragraph, from, to, lineEnd)
                                   : std::vector<std::pair<std::size_t, std::size_t>>();
                           !words.empty()) {
                    // Or a piece at the line's end set from the right holds them before it, the text between them
                    // left out: nothing after it could stand for their height.
                    parts.back().begin = paragraph;
                    parts.back().opens.reset();
                    for (std::size_t i = 0; i < words.size(); ++i)
                        parts.back().lineLeftOut.emplace_back(words[i].second,
                                                              i + 1 < words.size() ? words[i + 1].first : from);
                }
                if (next) {
                    begin = *next;
                    // Where it would lay out otherwise at the start of a layout, in a font of its own whose spaces
                    // would set its tab stops, it leads with the separator, set in the text's first font.
                    lead = separatorLead = BeginsABlock(*next, length) ? 0 : kLineSeparator.size();
                    rightToLeft = _rightToLeftFirst;
                    last = lineEnd;
                    paragraph = *next;
                    afterASeparator = true;
                    continue;
                }
                begin = following;
                lead = 0;
                rightToLeft = _rightToLeftFirst;
                if (following >= length && following > end)
                    CloseTheLineAfterTheEnd(parts, opened, end, length, directed);
            } else if (const std::optional<std::size_t> quiet = QuietPast(paragraph, end);
                       quiet && *quiet > begin &&
                       (following < length || following == end || (!rightToLeft && directed != PANGO_DIRECTION_RTL))) {
                // The paragraph's block ends where what is left of it shows nothing, and the next begins a block of
                // its own, as it would after the paragraph's line break; so does the empty line after a line break
                // that ends the text, where it is left to right: on its own it would not take the direction of a
                // paragraph right to left before it.
                close(*quiet, end, *quiet);
                begin = following;
                const bool leads = cutOff && following == cutOff->first;
                rightToLeft = leads ? cutOff->second : following == forced ? _rightToLeftFirst : opens(following);
                lead = following < length && BeginsABlock(following, length) && !leads ? 0 : following - end;
                if (following >= length && following > end) close(length, length, length);
            } else if (following < length) {
                std::optional<bool> from;
                // The paragraph that they end in before its first strong letter leads with the line break before it,
                // so that cut off with "…" it goes on from the line before it (see `GoesOnFrom`).
                const bool leads = cutOff && following == cutOff->first;
                if (leads) {
                    from = cutOff->second;
                } else if (following == forced) {
                    from = _rightToLeftFirst;
                } else if (following - begin >= blockBytes) {
                    from = opens(following);
                }
                if (from) {
                    close(end, end, Wraps() ? following : end);
                    begin = following;
                    lead = BeginsABlock(following, length) && !leads ? 0 : following - end;
                    rightToLeft = *from;
                }
            }
            last = end;
            if (following >= length) break;
            paragraph = following;
        }
        if (begin < length || parts.empty()) close(length, length, length);
        return parts;
    }

    /// Of a block that ends among the letters of a long cluster that show nothing (see `QuietPast`): each of the
    /// letters left out has a caret where the last one that the block holds has it, as in the whole text. The last
    /// letter of the paragraph is given one there, next to that one's, on the side that the letters left out would take
    /// in the order of the line, so that the carets near every byte, and the first caret near every point, are the
    /// whole text's. Says whether the block ends so.
    bool StandsForTheQuietLetters(const Block& block) {
        const auto stretch = std::ranges::upper_bound(_silent, std::pair(block.end, std::size_t{0}));
        if (stretch == _silent.begin() || std::prev(stretch)->second < block.stands) return false;
        const std::size_t last = CharacterStart(block.end - 1);
        if (last <= std::prev(stretch)->first) return true;
        const std::size_t before = CharacterStart(last - 1);
        auto& carets = _out._carets;
        const auto kept = std::ranges::find(carets, last, &std::pair<std::size_t, Vec2>::first);
        if (kept == carets.end()) return true;
        // Right to left, the letters after come first.
        const bool backwards =
            std::ranges::find(carets.begin(), kept, before, &std::pair<std::size_t, Vec2>::first) == kept;
        const Vec2 at = kept->second;
        carets.insert(backwards ? kept : std::next(kept), {CharacterStart(block.stands - 1), at});
        return true;
    }

    /// Of the paragraph from `paragraph` to `end`, which ends in letters of a long cluster that show nothing and take
    /// no width, in one span (see `_silent`): the byte past the first few of them, which the shaper sets as it sets the
    /// letters around them. It need be handed no more of the paragraph: the letters after show nothing, and their
    /// carets stand where those of the last letters handed to it do (see `StandsForTheQuietLetters`), so the
    /// paragraph's end stands for them. None where little would be left out.
    std::optional<std::size_t> QuietPast(std::size_t paragraph, std::size_t end) const {
        auto stretch = std::ranges::upper_bound(_silent, std::pair(end, std::size_t{0}));
        if (stretch == _silent.begin()) return std::nullopt;
        --stretch;
        if (stretch->first <= paragraph || stretch->second < end) return std::nullopt;
        const std::size_t quiet = PastEachKind(stretch->first, end);
        if (end - quiet <= kClusterReach || &_rich.SpanAt(stretch->first) != &_rich.SpanAt(end - 1))
            return std::nullopt;
        return quiet;
    }

    /// Of letters of a long cluster that show nothing, from `begin` to `end`: the byte past the first few of them and
    /// past the first of each pair of kinds in a row. The fonts that the shaper sets such letters in, by what they are
    /// and what stands before them, raise the line as any other; each such letter is written as one of three
    /// characters, told apart by their sizes, of two to four bytes.
    std::size_t PastEachKind(std::size_t begin, std::size_t end) const {
        std::array<bool, 25> pairs{};
        const auto seen = [&](std::size_t before, std::size_t own) -> bool& {
            return pairs.at(std::min<std::size_t>(before, 4) * 5 + std::min<std::size_t>(own, 4));
        };
        std::size_t before = LetterSize(CharacterStart(begin - 1));
        std::size_t quiet = begin;
        for (int letter = 0; letter < kShapingContext && quiet < end; ++letter) {
            const std::size_t own = LetterSize(quiet);
            seen(before, own) = true;
            before = own;
            quiet += own;
        }
        for (std::size_t at = quiet; at < end;) {
            const std::size_t own = LetterSize(at);
            if (bool& pair = seen(before, own); !pair) {
                pair = true;
                quiet = at + own;
            }
            before = own;
            at += own;
        }
        return quiet;
    }

    /// The bytes of the letter that begins there.
    std::size_t LetterSize(std::size_t at) const {
        return static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(_rich.plain[at])]);
    }

    /// The stretches of letters of long clusters that show nothing which lie wholly between those bytes of a long
    /// text, where the shaper need not be handed them, each but for its first letters and its last (see `GapIn`).
    std::vector<std::pair<std::size_t, std::size_t>> Gaps(std::size_t begin, std::size_t end) const {
        std::vector<std::pair<std::size_t, std::size_t>> gaps;
        if (_rich.plain.size() <= blockBytes) return gaps;
        if (_gaps.size() != _silent.size()) _gaps.assign(_silent.size(), std::nullopt);
        for (auto stretch = std::ranges::lower_bound(_silent, std::pair(begin, std::size_t{0}));
             stretch != _silent.end() && stretch->second <= end; ++stretch) {
            auto& gap = _gaps[static_cast<std::size_t>(stretch - _silent.begin())];
            if (!gap) gap = GapIn(*stretch);
            if (gap->first < gap->second) gaps.push_back(*gap);
        }
        if (_repeatsLeftOut && begin <= _repeatsLeftOut->first && _repeatsLeftOut->second <= end)
            gaps.insert(std::ranges::lower_bound(gaps, *_repeatsLeftOut), *_repeatsLeftOut);
        return gaps;
    }

    /// Of a stretch of letters of a long cluster that show nothing, in one span: what the shaper need not be handed of
    /// it, empty where little would be left out. Every letter of the stretch is one of three characters that show
    /// nothing, take no width at any size and hold to the cluster as marks do: none parts two clusters or two
    /// words, nor lets a line break, and each takes the direction and the line-breaking class of the letter before
    /// it, so that leaving some out changes no break, caret or direction of the letters around them. What the shaper
    /// sets them in could change the height of their line: the gap begins past the first of each pair of kinds in a
    /// row (see `PastEachKind`), so every font that they are set in, and so every height, is still among what it is
    /// handed. And the shaper reads a few letters on either side of each letter that it sets: the gap begins and
    /// ends where as many letters on either side are the same, so that every letter handed to it, before the gap and
    /// after, stands among the same letters as in the whole text.
    std::pair<std::size_t, std::size_t> GapIn(std::pair<std::size_t, std::size_t> stretch) const {
        const std::string_view text = _rich.plain;
        const auto [first, last] = stretch;
        const auto step = [&](std::size_t at, int letters, bool back) {
            for (int letter = 0; letter < letters && (back ? at > first : at < last); ++letter)
                at = back ? CharacterStart(at - 1) : at + LetterSize(at);
            return at;
        };
        const std::size_t begin = PastEachKind(first, last);
        const std::size_t behind = begin - step(begin, kShapingContext, true);
        const std::size_t ahead = step(begin, kShapingContext, false) - begin;
        if (&_rich.SpanAt(first) != &_rich.SpanAt(last - 1) || begin - first < behind ||
            last - begin < ahead + kClusterReach)
            return {};
        const std::string_view around = text.substr(begin - behind, behind + ahead);
        // The letters at the end of the stretch are as those at its beginning but in so long a stretch of the same
        // letters in turn: a few steps back find them.
        std::size_t end = step(last, kShapingContext, true);
        for (int letter = 0; letter < kGapEndsSought && end >= begin + kClusterReach; ++letter) {
            if (last - end >= ahead && text.substr(end - behind, behind + ahead) == around) return {begin, end};
            end = CharacterStart(end - 1);
        }
        return {};
    }

    /// The first paragraph at or after that one, within the text's first bytes, that has a direction of its own, and
    /// that direction; the end and none where there is none.
    std::pair<std::size_t, PangoDirection> FirstDirected(std::size_t paragraph, std::size_t length) const {
        while (paragraph < length) {
            const auto [end, following] = ParagraphEnd(paragraph, length);
            const PangoDirection own = DirectionOf(paragraph, end);
            if (own != PANGO_DIRECTION_NEUTRAL) return {paragraph, own};
            if (following <= paragraph) break;
            paragraph = following;
        }
        return {length, PANGO_DIRECTION_NEUTRAL};
    }

    /// Where the paragraph that begins there ends, and where the next begins, within the text's first bytes.
    std::pair<std::size_t, std::size_t> ParagraphEnd(std::size_t paragraph, std::size_t length) const {
        int delimiter = 0;
        int following = 0;
        pango_find_paragraph_boundary(_rich.plain.data() + paragraph, Signed(length - paragraph), &delimiter,
                                      &following);
        return {paragraph + static_cast<std::size_t>(delimiter), paragraph + static_cast<std::size_t>(following)};
    }

    /// Whether the paragraph lays out on its own as it does after the text before it, as far as its letters go (its
    /// direction is for `Parts` to settle): it does not begin with a mark, which the shaper sets on a dotted circle at
    /// the beginning of a text but not after a line break; and in a text with tabs, it begins in the font that the
    /// text begins in: the shaper spaces the tab stops of a layout by the width of spaces in the font at its start.
    /// Any other begins a block after the line break before it, set in that font (see `SetAttributes`).
    bool BeginsABlock(std::size_t paragraph, std::size_t length) const {
        const std::size_t end = ParagraphEnd(paragraph, length).first;
        if (end > paragraph && g_unichar_ismark(g_utf8_get_char(_rich.plain.data() + paragraph))) return false;
        return !_tabbed || InTheSameFont(_rich.SpanAt(paragraph), _rich.spans.front());
    }

    /// Of a text that wraps, set from the box's left or centred, where a run of tabs past the side of the box shows
    /// nothing from `from` to its end at `to`, inside the paragraph that begins at `paragraph` and ends at `end`: where
    /// the line after it begins, if that line, laid out on its own, lays out as after the run, with whether the
    /// paragraph is right to left. The run and the first space after it end their line, and the next begins with the
    /// rest of the spaces; after them must stand a strong letter of the paragraph's direction within the first `length`
    /// bytes, so that the paragraph's direction and the levels after the run hang on nothing before it; no embedding,
    /// override or isolate may be open at the run, nor a bracket that may pair across it; and where a line may break
    /// before the run and more than one space follows it, the paragraph is of ASCII before the run, no other run stands
    /// before it in the paragraph (the line after that one would go on to it), and the run's line begins a block of
    /// its own too (see `LineBeforeTheRunBreaks`). Or the paragraph, within those bytes, is of
    /// printable ASCII (and what the runs hide), the run is the only one in it, a line may break before it only where a
    /// space follows it or, in a line that is not centred, where none does; where it may and more than one space
    /// follows, or no line may break after the run or its one space (see `BreaksAfterTheRun`), the run's line begins a
    /// block of its own; after the spaces that follow it (none where the line is centred) stands a printable letter
    /// other than a space, and a Latin letter stands after it: every letter then lies left to right at the paragraph's
    /// level, whatever pairs across the run, and the line after it is set in the Latin script, as in the whole
    /// paragraph. The run's line is as tall without its rest where one span holds that rest, and the tab stops of the
    /// next are those of the text's start where its font is the text's first.
    /// Cut off with "…" in a box of no height, each paragraph is one line, which no run breaks: no line begins after
    /// one, and the paragraph is cut past the run's first tabs instead (see `CutPastTheSide`).
    std::optional<std::pair<std::size_t, bool>> BeginsALineAlone(std::size_t paragraph, std::size_t end,
                                                                 std::size_t from, std::size_t to,
                                                                 std::size_t length) const {
        if (!Wraps() || _singleLines || OneLineAParagraph() || _style.align == TextAlign::Right || from <= paragraph)
            return std::nullopt;
        const std::string_view text = _rich.plain;
        const std::size_t limit = std::min(end, length);
        if (to >= limit) return std::nullopt;
        // The runs of a paragraph come in the order of the text: what stands before each is read on from the last.
        if (_beforeTheRun.paragraph != paragraph || to < _beforeTheRun.read)
            _beforeTheRun = {paragraph, paragraph, DirectionOfParagraph(paragraph), true, true};
        const PangoDirection own = _beforeTheRun.direction;
        const std::string_view before = text.substr(_beforeTheRun.read, to - _beforeTheRun.read);
        _beforeTheRun.read = to;
        _beforeTheRun.sound = _beforeTheRun.sound && !HasExplicitDirectionMarks(before);
        _beforeTheRun.plain = _beforeTheRun.plain && PlainUpTo(before, before.size()) == before.size();
        for (std::size_t at = 0; _beforeTheRun.sound && at < before.size();) {
            const auto byte = static_cast<unsigned char>(before[at]);
            const gunichar letter = g_utf8_get_char_validated(before.data() + at, Signed(before.size() - at));
            _beforeTheRun.sound = letter < 0x110000 && g_unichar_type(letter) != G_UNICODE_OPEN_PUNCTUATION;
            at += static_cast<std::size_t>(g_utf8_skip[byte]);
        }
        const std::size_t strong = text.find_first_not_of(' ', to);
        // The spaces after the run lie in its span: where a span begins or ends among them, the shaper breaks the
        // run's line after all of them, not after the first, and the next line begins past them. So it does where the
        // first lies in the run's span and ends it, and each of the rest ends a span of its own, of the same font
        // without an underline or a link, which raise the run's line no more than its tabs and draw nothing, and no
        // line may break before the run, where the shaper would break it there as well. Where two of them stand in
        // one span, the shaper breaks the line between them.
        const std::size_t spaces = std::min(strong, limit);
        const bool parted = spaces > to + 1 && strong < limit && &_rich.SpanAt(from - 1) != &_rich.SpanAt(spaces - 1);
        const auto alone = [&](std::size_t begin) {
            if (parted) {
                for (std::size_t at = to + 1; at < spaces; ++at) {
                    const RichText::Span& span = _rich.SpanAt(at);
                    if (!InTheSameFont(span, _rich.SpanAt(from - 1)) || span.underline || span.link ||
                        &_rich.SpanAt(at - 1) == &span)
                        return false;
                }
                return &_rich.SpanAt(from - 1) == &_rich.SpanAt(to) && !BreaksBeforeTheRun(paragraph, from) &&
                       InTheSameFont(_rich.SpanAt(begin), _rich.spans.front());
            }
            return &_rich.SpanAt(from - 1) == &_rich.SpanAt(begin - 1) &&
                   (spaces <= to + 1 || &_rich.SpanAt(from - 1) == &_rich.SpanAt(spaces - 1)) &&
                   InTheSameFont(_rich.SpanAt(begin), _rich.spans.front());
        };
        // Of the spaces after the run, the first ends the run's line with it, and the next line begins with the
        // rest: no line fits the box up to the last space, where a line may break at a space, so the shaper breaks
        // that line where it first may past the run, after the first space. Such spaces before a letter of the
        // paragraph's direction lie at the paragraph's level, in the whole text as at the start of a line (see above).
        // But where a line may also break before the run, the shaper breaks it there, and then again after that
        // space; a line after one space, or none, ends with the run.
        const std::size_t begins = parted ? strong : strong > to ? to + 1 : to;
        const bool spaced = !parted && strong > to + 1;
        if (strong < limit && own != PANGO_DIRECTION_NEUTRAL && _beforeTheRun.sound) {
            const std::size_t past =
                std::min(end, strong + static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(text[strong])]));
            if (EndsInAStrongLetter(past) && DirectionOf(strong, past) == own && alone(begins)) {
                if (!spaced) return std::pair(begins, own == PANGO_DIRECTION_RTL);
                if (!BreaksBeforeTheRun(paragraph, from)) return std::pair(begins, own == PANGO_DIRECTION_RTL);
                if (own == PANGO_DIRECTION_LTR && _beforeTheRun.plain && OnlyRunIn(paragraph, from, to)) {
                    if (const std::optional<std::size_t> breaks = LineBeforeTheRunBreaks(paragraph, from)) {
                        _breaksBeforeTheRun = *breaks;
                        return std::pair(begins, false);
                    }
                }
            }
        }
        // A centred line wider than its box is centred on all of its width, to which the tabs of the run that are
        // not laid out add nothing, but a space after them adds its own: the box would show its glyphs elsewhere.
        const auto next = strong < limit ? static_cast<unsigned char>(text[strong]) : 0;
        if (own != PANGO_DIRECTION_LTR || !_beforeTheRun.plain || (strong > to && _style.align == TextAlign::Center) ||
            next <= ' ' || next > '~' || !OnlyRunIn(paragraph, from, limit) ||
            (strong == to && _style.align == TextAlign::Center && BreaksBeforeTheRun(paragraph, from)) ||
            !PlainWithALatinLetter(to, limit) || !alone(begins))
            return std::nullopt;
        if ((spaced || !BreaksAfterTheRun(to, strong, limit)) && BreaksBeforeTheRun(paragraph, from)) {
            const std::optional<std::size_t> breaks = LineBeforeTheRunBreaks(paragraph, from);
            if (!breaks) return std::nullopt;
            _breaksBeforeTheRun = *breaks;
        }
        return std::pair(begins, false);
    }

    /// Whether a line may break inside what stands before the run of tabs that shows nothing from `from`, in the
    /// paragraph that begins at `paragraph`, short of the spaces just before the run: the whole paragraph, whose run
    /// goes on past the side of the box, may break its line there, where its first tabs alone, at the end of a block,
    /// need not.
    bool BreaksBeforeTheRun(std::size_t paragraph, std::size_t from) const {
        return LastBreakBeforeTheRun(paragraph, from).has_value();
    }

    /// The last place short of the spaces just before the run of tabs that shows nothing from `from` where a line may
    /// break (see `BreaksBeforeTheRun`), counted in bytes where what stands before the run is ASCII.
    std::optional<std::size_t> LastBreakBeforeTheRun(std::size_t paragraph, std::size_t from) const {
        const std::string_view text = _rich.plain;
        const std::size_t run = text.find_last_not_of('\t', from - 1) + 1;
        const std::size_t words = run > paragraph ? text.find_last_not_of(' ', run - 1) + 1 : paragraph;
        if (words <= paragraph + 1) return std::nullopt;
        const std::size_t read = run + 1 - paragraph;
        std::vector<PangoLogAttr> attributes(read + 1);
        pango_get_log_attrs(text.data() + paragraph, Signed(read), -1, pango_language_get_default(), attributes.data(),
                            Signed(attributes.size()));
        for (std::size_t at = words - paragraph - 1; at > 0; --at)
            if (attributes[at].is_line_break) return paragraph + at;
        return std::nullopt;
    }

    /// Whether a line may break at `at`, right after the run of tabs that ends at `to` or after the one space that
    /// follows it, before the printable ASCII that follows up to `end`. Where it may not, before a quote, a hyphen or a
    /// closing mark, the word of the run goes on past it: where a line may break before the run, the shaper breaks the
    /// line there, as where more than one space follows the run (see `LineBeforeTheRunBreaks`), and the run's line,
    /// which that word does not fit, ends at `at` all the same. Centred, the run's line that begins with the words
    /// before it is centred on all of its width, which would show them elsewhere.
    bool BreaksAfterTheRun(std::size_t to, std::size_t at, std::size_t end) const {
        constexpr std::size_t kRead = 32;
        const std::string_view text = _rich.plain;
        // The shaper reads whole letters: where the bytes read would end inside a word joiner, they end before it.
        std::size_t stop = std::min(end, at + kRead);
        while (stop > at + 1 && stop < text.size() && (static_cast<unsigned char>(text[stop]) & 0xC0) == 0x80) --stop;
        const std::size_t read = stop - (to - 1);
        std::vector<PangoLogAttr> attributes(read + 1);
        pango_get_log_attrs(text.data() + to - 1, Signed(read), -1, pango_language_get_default(), attributes.data(),
                            Signed(attributes.size()));
        return attributes[at - (to - 1)].is_line_break;
    }

    /// Of a paragraph of ASCII whose line may break before the run of tabs that shows nothing from `from`, with more
    /// than one space after the run, or where no line may break after the run or its one space: the shaper breaks the
    /// line there, at the last place short of the run, and the run's line begins with the words before it. That line
    /// begins a block of its own where it lays out there as in the whole paragraph: it holds a Latin letter, which sets
    /// its direction, and it begins in the text's first font, whose spaces set its tab stops; and it is not centred, as
    /// the whole run's line is on all of its width, which is wider than the box, so that the box would show its words
    /// elsewhere. The block before ends short of the one space that the break follows, which the shaper sets without
    /// width at the end of a line that wraps, in the same span as the letter before it, so that it raises that line no
    /// more than the whole paragraph's. A letter other than a space stands before that space: the shaper measures the
    /// spaces before it as part of the line that would wrap there, which at the end of the block it leaves out, so that
    /// a line that fits the box only without them would not wrap where it does in the whole paragraph.
    std::optional<std::size_t> LineBeforeTheRunBreaks(std::size_t paragraph, std::size_t from) const {
        const std::optional<std::size_t> breaks = LastBreakBeforeTheRun(paragraph, from);
        if (!breaks || *breaks <= paragraph + 1 || _style.align == TextAlign::Center) return std::nullopt;
        const std::string_view text = _rich.plain;
        const std::size_t run = text.find_last_not_of('\t', from - 1) + 1;
        const std::string_view line = text.substr(*breaks, run - *breaks);
        if (std::ranges::none_of(line, [](char letter) { return g_ascii_isalpha(letter) != 0; }) ||
            !InTheSameFont(_rich.SpanAt(*breaks), _rich.spans.front()))
            return std::nullopt;
        if (text[*breaks - 1] == ' ' &&
            (text[*breaks - 2] == ' ' || &_rich.SpanAt(*breaks - 1) != &_rich.SpanAt(*breaks - 2)))
            return std::nullopt;
        return breaks;
    }

    /// Whether the run of tabs past the side of the box that shows nothing from `from` is the only one between those
    /// bytes: a line that holds another, laid out in a block that ends with that one's first tabs, may break otherwise.
    bool OnlyRunIn(std::size_t begin, std::size_t from, std::size_t end) const {
        const auto run = std::ranges::lower_bound(_pastTheSide, std::pair(from, std::size_t{0}));
        return run != _pastTheSide.end() && (run == _pastTheSide.begin() || std::prev(run)->second <= begin) &&
               (std::next(run) == _pastTheSide.end() || std::next(run)->first >= end);
    }

    /// How many bytes of the text begin with printable ASCII, tabs and word joiners, which a run of tabs past the side
    /// of the box is written with: none of them sets a direction, a script other than the Latin, or a level of its own.
    static std::size_t PlainUpTo(std::string_view text, std::size_t most) {
        constexpr std::string_view kJoiner = "\u2060";
        std::size_t at = 0;
        while (at < most) {
            const char letter = text[at];
            if (letter == '\t' || (letter >= ' ' && letter <= '~')) {
                ++at;
            } else if (text.substr(at, kJoiner.size()) == kJoiner) {
                at += kJoiner.size();
            } else {
                break;
            }
        }
        return std::min(at, most);
    }

    /// Whether the text between those bytes is plain (see `PlainUpTo`) and holds a Latin letter. Read for the runs of a
    /// paragraph in turn, each from its end on, it is read on from the last, so about once in all.
    bool PlainWithALatinLetter(std::size_t begin, std::size_t end) const {
        const std::string_view text = _rich.plain;
        PlainAfterTheRun& read = _plainAfterTheRun;
        if (begin < read.begin || begin > read.plain) read = {begin, begin, false, begin, begin, std::string::npos};
        if (!read.stopped && read.plain < end) {
            read.plain += PlainUpTo(text.substr(read.plain), end - read.plain);
            read.stopped = read.plain < end;
        }
        if (read.plain < end) return false;
        if (read.letter == std::string::npos || read.letter < begin || read.sought > begin) {
            std::size_t at =
                read.letter == std::string::npos && read.sought <= begin ? std::max(begin, read.soughtTo) : begin;
            while (at < end && !g_ascii_isalpha(text[at])) ++at;
            read.sought = begin;
            read.soughtTo = end;
            read.letter = at < end ? at : std::string::npos;
        }
        return read.letter != std::string::npos && read.letter < end;
    }

    /// Of lines that do not wrap, where the paragraph that begins at `paragraph` and ends at `end` holds a run of tabs
    /// past the side of the box within the first `length` bytes: the byte past its first tabs, where the paragraph's
    /// line shows nothing past them: left to right set from the box's left, right to left set from its right, or
    /// either cut off with "…". It must hold nothing of the other direction before the run, nor a mark that sets a
    /// direction, and a right-to-left one its first strong letter there, so that what stands before the run lies at
    /// the level that it takes in the whole line, whatever follows; nor may a line break inside the paragraph follow
    /// the run, unless the line is cut off with "…", which sets a paragraph too wide for its box on one line, through
    /// its line breaks, and what the cut leaves out raises it no more than the run (see `PlainPastTheCut`), or the line
    /// after it begins a block of its own (see `LineAfterTheCut`). A line that is centred shows the middle of the line
    /// so cut: tabs, as the whole line does, where what stands before the run is narrower than the box; else the end of
    /// what stands before it, where the whole line, centred on all of its run, shows only tabs. So are the paragraphs
    /// of a text that wraps cut off with "…" in a box of no height, whatever its alignment: each is then one line cut
    /// off with "…" at the box's side, as a line that does not wrap is; the run's first tabs carry it past that side at
    /// every size, wherever on the line the run begins (see `TabsPastTheSide`), so that the text overflows at each size
    /// as the whole does, the "…" stands before the cut, and the line breaks nowhere: what stands after the cut neither
    /// shows nor moves a line. A paragraph with no strong letter is cut only among shorter runs of tabs, where the
    /// whole text sets it left to right (`neutralLeftToRight`).
    std::optional<std::size_t> CutPastTheSide(std::size_t paragraph, std::size_t end, std::size_t length,
                                              bool neutralLeftToRight) const {
        if ((Wraps() && !OneLineAParagraph()) || _singleLines || WrittenAboutItsMiddle(paragraph, end) ||
            ShowsItsMiddleAmongOthers(paragraph, end))
            return std::nullopt;
        const std::optional<std::pair<std::size_t, std::size_t>> run = RunPastTheSide(paragraph, end, length);
        if (!run) return std::nullopt;
        // A centred line whose middle lies past the run's first tabs is cut past those of a later run, where it may be.
        if (const std::optional<std::pair<std::size_t, std::size_t>> later = RunPastTheMiddle(paragraph, end, length))
            if (const std::optional<std::size_t> cut =
                    CutPastTheRun(paragraph, end, length, neutralLeftToRight, *later))
                return cut;
        return CutPastTheRun(paragraph, end, length, neutralLeftToRight, *run);
    }

    /// Whether the paragraph from `paragraph` to `end`, in a text of several that does not wrap, centred without "…",
    /// holds a line whose run the shaper's copy leaves the stretches out of on either side of its middle, which the box
    /// shows (see `WithFewTabsInARun`): cut past the first tabs of its run, the line would show those first tabs about
    /// the box's middle. Its whole line so written, as wide as the shaper measures at most, is laid out instead, and
    /// stands about the middle of the widest, as every line does.
    bool ShowsItsMiddleAmongOthers(std::size_t paragraph, std::size_t end) const {
        if (_style.wrap || _style.ellipsis || _style.align != TextAlign::Center || _out._box.x <= 0 ||
            (paragraph == 0 && end >= _rich.plain.size()))
            return false;
        const auto stretches =
            std::ranges::count_if(_leftOut, [&](const LeftOut& left) { return left.at > paragraph && left.at < end; });
        // Left to right, a line shows its beginning, past which its run is written as joiners, each of which takes
        // no width: of a line of one run alone in its paragraph, they are left out as one stretch (see
        // `WithFewTabsInARun`), and the line so written stands about the middle of the widest as the whole line does.
        return stretches >= 2 || (stretches == 1 && DirectionOfParagraph(paragraph) == PANGO_DIRECTION_LTR &&
                                  OneLine(std::string_view(_rich.plain).substr(paragraph, end - paragraph)));
    }

    /// Whether the run past the side whose first tabs end at `first` is the later run that a centred line's middle lies
    /// before (see `RunPastTheMiddle`), once sought.
    bool LaterRun(std::size_t first) const {
        return _runPastTheMiddle && *_runPastTheMiddle && (*_runPastTheMiddle)->first == first;
    }

    /// Whether a line of that direction cut past the first tabs of its run leaves what follows the cut at its far end,
    /// which the box does not show (see `Block::restAtTheFarEnd`).
    bool RestAtTheFarEnd(PangoDirection direction) const {
        return direction == PANGO_DIRECTION_RTL && _style.align == TextAlign::Right && !_style.ellipsis;
    }

    /// Whether the line of the run past the side `run`, in the paragraph right to left that begins at `paragraph`, set
    /// from the right without "…", follows a line separator in it, where its two ends keep between them as many tabs
    /// as the lines of words before it are wide (see `WithFewTabsInARun`): those lines line up on the widest by its
    /// far end (see `AlignmentFrom`), which its run's last tabs carry past the side, and the letters after the run set
    /// its height, so it is not cut past its first tabs. What is left of its run is few tabs already.
    bool LinesUpOnItsFarEnd(std::size_t paragraph, std::pair<std::size_t, std::size_t> run) const {
        if (!_farEndKept || !RestAtTheFarEnd(PANGO_DIRECTION_RTL) || Wraps()) return false;
        const std::size_t separator = std::string_view(_rich.plain).substr(0, run.first).rfind(kLineSeparator);
        return separator != std::string_view::npos && separator >= paragraph;
    }

    /// Of the paragraph that begins at `paragraph` and ends at `end`: the byte past the first tabs of its run past the
    /// side `run`, where its line may be cut there (see `CutPastTheSide`).
    std::optional<std::size_t> CutPastTheRun(std::size_t paragraph, std::size_t end, std::size_t length,
                                             bool neutralLeftToRight, std::pair<std::size_t, std::size_t> run) const {
        const std::string_view text = _rich.plain;
        const PangoDirection direction = DirectionOfParagraph(paragraph);
        const bool rightToLeft = direction == PANGO_DIRECTION_RTL;
        if (_style.align == (rightToLeft ? TextAlign::Left : TextAlign::Right) && !_style.ellipsis) return std::nullopt;
        if (rightToLeft && LinesUpOnItsFarEnd(paragraph, run)) return std::nullopt;
        // A line of no strong letter, such as tabs and marks, shows its beginning as a line left to right does: what
        // the cut leaves out sets no direction either.
        const bool neutral =
            direction == PANGO_DIRECTION_NEUTRAL && neutralLeftToRight && _style.ellipsis && run.first == run.second;
        if ((!rightToLeft && direction != PANGO_DIRECTION_LTR && !neutral) ||
            (rightToLeft && DirectionOf(paragraph, run.first) != PANGO_DIRECTION_RTL) ||
            (PastALineBreak(run.first) < end &&
             (Wraps() || !_style.ellipsis ||
              !(PlainPastTheCut(run, end, length) || FontsHeldBeforeTheCut(paragraph, run))) &&
             !LineAfterTheCut(paragraph, run.first, end, length)) ||
            HasExplicitDirectionMarks(text.substr(paragraph, run.first - paragraph)))
            return std::nullopt;
        // In a line that is not centred, or cut off with "…", letters of the other direction before the run lie at the
        // levels that they take in the whole line where nothing there waits for a letter after it: no neutral past the
        // last letter of a direction or number but white space, which the run's tabs set at the line's own level, and
        // no bracket, which may pair with one after it. A line right to left must then be the text's only one, and a
        // line of no strong letter may hold none, such as an Arabic digit.
        // So do they in a centred line cut past a later run, whose pieces past the cut set as alone.
        const bool othersMayStand = !neutral &&
                                    (_style.ellipsis || _style.align != TextAlign::Center || LaterRun(run.first)) &&
                                    (!rightToLeft || (paragraph == 0 && end >= _rich.plain.size()));
        bool other = false;
        bool waits = false;
        bool bracket = false;
        for (std::size_t at = paragraph; at < run.first;) {
            const auto byte = static_cast<unsigned char>(text[at]);
            PangoBidiType type = PANGO_BIDI_TYPE_ON;
            gunichar letter = byte;
            if (byte < 0x80) {
                type = g_ascii_isalpha(static_cast<char>(byte))   ? PANGO_BIDI_TYPE_L
                       : g_ascii_isdigit(static_cast<char>(byte)) ? PANGO_BIDI_TYPE_EN
                       : byte == ' '                              ? PANGO_BIDI_TYPE_WS
                       : byte == '\t'                             ? PANGO_BIDI_TYPE_S
                                                                  : PANGO_BIDI_TYPE_ON;
            } else {
                letter = g_utf8_get_char_validated(text.data() + at, Signed(run.first - at));
                if (letter >= 0x110000) return std::nullopt;
                type = BidiTypeOf(letter);
            }
            switch (type) {
                case PANGO_BIDI_TYPE_L:
                    if (rightToLeft && !othersMayStand) return std::nullopt;
                    other = other || rightToLeft;
                    waits = false;
                    break;
                case PANGO_BIDI_TYPE_R:
                case PANGO_BIDI_TYPE_AL:
                case PANGO_BIDI_TYPE_AN:
                    if (!rightToLeft && !othersMayStand) return std::nullopt;
                    other = other || !rightToLeft;
                    waits = false;
                    break;
                case PANGO_BIDI_TYPE_EN:
                    waits = false;
                    break;
                case PANGO_BIDI_TYPE_WS:
                case PANGO_BIDI_TYPE_S:
                case PANGO_BIDI_TYPE_NSM:
                    break;
                default:
                    waits = true;
                    break;
            }
            gunichar mirrored = 0;
            bracket = bracket || IsPairedPunctuation(letter) || g_unichar_get_mirror_char(letter, &mirrored);
            at += byte < 0x80 ? 1 : static_cast<std::size_t>(g_utf8_skip[byte]);
        }
        if (other && (waits || bracket)) return std::nullopt;
        return run.first;
    }

    /// Whether the text is one line of one paragraph that reads one way, in spans that set its letters as the style
    /// does: left to right, or right to left of nothing but such letters, their marks, spaces, tabs and word joiners,
    /// where the shaper sets no digit, sign or letter of the other direction at a level of its own beside a tab, with
    /// a letter in each piece after a tab (see `OnlyRightToLeft`).
    bool OneLineOneWayInTheStylesFont() const {
        return OneLineInTheStylesFont() &&
               (DirectionOfParagraph(0) == PANGO_DIRECTION_LTR ||
                (DirectionOfParagraph(0) == PANGO_DIRECTION_RTL && OnlyRightToLeft(_rich.plain)));
    }

    /// Whether the text is one line of one paragraph, in spans that set its letters as the style does.
    bool OneLineInTheStylesFont() const {
        const std::string_view text = _rich.plain;
        return std::ranges::none_of(_rich.spans,
                                    [](const RichText::Span& span) {
                                        return span.size || span.bold || span.italic || !span.sprite.empty();
                                    }) &&
               text.find_first_of("\n\r\v\f") == std::string_view::npos && !Contains(text, "\u0085") &&
               !Contains(text, "\u2028") && !Contains(text, "\u2029");
    }

    /// Whether the text is one line of one paragraph right to left in the style's font, with no mark that sets a
    /// direction, whose pieces after the tabs past `cut` hold only letters right to left, their marks and spaces (see
    /// `OnlyRightToLeft`) and set as they do alone (see `PiecesPastSetAsAlone`): the tabs set each piece at the
    /// paragraph's level, and what stands before the cut lies at the levels that it takes in the whole line where
    /// `CutPastTheRun` cuts it, so that the line is measured as one of right-to-left letters alone is, though it holds
    /// digits, stops or letters left to right before the cut.
    bool RightToLeftBesideOthers(std::size_t cut) const {
        const std::string_view text = _rich.plain;
        return DirectionOfParagraph(0) == PANGO_DIRECTION_RTL && OneLineInTheStylesFont() &&
               !HasExplicitDirectionMarks(text) && OnlyRightToLeft(text.substr(std::min(cut, text.size()))) &&
               PiecesPastSetAsAlone(text, cut, true);
    }

    /// A line read in its pieces between tabs: whether each piece after a tab that holds more than joiners holds a
    /// letter.
    struct LetteredPieces {
        bool pastATab = false;
        bool held = false;
        bool lettered = false;

        /// At a tab: whether the piece before it is sound.
        bool Tab() {
            const bool sound = End();
            pastATab = true;
            held = lettered = false;
            return sound;
        }
        bool End() const { return !pastATab || !held || lettered; }
    };

    /// Whether the text holds nothing but letters right to left, their marks, spaces, tabs and word joiners, and each
    /// piece of it after a tab that holds more than joiners holds such a letter: the line sets a piece of spaces or
    /// marks after letters otherwise than alone, where the pieces are measured. The line's beginning is shaped.
    static bool OnlyRightToLeft(std::string_view text) {
        LetteredPieces pieces;
        for (const char* letter = text.data(); letter < text.data() + text.size(); letter = g_utf8_next_char(letter)) {
            if (*letter == '\t') {
                if (!pieces.Tab()) return false;
                continue;
            }
            if (*letter == ' ') {
                pieces.held = true;
                continue;
            }
            if ((*letter & 0x80) == 0) return false;
            if (std::string_view(letter, kWordJoiner.size()) == kWordJoiner) continue;
            switch (BidiTypeOf(g_utf8_get_char(letter))) {
                case PANGO_BIDI_TYPE_R:
                case PANGO_BIDI_TYPE_AL:
                    pieces.lettered = true;
                    break;
                case PANGO_BIDI_TYPE_NSM:
                    break;
                default:
                    return false;
            }
            pieces.held = true;
        }
        return pieces.End();
    }

    /// Of a text of one line of one direction that does not wrap, centred without "…", whose middle lies past the first
    /// tabs of its first run past the side (see `WidthOfTheLineCut`): the first later such run whose first tabs carry
    /// the line past what the box shows about that middle, and two stops more, at the least size, where the line up to
    /// them holds at most `kRunsHeld` bytes. Every tab advances the line to the next stop, so the stop that each such
    /// run's first tabs end at is found from each distinct piece between the tabs before it set alone once with a tab
    /// after it, and the line's width from the letters after its last tab too. None where the first run shows that
    /// middle already, or where the pieces set otherwise than the stops tell or are too many to set; the pieces set
    /// are counted as shaped, once.
    std::optional<std::pair<std::size_t, std::size_t>> RunPastTheMiddle(std::size_t paragraph, std::size_t end,
                                                                        std::size_t length) const {
        if (_runPastTheMiddle) return *_runPastTheMiddle;
        _runPastTheMiddle.emplace();
        const std::string_view text = _rich.plain;
        if (paragraph != 0 || end != text.size() || length < end || _style.wrap || _style.ellipsis ||
            _style.align != TextAlign::Center || _out._box.x <= 0 || _style.embolden > 0 || !_linesLeftOut.empty() ||
            !_leftOut.empty() || _pastTheSide.size() < 2)
            return std::nullopt;
        // A line right to left that holds digits, stops or letters left to right is cut only where the pieces past the
        // cut set as alone.
        const bool oneWay = OneLineOneWayInTheStylesFont();
        if (!oneWay && !RightToLeftBesideOthers(_pastTheSide.back().first)) return std::nullopt;
        const float least = _style.minSize > 0 ? std::min(_style.minSize, _style.size) : _style.size;
        PangoLayout* layout = pango_layout_new(_shaper.context);
        pango_layout_set_auto_dir(layout, FALSE);
        PangoFontDescription* font = FontOf(_shaper, _style, least);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        std::size_t measured = 0;
        // Of each piece set, the tab after its first, how far it reaches above its baseline and below, and whether it
        // holds letters past ASCII: the letters before such a piece on the line may choose the fonts of the spaces,
        // digits and stops among them, which set it otherwise than alone.
        std::size_t after = 0;
        std::vector<std::tuple<std::size_t, int, int, bool>> heights;
        const auto widthOf = [&](std::string_view piece) {
            pango_layout_set_text(layout, piece.data(), static_cast<int>(piece.size()));
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            measured += piece.size();
            const int above = pango_layout_get_baseline(layout) - logical.y;
            heights.emplace_back(after, above, logical.height - above,
                                 std::ranges::any_of(piece, [](char byte) { return (byte & 0x80) != 0; }));
            return std::int64_t{logical.width};
        };
        const std::int64_t stop = widthOf("\t\t") / 2;
        bool sound = stop > 0;
        // The stop that the first tabs of each run past the side end at.
        std::vector<std::int64_t> cuts;
        auto next = _pastTheSide.begin();
        std::map<std::string, std::int64_t, std::less<>> stopsOf;
        const auto [begin, at] = StopsPastTheTabs(text, 0, 0, stop, sound, measured, stopsOf, widthOf,
                                                  [&](std::size_t tab, std::int64_t reached) {
                                                      for (; next != _pastTheSide.end() && next->first <= tab; ++next)
                                                          cuts.push_back(reached);
                                                      after = tab;
                                                  });
        after = text.size();
        const std::string_view last = text.substr(begin);
        if (measured + last.size() > kBlockBytes || cuts.size() != _pastTheSide.size()) sound = false;
        const std::int64_t width = at * stop + (sound && !OnlyJoiners(last) ? widthOf(last) : 0);
        g_object_unref(layout);
        _out._shapedBytes += measured;
        if (!sound || width + width / 64 > kWidthMeasured) return std::nullopt;
        // The first tabs of a run past the side end past the stop that they take the line to.
        const auto shows = [&](std::int64_t cut) {
            return (cut - 1) * stop >= width / 2 + ToPango(_out._box.x) / 2 + 2 * stop;
        };
        if (shows(cuts.front())) return std::nullopt;
        // Of a line whose letters are all of one script, and all that is past ASCII of it, a piece past ASCII sets as
        // it does alone: the spaces, digits and stops before its letters take that script on the line as alone.
        std::optional<bool> oneScript;
        const auto ofOneScript = [&] {
            if (!oneScript) oneScript = OfOneScript(text);
            return *oneScript;
        };
        for (std::size_t run = 1; run < cuts.size(); ++run) {
            if (_pastTheSide[run].first > kRunsHeld) break;
            if (!shows(cuts[run])) continue;
            // The line cut there takes the height of what it holds: nothing past the cut may set it taller, nor be set
            // otherwise on the line than alone; or else a later run's first tabs may hold that too.
            const std::size_t cut = _pastTheSide[run].first;
            int above = 0;
            int below = 0;
            for (const auto& [tab, up, down, beyondAscii] : heights) {
                if (tab >= cut) continue;
                above = std::max(above, up);
                below = std::max(below, down);
            }
            // Beside Han, kana or Hangul the line sets the spaces and stops past them in those letters' font, whose
            // width the pieces alone do not take; but for the piece just before the run, where each piece past the cut
            // sets as alone.
            const std::size_t piece = PieceBeforeTheRun(text, cut);
            bool eastAsian = false;
            bool eastAsianBefore = false;
            for (const char* letter = text.data(); letter < text.data() + cut && !eastAsianBefore;
                 letter = g_utf8_next_char(letter)) {
                if ((*letter & 0x80) == 0) continue;
                switch (g_unichar_get_script(g_utf8_get_char(letter))) {
                    case G_UNICODE_SCRIPT_HAN:
                    case G_UNICODE_SCRIPT_HIRAGANA:
                    case G_UNICODE_SCRIPT_KATAKANA:
                    case G_UNICODE_SCRIPT_HANGUL:
                    case G_UNICODE_SCRIPT_BOPOMOFO:
                        eastAsian = true;
                        eastAsianBefore = letter < text.data() + piece;
                        break;
                    default:
                        break;
                }
            }
            if (eastAsianBefore) break;
            // Or else each piece past the cut must set as alone, whatever stands before it; read where it is asked.
            std::optional<bool> aloneRead;
            const auto alone = [&] {
                if (!aloneRead)
                    aloneRead = PiecesPastSetAsAlone(text, cut, DirectionOfParagraph(0) == PANGO_DIRECTION_RTL);
                return *aloneRead;
            };
            if (eastAsian && !alone()) break;
            // A line right to left that holds digits, stops or letters left to right is measured only where nothing
            // but letters right to left, their marks and spaces follow the cut (see `RightToLeftBesideOthers`).
            if (!oneWay && (!alone() || !OnlyRightToLeft(text.substr(cut)))) continue;
            if (std::ranges::none_of(heights, [&](const auto& piece) {
                    return std::get<0>(piece) >= cut && (std::get<1>(piece) > above || std::get<2>(piece) > below ||
                                                         (std::get<3>(piece) && !ofOneScript() && !alone()));
                })) {
                _runPastTheMiddle = _pastTheSide[run];
                break;
            }
        }
        return *_runPastTheMiddle;
    }

    /// Whether each piece of the line after a tab that begins at `cut` or past it sets on the line as it does alone,
    /// in fonts that the line holds before the cut: its letters read the line's way, `rightToLeft` or not, each of a
    /// script that stands before the cut; it holds no bracket or quote, which may take the script of one that it pairs
    /// with; and the spaces, digits and stops before its first letter, where any stand, take on the line the script of
    /// the last letter before them, through the tabs, and alone that of the letter after them, or none where the piece
    /// holds no letter: the same script, or Latin and none, in which they choose the same font. What the piece holds
    /// past its first letter takes its scripts on the line as alone.
    static bool PiecesPastSetAsAlone(std::string_view text, std::size_t cut, bool rightToLeft) {
        std::vector<GUnicodeScript> held;
        std::optional<GUnicodeScript> before;
        std::optional<GUnicodeScript> own;
        bool leading = false;
        bool past = false;
        // Of a piece past the cut, whether those before its first letter set as alone; before the line's first letter
        // they take on the line the script of the letter after them too.
        const auto sound = [&] {
            return !past || !leading || (before ? *before == own.value_or(G_UNICODE_SCRIPT_LATIN) : own.has_value());
        };
        std::optional<GUnicodeScript> last;
        for (const char* letter = text.data(); letter < text.data() + text.size(); letter = g_utf8_next_char(letter)) {
            const auto at = static_cast<std::size_t>(letter - text.data());
            if (*letter == '\t') {
                if (!sound()) return false;
                before = last;
                own.reset();
                leading = false;
                past = at + 1 >= cut;
                continue;
            }
            if (text.substr(at).starts_with(kWordJoiner)) continue;
            const gunichar character = g_utf8_get_char(letter);
            gunichar mirrored = 0;
            if (past && (IsPairedPunctuation(character) || g_unichar_get_mirror_char(character, &mirrored)))
                return false;
            const GUnicodeScript script = g_unichar_get_script(character);
            switch (script) {
                case G_UNICODE_SCRIPT_COMMON:
                case G_UNICODE_SCRIPT_INHERITED:
                case G_UNICODE_SCRIPT_UNKNOWN:
                    if (!own) leading = true;
                    break;
                default: {
                    if (past) {
                        const PangoBidiType type = BidiTypeOf(character);
                        const bool way = rightToLeft ? type == PANGO_BIDI_TYPE_R || type == PANGO_BIDI_TYPE_AL
                                                     : type == PANGO_BIDI_TYPE_L;
                        if (!way || std::ranges::find(held, script) == held.end()) return false;
                    } else if (std::ranges::find(held, script) == held.end()) {
                        held.push_back(script);
                    }
                    if (!own) own = script;
                    last = script;
                    break;
                }
            }
        }
        return sound();
    }

    /// Of a line whose run of tabs ends its first tabs at `cut`: where the piece before the run begins, past the tab
    /// before it or at the line's start.
    static std::size_t PieceBeforeTheRun(std::string_view text, std::size_t cut) {
        if (cut == 0) return 0;
        const std::size_t end = text.find_last_not_of('\t', cut - 1);
        if (end == std::string_view::npos) return 0;
        const std::size_t tab = text.rfind('\t', end);
        return tab == std::string_view::npos ? 0 : tab + 1;
    }

    /// Whether the letters of the text are all of one script, none of them Han, kana or Hangul, all that it holds
    /// past ASCII but the word joiners that runs of tabs are written with are letters or marks of that script, and each
    /// piece of it after a tab that holds more than joiners holds a letter: ASCII letters are Latin, its other bytes of
    /// no script, and a piece of nothing but those takes on the line the script of the letters before it, alone none.
    static bool OfOneScript(std::string_view text) {
        std::optional<GUnicodeScript> only;
        LetteredPieces pieces;
        const auto take = [&](GUnicodeScript script) {
            if (!only) only = script;
            pieces.lettered = true;
            return *only == script;
        };
        for (const char* letter = text.data(); letter < text.data() + text.size(); letter = g_utf8_next_char(letter)) {
            if (*letter == '\t') {
                if (!pieces.Tab()) return false;
                continue;
            }
            if ((*letter & 0x80) == 0) {
                pieces.held = true;
                if (g_ascii_isalpha(*letter) && !take(G_UNICODE_SCRIPT_LATIN)) return false;
                continue;
            }
            if (std::string_view(letter, kWordJoiner.size()) == kWordJoiner) continue;
            pieces.held = true;
            const gunichar character = g_utf8_get_char(letter);
            const GUnicodeScript script = g_unichar_get_script(character);
            switch (script) {
                case G_UNICODE_SCRIPT_COMMON:
                case G_UNICODE_SCRIPT_INHERITED:
                case G_UNICODE_SCRIPT_UNKNOWN:
                case G_UNICODE_SCRIPT_HAN:
                case G_UNICODE_SCRIPT_HIRAGANA:
                case G_UNICODE_SCRIPT_KATAKANA:
                case G_UNICODE_SCRIPT_HANGUL:
                case G_UNICODE_SCRIPT_BOPOMOFO:
                    return false;
                default:
                    if (!take(script)) return false;
                    break;
            }
        }
        return pieces.End();
    }

    /// Whether a line of the paragraph from `paragraph` to `end` is written about its middle, which the box shows (see
    /// `CentredLinesAboutTheirMiddles`).
    bool WrittenAboutItsMiddle(std::size_t paragraph, std::size_t end) const {
        return std::ranges::any_of(_linesLeftOut, [&](const auto& line) {
            return line.first >= paragraph && line.first < std::max(end, paragraph + 1);
        });
    }

    /// Of a text of one line of one direction that does not wrap, centred without "…" and cut past the first tabs of
    /// its run (see `CutPastTheSide`), in the shaper's units: the width of the whole line, which it is centred on.
    /// Every tab advances the line to the next stop, so the width is found from the stop that the cut ends at, each
    /// distinct piece between the tabs past it set alone once with a tab after it, and the letters after its last tab.
    /// None where the pieces would set the line taller, set otherwise than the stops tell or are too many to set, where
    /// the box would show more of the line than the cut holds, or where the line may be too wide to measure; the pieces
    /// set are counted as shaped.
    std::optional<std::int64_t> WidthOfTheLineCut() {
        if (_blocks.size() != 1 || _style.wrap || _style.ellipsis || _style.align != TextAlign::Center ||
            _out._box.x <= 0 || _style.embolden > 0 || _pieces || _hidden || !_linesLeftOut.empty() ||
            !_leftOut.empty())
            return std::nullopt;
        const Block& block = _blocks.front();
        const std::string_view text = _rich.plain;
        if (block.begin != 0 || block.end >= block.stands || block.stands != text.size() || block.runLeftOut ||
            !block.lineLeftOut.empty() || !block.gaps.empty() || block.lead > 0 ||
            (!OneLineOneWayInTheStylesFont() && !RightToLeftBesideOthers(block.end)))
            return std::nullopt;
        const PangoRectangle cut = LogicalExtents(block);
        const int ascent = pango_layout_get_baseline(block.layout) - cut.y;
        const std::int64_t stop = StopOf(block.layout);
        if (cut.x != 0 || stop <= 0 || cut.width % stop != 0) return std::nullopt;
        // Each tab past the cut carries the line a stop at least.
        const auto tabs = static_cast<std::int64_t>(std::ranges::count(text.substr(block.end), '\t'));
        if (cut.width - stop < (cut.width + tabs * stop) / 2 + ToPango(_out._box.x) / 2 + 2 * stop) return std::nullopt;
        std::map<std::string, std::int64_t, std::less<>> stopsOf;
        std::size_t measured = 0;
        const std::optional<std::int64_t> width = WidthPastTheCut(block, cut, ascent, stop, stopsOf, measured);
        _out._shapedBytes += measured;
        // What the box shows of the whole line about its middle, and two stops past its side for the marks that reach
        // out of it, lies before the cut's last tab, whose end stands for the rest of the line.
        if (!width || cut.width - stop < *width / 2 + ToPango(_out._box.x) / 2 + 2 * stop) return std::nullopt;
        return width;
    }

    /// Of a text whose lines, set without "…" from the side they begin at (left to right from the left, right to left
    /// from the right), do not wrap: the width of the widest of its lines cut past the first tabs of their runs (see
    /// `CutPastTheSide`), as the whole lines, in the shaper's units (see `WidthPastTheCut`); the pieces between their
    /// tabs are set once for all of them, within a block's bytes, and are counted as shaped. None where the text has no
    /// such line, or one whose whole width is not so found.
    std::optional<std::int64_t> WidestOfTheLinesCut() {
        if (_style.wrap || _style.ellipsis || _style.align == TextAlign::Center || _out._box.x <= 0 ||
            _style.embolden > 0 || _pieces || _hidden || !_linesLeftOut.empty() ||
            std::ranges::any_of(_rich.spans, [](const RichText::Span& span) {
                return span.size || span.bold || span.italic || !span.sprite.empty();
            }))
            return std::nullopt;
        const std::string_view text = _rich.plain;
        std::map<std::string, std::int64_t, std::less<>> stopsOf;
        std::size_t measured = 0;
        std::optional<std::int64_t> widest;
        bool sound = true;
        _cutShort.assign(_blocks.size(), 0);
        _widestWhole = 0;
        // A line that takes the height of the words past its cut is not measured beside a block laid out whole with
        // tabs written as joiners, whose whole width is not found.
        if (std::ranges::any_of(_blocks, [](const Block& block) { return block.heightHeld.has_value(); }) &&
            ABlockLaidOutWholeHoldsJoiners())
            sound = false;
        for (const Block& block : _blocks) {
            if (!sound) break;
            // A line that holds words past its cut, its run's middle left out, is not measured so; one that takes
            // their height alone is, from its cut.
            if (block.runLeftOut || !block.lineLeftOut.empty() || !block.gaps.empty()) {
                sound = false;
                break;
            }
            if (block.end >= block.stands) continue;
            const std::string_view past = text.substr(CutOf(block), block.stands - CutOf(block));
            if (past.find_first_of("\n\r\v\f") != std::string_view::npos || Contains(past, "\u0085") ||
                Contains(past, "\u2028") || Contains(past, "\u2029")) {
                sound = false;
                break;
            }
            // The cut line is the block's last.
            PangoLayoutIter* iterator = pango_layout_get_iter(LaidOut(block));
            PangoRectangle cut{};
            int baseline = 0;
            PangoDirection direction = PANGO_DIRECTION_NEUTRAL;
            do {
                const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
                if (block.IsAfterTheEnd(line)) break;
                pango_layout_iter_get_line_extents(iterator, nullptr, &cut);
                baseline = pango_layout_iter_get_baseline(iterator);
                direction = static_cast<PangoDirection>(line->resolved_dir);
            } while (pango_layout_iter_next_line(iterator));
            pango_layout_iter_free(iterator);
            const std::int64_t stop = StopOf(block.layout);
            const std::optional<std::int64_t> width =
                direction != (_style.align == TextAlign::Left ? PANGO_DIRECTION_LTR : PANGO_DIRECTION_RTL) ||
                        (direction == PANGO_DIRECTION_LTR && cut.x != 0) || stop <= 0 || cut.width % stop != 0
                    ? std::nullopt
                    : WidthPastTheCut(block, cut, baseline - cut.y, stop, stopsOf, measured);
            if (!width) {
                sound = false;
                break;
            }
            widest = std::max(widest.value_or(0), *width);
            // Where the line stands, each tab written as a joiner past the cut, or left out with it, takes its stop;
            // but for a line so too wide to measure, which stands as its tabs and pieces set it.
            std::int64_t whole = *width + static_cast<std::int64_t>(TabsWrittenPast(block)) * stop;
            if (whole + whole / 64 > kWidthMeasured) whole = *width;
            _widestWhole = std::max(_widestWhole, whole);
            _cutShort[static_cast<std::size_t>(&block - _blocks.data())] = whole - cut.width;
        }
        _out._shapedBytes += measured;
        if (!sound) _cutShort.clear();
        return sound ? widest : std::nullopt;
    }

    /// Whether a block that is not cut past its run holds tabs written as word joiners (see `WithFewTabsInARun`).
    bool ABlockLaidOutWholeHoldsJoiners() const {
        const std::string_view text = _rich.plain;
        return std::ranges::any_of(_blocks, [&](const Block& block) {
            return block.end >= block.stands &&
                   Contains(text.substr(block.begin, block.end - block.begin), kWordJoiner);
        });
    }

    /// Of a block whose line is cut past the first tabs of its run: how many of the tabs past the cut are written as
    /// word joiners, three to each (see `WithFewTabsInARun`), or left out of the shaper's copy with them.
    std::size_t TabsWrittenPast(const Block& block) const {
        const std::size_t cut = CutOf(block);
        const std::string_view past = std::string_view(_rich.plain).substr(cut, block.stands - cut);
        std::size_t tabs = 0;
        for (std::size_t at = past.find(kWordJoiner); at != std::string_view::npos;
             at = past.find(kWordJoiner, at + kWordJoiner.size()))
            tabs += kWordJoiner.size();
        for (const LeftOut& out : _leftOut)
            if (out.at > cut && out.at <= block.stands) tabs += out.bytes;
        return tabs;
    }

    /// Of a block whose line is cut past the first tabs of its run: where it is cut, which is its end but for a line
    /// that ends with the joiner that stands for the height of the words past it (see `Block::heightHeld`).
    static std::size_t CutOf(const Block& block) {
        return block.heightHeld ? block.end - kWordJoiner.size() : block.end;
    }

    /// Of the block's last line, cut past the first tabs of its run, whose logical extents are `cut` with `ascent`
    /// above its baseline, on stops `stop` apart: the width of the whole line, from the stop that the cut ends at, each
    /// distinct piece between the tabs past it set alone once with a tab after it, and the letters after its last tab.
    /// None where the pieces would set the line taller, set otherwise than the stops tell or, with those already set
    /// in `stopsOf`, are more than a block's bytes, or where the line may be too wide to measure. The bytes set are
    /// added to `measured`.
    std::optional<std::int64_t> WidthPastTheCut(const Block& block, const PangoRectangle& cut, int ascent,
                                                std::int64_t stop,
                                                std::map<std::string, std::int64_t, std::less<>>& stopsOf,
                                                std::size_t& measured) {
        const std::string_view text = std::string_view(_rich.plain).substr(0, block.stands);
        PangoLayout* layout = pango_layout_new(_shaper.context);
        pango_layout_set_auto_dir(layout, FALSE);
        pango_layout_set_font_description(layout, pango_layout_get_font_description(block.layout));
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes,
                               pango_attr_line_height_new_absolute(ToPango(SizeOf(_rich.spans.front()) * kLineHeight)));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
        bool sound = true;
        // The piece's width, where it sets the line no taller.
        const auto widthOf = [&](const std::string& piece) {
            pango_layout_set_text(layout, piece.data(), static_cast<int>(piece.size()));
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            measured += piece.size();
            const int above = pango_layout_get_baseline(layout) - logical.y;
            if (above > ascent || logical.height - above > cut.height - ascent) sound = false;
            return std::int64_t{logical.width};
        };
        const auto [begin, at] = StopsPastTheTabs(text, block.end, cut.width / stop, stop, sound, measured, stopsOf,
                                                  widthOf, [](std::size_t, std::int64_t) {});
        const std::string_view last = text.substr(begin);
        // The letters after the last tab are set only where they keep within what the pieces may cost, and where the
        // tabs alone leave the line within what the shaper measures: a long rest of words is not paid for to no end.
        if (measured + last.size() > kBlockBytes || at * stop + at * stop / 64 > kWidthMeasured) sound = false;
        const std::int64_t width = at * stop + (sound && !OnlyJoiners(last) ? widthOf(std::string(last)) : 0);
        g_object_unref(layout);
        if (!sound || width + width / 64 > kWidthMeasured) return std::nullopt;
        return width;
    }

    /// Of the paragraph that begins at `paragraph` and ends at `end`, within the first `length` bytes: its first run
    /// of tabs past the side of the box, from the byte past its first tabs to its end. Or, of a line that does not
    /// wrap, cut off with "…", whose shorter runs of tabs cost the shaper much (see `HasALineOfCostlyTabs`), the byte
    /// past as many of its tabs as carry it past the side (see `TabsCarryingPastTheSide`), as an empty run: the
    /// shaper sums the line before each tab of a line that it cuts off, so that it costs the square of the line's
    /// length, though what those tabs carry past the side never shows. They are counted only past the paragraph's
    /// first letter with a script of its own, whose script the tabs before it take, and a tab ends them, after which a
    /// cluster and a caret's step always begin.
    std::optional<std::pair<std::size_t, std::size_t>> RunPastTheSide(std::size_t paragraph, std::size_t end,
                                                                      std::size_t length) const {
        const std::size_t limit = std::min(end, length);
        const auto run = std::ranges::lower_bound(_pastTheSide, std::pair(paragraph, std::size_t{0}));
        if (run != _pastTheSide.end() && run->first < limit) return *run;
        if (!_style.ellipsis || Wraps() || !LongTabRuns()) return std::nullopt;
        if (!_tabsCarryingPastTheSide) {
            double stop = 0;
            _tabsCarryingPastTheSide = TabsCarryingPastTheSide(_shaper, _style, _rich, _out._box, stop);
        }
        const std::size_t carrying = *_tabsCarryingPastTheSide;
        const std::string_view text = std::string_view(_rich.plain).substr(paragraph, end - paragraph);
        if (carrying == 0) return std::nullopt;
        const std::size_t letter = PastALetterOfAScript(paragraph, end).value_or(paragraph);
        std::size_t steps = 0;
        std::size_t tabs = 0;
        std::size_t cut = std::string::npos;
        for (std::size_t at = text.find('\t'); at != std::string_view::npos; at = text.find('\t', at + 1)) {
            steps += at;
            if (paragraph + at >= letter && ++tabs == carrying) cut = paragraph + at + 1;
        }
        if (cut >= limit || steps <= kTabStepsALineBears * text.size()) return std::nullopt;
        return std::pair(cut, cut);
    }

    /// Of a line cut off with "…" through its line breaks, past the first tabs of the run from `run.first` to
    /// `run.second`: whether what the cut leaves out, to the paragraph's `end` within the first `length` bytes, is
    /// plain (see `PlainUpTo`) but for its line breaks, and in one font (see `InOneFont`), so that it raises the line
    /// no more than the run does. A word of another script there, such as `古い`, takes a font of its own, whose height
    /// the whole line takes though it shows none of it.
    bool PlainPastTheCut(std::pair<std::size_t, std::size_t> run, std::size_t end, std::size_t length) const {
        const std::string_view text = _rich.plain;
        const std::size_t limit = std::min(end, length);
        for (std::size_t at = run.second; at < limit;) {
            at += PlainUpTo(text.substr(at), limit - at);
            if (at >= limit) break;
            const std::string_view rest = text.substr(at);
            if (!rest.starts_with('\v') && !rest.starts_with('\f') && !rest.starts_with("\u0085") &&
                !rest.starts_with("\u2028"))
                return false;
            at = PastALineBreak(at);
        }
        return InOneFont(run.first, limit);
    }

    /// Of a line cut off with "…" through its line breaks, past the first tabs of the run from `run.first` to
    /// `run.second` in the paragraph that begins at `paragraph`: whether what the cut leaves out, to the paragraph's
    /// end, takes only fonts that the cut line takes before the run, so that it raises the line no more than they do,
    /// though it is not plain (see `PlainPastTheCut`), as a Hebrew word after lines of Hebrew words does. Each of its
    /// letters is plain, a line break, or a letter with a script of its own that the shaper takes from a font that it
    /// takes a letter before the run from, the paragraph being in one font (see `FontsOfLetters`). Letters of no script
    /// of their own, such as marks, punctuation or emoji, take their script, and so their font, from their neighbours:
    /// they are not judged. The paragraph is the text's only one, and is read whole, however little of it a beginning
    /// tried holds, so that each beginning is cut as the whole text is; the lines of a text of several paragraphs are
    /// set otherwise where one of them is too wide to measure.
    bool FontsHeldBeforeTheCut(std::size_t paragraph, std::pair<std::size_t, std::size_t> run) const {
        if (paragraph > 0) return false;
        FontsOfLetters fonts(_shaper, _style, _rich.SpanAt(paragraph));
        std::set<PangoFont*> before;
        for (std::size_t at = paragraph; at < run.first;) {
            const gunichar letter = OwnScriptLetterAt(at, run.first);
            at += LetterSize(at);
            if (letter == 0) continue;
            if (PangoFont* font = fonts.Of(letter)) before.insert(font);
        }
        if (before.empty()) return false;
        const std::optional<std::set<gunichar>>& past = LettersPastTheCut(run.second);
        return past && std::ranges::all_of(*past, [&](gunichar letter) { return before.contains(fonts.Of(letter)); });
    }

    /// Of the text's only paragraph, from that byte past a cut line to its end, which `FontsHeldBeforeTheCut` judges:
    /// each letter with a script of its own that it holds, once, where all else in it is plain or a line break, it is
    /// not empty and it is in one font; none otherwise. It is read once from each byte that a cut is tried past, so
    /// that a layout reads the paragraph about once for each beginning, not once for each try.
    const std::optional<std::set<gunichar>>& LettersPastTheCut(std::size_t from) const {
        const auto [read, made] = _lettersPastTheCut.try_emplace(from);
        if (!made) return read->second;
        const std::string_view text = _rich.plain;
        std::set<gunichar> letters;
        std::size_t at = from;
        while (at < text.size()) {
            at += PlainUpTo(text.substr(at), text.size() - at);
            if (at >= text.size()) break;
            const std::string_view rest = text.substr(at);
            if (rest.starts_with('\n') || rest.starts_with('\r') || rest.starts_with("\u2029")) return read->second;
            if (rest.starts_with('\v') || rest.starts_with('\f') || rest.starts_with("\u0085") ||
                rest.starts_with("\u2028")) {
                at = PastALineBreak(at);
                continue;
            }
            const gunichar letter = OwnScriptLetterAt(at, text.size());
            if (letter == 0) return read->second;
            at += LetterSize(at);
            letters.insert(letter);
        }
        if (at > from && InOneFont(0, text.size())) read->second = std::move(letters);
        return read->second;
    }

    /// The letter there, before `end`, where it is valid, not ASCII, and has a script of its own; else 0.
    gunichar OwnScriptLetterAt(std::size_t at, std::size_t end) const {
        if (static_cast<unsigned char>(_rich.plain[at]) < 0x80) return 0;
        const gunichar letter = g_utf8_get_char_validated(_rich.plain.data() + at, Signed(end - at));
        if (letter >= 0x110000) return 0;
        switch (g_unichar_get_script(letter)) {
            case G_UNICODE_SCRIPT_COMMON:
            case G_UNICODE_SCRIPT_INHERITED:
            case G_UNICODE_SCRIPT_UNKNOWN:
                return 0;
            default:
                return letter;
        }
    }

    /// Whether the spans that hold the text between those bytes set it all in one font, as one span would: they may
    /// differ in colour, underline or link, which raise no line.
    bool InOneFont(std::size_t begin, std::size_t end) const {
        const RichText::Span& first = _rich.SpanAt(begin);
        for (const RichText::Span* span = &first; span != &_rich.SpanAt(end - 1);) {
            ++span;
            if (span->begin < span->end && (!InTheSameFont(*span, first) || !span->sprite.empty())) return false;
        }
        return true;
    }

    /// Of a line cut past the first tabs of its run at `cut` (see `CutPastTheSide`), in the paragraph that begins at
    /// `paragraph` and ends at `end`: the end of the run but for its last few tabs and the end of what the cut line
    /// holds past it. Without "…", the line takes the height of each font that its letters take: the cut line holds
    /// all that follows the run, where that ends within the first `length` bytes and 256 past the run. Cut off with
    /// "…", where nothing before the run has a script of its own: the first letter after the run, within the first
    /// `length` bytes and 256 past it, that has one, not Latin, and is left to right or a mark, which sets no
    /// direction, or else the first mark of no script before it and the marks that follow that one. The shaper sets
    /// the tabs in the script of the letters after them where none stands before, and so in that script's font, whose
    /// height the line takes though the "…" hides that letter: the cut line holds it too, with what stands between.
    /// It leaves out the middle of the run: the letters on either side of what it leaves out are tabs, as in the
    /// whole line, as far as the shaper reads around each letter.
    std::optional<std::pair<std::size_t, std::size_t>> ScriptPastTheCut(std::size_t paragraph, std::size_t cut,
                                                                        std::size_t end, std::size_t length) const {
        // What stands between the run and that letter, or the paragraph's end, is shaped with the cut line, so it is
        // sought no farther: past it, the line keeps the height of the fonts of what the cut line holds.
        constexpr std::size_t kRead = 256;
        const auto run = std::ranges::lower_bound(_pastTheSide, std::pair(paragraph, std::size_t{0}));
        const std::size_t limit = std::min(end, length);
        if (run == _pastTheSide.end() || run->first != cut || run->second >= limit) return std::nullopt;
        // Without "…", the line is as tall as the tallest of the fonts that all its letters take, however far past
        // the box: where little follows the run, the cut line holds all of it.
        if (!_style.ellipsis &&
            (end > length || end - run->second > kRead || TakesNoFontOfItsOwn(paragraph, *run, end)))
            return std::nullopt;
        std::optional<std::size_t> past = _style.ellipsis ? std::nullopt : std::optional(end);
        // Cut among shorter runs, the line holds a letter with a script of its own before the cut.
        if (_style.ellipsis) {
            if (PastALetterOfAScript(paragraph, run->first)) return std::nullopt;
            const std::size_t read = CharacterStart(std::min(limit, run->second + kRead));
            past = PastALetterOfAScript(run->second, read);
            const std::optional<std::size_t> mark = PastAMarkOfNoScript(run->second, past.value_or(read));
            if (past && static_cast<unsigned char>(_rich.plain[*past - 1]) >= 0x80) {
                const gunichar character = g_utf8_get_char(_rich.plain.data() + CharacterStart(*past - 1));
                const PangoBidiType type = BidiTypeOf(character);
                if ((g_unichar_get_script(character) == G_UNICODE_SCRIPT_LATIN && character < kLatinOfOtherFonts) ||
                    (type != PANGO_BIDI_TYPE_L && type != PANGO_BIDI_TYPE_NSM))
                    past.reset();
            } else {
                past.reset();
            }
            // Where no such letter is held, a mark of no script before the first letter that has one, which the
            // text's font may lack, takes a font of its own, whose height the line takes too; so may the marks after
            // it.
            if (!past && mark) {
                past = *mark;
                while (*past < read && IsAMarkOfNoScript(*past)) *past += LetterSize(*past);
            }
        }
        if (!past) return std::nullopt;
        const std::optional<std::size_t> kept = RunsLastTabs(cut, run->second);
        if (!kept) return std::nullopt;
        return std::pair(*kept, *past);
    }

    /// Of a run of tabs cut past its first tabs at `cut` and ending at `end`: where its last few tabs begin, which a
    /// cut line holds with what follows the run, so that the letters on either side of what it leaves out are tabs, as
    /// in the whole line, as far as the shaper reads around each letter; none where the run is too short for that.
    std::optional<std::size_t> RunsLastTabs(std::size_t cut, std::size_t end) const {
        // The run's letters may be word joiners as well as tabs.
        std::size_t kept = end;
        for (int left = 0; left < kShapingContext && kept > cut; ++left) kept = CharacterStart(kept - 1);
        std::size_t shaped = cut;
        for (int left = 0; left < kShapingContext && shaped < kept; ++left) shaped += LetterSize(shaped);
        if (shaped >= kept) return std::nullopt;
        return kept;
    }

    /// Of a line without "…" cut past the first tabs of its run at `cut` (see `CutPastTheSide`), in the paragraph that
    /// begins at `paragraph` and ends at `end` within the first `length` bytes, where more follows the run than the
    /// cut line holds whole (see `ScriptPastTheCut`): the start of the run's last few tabs, the run's end, and the
    /// words past it that the cut line holds too, of each font that its letters take and the line before them lacks
    /// (see `TallerPastThePiece`), whose heights the whole line takes. They lie past the side of the box where the line
    /// is set from the left, left to right; of a line set otherwise, only where `heightAlone` asks for them, whose
    /// height it takes without holding them (see `HeightHeldFor`).
    std::optional<std::tuple<std::size_t, std::size_t, std::vector<std::pair<std::size_t, std::size_t>>>>
    WordsPastTheRun(std::size_t paragraph, std::size_t cut, std::size_t end, std::size_t length,
                    bool heightAlone = false) const {
        // Set otherwise than from the left, left to right, the words would move the line's letters in the box.
        if (_style.ellipsis || end > length) return std::nullopt;
        const bool fromTheLeft =
            _style.align == TextAlign::Left && DirectionOfParagraph(paragraph) == PANGO_DIRECTION_LTR;
        if (fromTheLeft == heightAlone) return std::nullopt;
        const auto run = std::ranges::lower_bound(_pastTheSide, std::pair(paragraph, std::size_t{0}));
        if (run == _pastTheSide.end() || run->first != cut || run->second >= end) return std::nullopt;
        const std::size_t runEnd = heightAlone ? TabsKeptAfterTheJoiners(run->second, end) : run->second;
        const std::optional<std::size_t> kept = RunsLastTabs(cut, runEnd);
        if (!kept) return std::nullopt;
        std::vector<std::pair<std::size_t, std::size_t>> words = TallerPastThePiece(paragraph, runEnd, end);
        // Where no letter before the cut sets the direction, the first word that does is held too: alone, it holds no
        // font that the line lacks.
        if (words.size() < (HasADirection(paragraph, cut) ? 1u : 2u)) return std::nullopt;
        return std::tuple(*kept, runEnd, std::move(words));
    }

    /// Of a run of tabs whose joiners end at `from`, in a paragraph that ends at `end`: where the tabs after them end,
    /// which stay tabs where the box may show the run's end (see `WithFewTabsInARun`) and are of the run as well.
    std::size_t TabsKeptAfterTheJoiners(std::size_t from, std::size_t end) const {
        const std::string_view text = std::string_view(_rich.plain).substr(0, end);
        const std::size_t after = text.find_first_not_of('\t', from);
        return after == std::string_view::npos ? end : after;
    }

    /// Of the paragraph that begins at `paragraph` and ends at `end`, with a run of tabs past the side of the box,
    /// whether what follows the run takes only fonts that what stands before it takes: all in one font, its letters
    /// with a script of their own are of scripts other than Latin of letters before the run, not marks, and its other
    /// letters plain ASCII: letters there where a Latin letter or none with a script stands before the run, as the
    /// tabs then take the text's first font, and digits or punctuation where no letter of another script does, whose
    /// font they may take. A Latin letter outside ASCII (`ɐ`, `ａ`) may lack in the font of the Latin letters before.
    bool TakesNoFontOfItsOwn(std::size_t paragraph, std::pair<std::size_t, std::size_t> run, std::size_t end) const {
        if (!InOneFont(paragraph, end)) return false;
        const std::string_view text = _rich.plain;
        std::vector<GUnicodeScript> scripts;
        const auto scriptAt = [&](std::size_t at) -> std::optional<GUnicodeScript> {
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(end - at));
            if (letter >= 0x110000) return std::nullopt;
            return g_unichar_get_script(letter);
        };
        for (std::size_t at = paragraph; at < run.first; at += LetterSize(at)) {
            if (static_cast<unsigned char>(text[at]) < 0x80 && !g_ascii_isalpha(text[at])) continue;
            const std::optional<GUnicodeScript> script = scriptAt(at);
            if (!script) return false;
            if (*script != G_UNICODE_SCRIPT_COMMON && *script != G_UNICODE_SCRIPT_INHERITED &&
                std::ranges::find(scripts, *script) == scripts.end())
                scripts.push_back(*script);
        }
        const bool latin = scripts.empty() || std::ranges::find(scripts, G_UNICODE_SCRIPT_LATIN) != scripts.end();
        const bool onlyLatin =
            std::ranges::all_of(scripts, [](GUnicodeScript script) { return script == G_UNICODE_SCRIPT_LATIN; });
        for (std::size_t at = run.second; at < end; at += LetterSize(at)) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte < 0x80) {
                if (g_ascii_isalpha(static_cast<char>(byte)) ? !latin : !onlyLatin && byte != ' ' && byte != '\t')
                    return false;
                continue;
            }
            const std::optional<GUnicodeScript> script = scriptAt(at);
            if (!script || *script == G_UNICODE_SCRIPT_COMMON || *script == G_UNICODE_SCRIPT_INHERITED ||
                *script == G_UNICODE_SCRIPT_UNKNOWN || *script == G_UNICODE_SCRIPT_LATIN ||
                std::ranges::find(scripts, *script) == scripts.end())
                return false;
        }
        return true;
    }

    /// Whether the letter there is a nonspacing or enclosing mark, which sets no direction.
    bool IsANonspacingMark(std::size_t at) const {
        const std::string_view text = _rich.plain;
        if (static_cast<unsigned char>(text[at]) < 0x80) return false;
        const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(text.size() - at));
        return letter < 0x110000 && BidiTypeOf(letter) == PANGO_BIDI_TYPE_NSM;
    }
    /// Whether the letter there is a nonspacing or enclosing mark of no script of its own.
    bool IsAMarkOfNoScript(std::size_t at) const {
        return IsANonspacingMark(at) &&
               g_unichar_get_script(g_utf8_get_char(_rich.plain.data() + at)) == G_UNICODE_SCRIPT_INHERITED;
    }

    /// Past the first mark of no script of its own (see `IsAMarkOfNoScript`) in that part of the text, or none.
    std::optional<std::size_t> PastAMarkOfNoScript(std::size_t from, std::size_t to) const {
        for (std::size_t at = from; at < to; at += LetterSize(at))
            if (IsAMarkOfNoScript(at)) return std::min(to, at + LetterSize(at));
        return std::nullopt;
    }

    /// Of lines that do not wrap, set from the left, where the paragraph that begins at `paragraph` is cut past the
    /// first tabs of its run at `cut` (see `CutPastTheSide`): the start of the line after the first line break past
    /// the run, where that is a line separator, the line after it begins a block of its own. The paragraph is left to
    /// right and, within the first `length` bytes, plain (see `PlainUpTo`), and a Latin letter stands after the
    /// separator: every letter of it then lies left to right at the paragraph's level, whatever stands around it, as
    /// at the start of a block, and the spaces and marks at the start of the line after take the Latin script, as they
    /// would not after a word of another script, whose font they would take. One span holds what the cut leaves out, so
    /// that the run's line is as tall without it, and the line after begins in the text's first font, whose spaces set
    /// its tab stops.
    std::optional<std::size_t> LineAfterTheCut(std::size_t paragraph, std::size_t cut, std::size_t end,
                                               std::size_t length) const {
        constexpr std::string_view kSeparator = "\u2028";
        if (Wraps() || _style.ellipsis || _style.align != TextAlign::Left ||
            DirectionOfParagraph(paragraph) != PANGO_DIRECTION_LTR)
            return std::nullopt;
        const std::string_view text = _rich.plain;
        const auto run = std::ranges::lower_bound(_pastTheSide, std::pair(paragraph, std::size_t{0}));
        const std::size_t limit = std::min(end, length);
        const std::size_t next = PastALineBreak(run->second);
        if (next >= limit || text.substr(next - kSeparator.size(), kSeparator.size()) != kSeparator)
            return std::nullopt;
        const std::size_t separator = next - kSeparator.size();
        if (PlainUpTo(text.substr(paragraph), run->first - paragraph) < run->first - paragraph ||
            PlainUpTo(text.substr(run->second), separator - run->second) < separator - run->second ||
            PlainUpTo(text.substr(next), limit - next) < limit - next ||
            std::none_of(text.begin() + static_cast<std::ptrdiff_t>(next),
                         text.begin() + static_cast<std::ptrdiff_t>(limit),
                         [](char letter) { return g_ascii_isalpha(letter) != 0; }) ||
            &_rich.SpanAt(cut - 1) != &_rich.SpanAt(next - 1) ||
            !InTheSameFont(_rich.SpanAt(next), _rich.spans.front()))
            return std::nullopt;
        return next;
    }

    /// Where a line after a line separator begins (see `LineAfterASeparator`), and where it reads otherwise than its
    /// paragraph, whether the paragraph is right to left: it is then set in the paragraph's direction.
    struct LineAfter {
        std::size_t begin;
        std::optional<bool> rightToLeft;
    };

    /// Of a paragraph from `opened` to `end` whose lines are each cut off to one line, read from its line that begins
    /// at `line`: where the line after that line's line separator (U+2028) begins, if that line and the rest of the
    /// paragraph lay out on their own as they do after it: the line must have the paragraph's direction, and what
    /// follows it none or the same. Or they are set in the paragraph's direction, where the levels of their letters
    /// hang on nothing across the separator (see `ReadsAsInItsParagraph`), `held` where a line before it in
    /// the paragraph is set so, which read the whole paragraph. The stops of its tabs are those of the font
    /// that its block begins in: where that would be another than the text's first, the block leads with the
    /// separator (see `Parts`); the shaper ends no line at a vertical tab, a form feed or U+0085. Cut off with "…" in a
    /// box with a width, the paragraph is one line through its line separators; without one, nothing is cut off.
    std::optional<LineAfter> LineAfterASeparator(std::size_t opened, std::size_t line, std::size_t end,
                                                 bool held = false) const {
        if (_style.ellipsis && _out._box.x > 0) return std::nullopt;
        const std::size_t separator = std::string_view(_rich.plain).substr(0, end).find(kLineSeparator, line);
        if (separator == std::string_view::npos || separator + kLineSeparator.size() >= end) return std::nullopt;
        const std::size_t next = separator + kLineSeparator.size();
        // A mark that opens a line too wide to measure is read with the letters before the separator. Of no script of
        // its own, it takes theirs, and with it their font and the baseline that the line's other fonts line up on,
        // where laid out on its own it would take the script after it; of a script of its own, the line would lead
        // with the separator, and its piece set from the right would hold no word of the mark's font before it. That
        // holds only in a box with a width, where the paragraph's other lines are then held beside the line's piece or
        // within the paragraph's: past it, they would be lost, and in a box of no width the paragraph would be laid
        // out whole.
        if (IsANonspacingMark(next) && _out._box.x > 0 &&
            std::min(std::string_view(_rich.plain).substr(0, end).find(kLineSeparator, next), end) - next >
                _widthAtRisk &&
            (LinesBesideThePiece(line, end) || KeepsEveryLineInItsPiece(line, end)))
            return std::nullopt;
        const PangoDirection direction = DirectionOf(line, separator);
        const PangoDirection after = DirectionOf(next, end);
        if (direction != PANGO_DIRECTION_NEUTRAL && (after == PANGO_DIRECTION_NEUTRAL || after == direction))
            return LineAfter{next, std::nullopt};
        const PangoDirection own = DirectionOf(opened, end);
        if (own == PANGO_DIRECTION_NEUTRAL) return std::nullopt;
        if (CentredTabsAloneBeforeALine(opened, line, separator, end, own))
            return LineAfter{next, own == PANGO_DIRECTION_RTL};
        if (!ReadsAsInItsParagraph(opened, line, separator, end, own)) return std::nullopt;
        // The first line so set is read with every line of the paragraph: an embedding, override or isolate in a line
        // before it sets the levels of the lines after it too, and a line after it too wide to measure that reads
        // otherwise than the paragraph, set alone in the paragraph's direction, lays out as there only where strong
        // letters stand on both sides of the separator before it, past spaces alone.
        if (!held) {
            if (HoldsDirectionControls(opened, line)) return std::nullopt;
            const std::string_view text = std::string_view(_rich.plain).substr(0, end);
            for (std::size_t before = next, begin = next; begin < end;) {
                const std::size_t lineEnd = std::min(text.find(kLineSeparator, begin), end);
                if (lineEnd - begin > _widthAtRisk && DirectionOf(begin, lineEnd) != own) {
                    std::size_t tail = begin - kLineSeparator.size();
                    while (tail > before && text[tail - 1] == ' ') --tail;
                    const auto first = static_cast<unsigned char>(text[begin]);
                    if (begin == next || tail == before || !HasADirection(CharacterStart(tail - 1), tail) ||
                        !HasADirection(begin, std::min<std::size_t>(begin + g_utf8_skip[first], lineEnd)))
                        return std::nullopt;
                }
                before = begin;
                begin = lineEnd + kLineSeparator.size();
            }
        }
        return LineAfter{next, own == PANGO_DIRECTION_RTL};
    }

    /// Whether the piece that the paragraph from `paragraph` to `end` shows (see `PieceThatShows`) leaves out none of
    /// its line separators.
    bool KeepsEveryLineInItsPiece(std::size_t paragraph, std::size_t end) const {
        const std::string_view text = _rich.plain;
        const auto [from, to] = PieceThatShows(paragraph, end);
        return !Contains(text.substr(paragraph, from - paragraph), kLineSeparator) &&
               !Contains(text.substr(to, end - to), kLineSeparator);
    }

    /// Whether the line from `line` to the line separator at `separator`, after another line of the paragraph from
    /// `opened` to `end` whose direction is `own`, is of tabs (see `MiddleOfTabs`), in a centred text, and the line
    /// after it and any further lines of tabs is the paragraph's last, begins with a strong letter of that direction
    /// and holds no tab, and neither them nor the lines before an embedding, override or isolate. Tabs take the
    /// paragraph's level wherever they stand, so that line set alone in that direction lays out as in the whole
    /// paragraph, and so does the line after it, whose levels hang on that letter; without this the line of tabs would
    /// be cut into the piece of the line after it, and lost. (Where more lines follow, one of them reading the other
    /// way sets the paragraph otherwise, so those are left.)
    bool CentredTabsAloneBeforeALine(std::size_t opened, std::size_t line, std::size_t separator, std::size_t end,
                                     PangoDirection own) const {
        const std::string_view text = _rich.plain;
        if (_style.align != TextAlign::Center || line == opened || separator <= line || !MiddleOfTabs(line, separator))
            return false;
        std::size_t next = separator + kLineSeparator.size();
        std::size_t afterEnd = std::min(text.substr(0, end).find(kLineSeparator, next), end);
        // Lines of tabs after it lay out alone as it does, where the letters about them are of one script: the fonts
        // of lines of tabs between letters of two scripts hang on more than their own line.
        bool inARow = false;
        while (afterEnd != end && MiddleOfTabs(next, afterEnd)) {
            next = afterEnd + kLineSeparator.size();
            afterEnd = std::min(text.substr(0, end).find(kLineSeparator, next), end);
            inARow = true;
        }
        if (next >= afterEnd || afterEnd != end) return false;
        if (inARow && !OfTheScriptOfTheLetterBefore(opened, line, next)) return false;
        const auto first = static_cast<unsigned char>(text[next]);
        const std::size_t firstEnd = std::min<std::size_t>(next + g_utf8_skip[first], afterEnd);
        return DirectionOf(next, firstEnd) == own &&
               text.substr(next, afterEnd - next).find('\t') == std::string_view::npos &&
               !HoldsDirectionControls(opened, afterEnd);
    }

    /// Whether the letter at `at` is of the script of the last letter of the paragraph from `opened` before `line`,
    /// past tabs, spaces, zero-width spaces and line separators, and neither is of no script of its own.
    bool OfTheScriptOfTheLetterBefore(std::size_t opened, std::size_t line, std::size_t at) const {
        const std::string_view text = _rich.plain;
        std::size_t tail = line;
        for (; tail > opened; tail = CharacterStart(tail - 1)) {
            const gunichar letter = g_utf8_get_char(text.data() + CharacterStart(tail - 1));
            if (letter != '\t' && letter != ' ' && letter != kZeroWidthSpace && letter != 0x2028) break;
        }
        if (tail <= opened || at >= text.size()) return false;
        const GUnicodeScript before = g_unichar_get_script(g_utf8_get_char(text.data() + CharacterStart(tail - 1)));
        const GUnicodeScript after = g_unichar_get_script(g_utf8_get_char(text.data() + at));
        return before == after && before != G_UNICODE_SCRIPT_COMMON && before != G_UNICODE_SCRIPT_INHERITED &&
               before != G_UNICODE_SCRIPT_UNKNOWN;
    }

    /// Of a centred line of tabs from `line` to `lineEnd` (see `CentredTabsAloneBeforeALine`), the piece that shows,
    /// where it is one: tabs alone (see `MiddleOfTabsAlone`), or tabs among which single zero-width spaces stand, each
    /// between two tabs. A zero-width space shows nothing and leaves the tabs' stops as they are, so the line is as
    /// many stops wide as it has tabs, and a piece from a tab to a tab, whatever it leaves out being tabs, is as many
    /// stops wide as it holds and stands at a stop of the line: as many tabs left out on each side put its middle at
    /// the line's. The piece holds every zero-width space; where it cannot, the line is none. (A space, a digit or a
    /// mark takes the font of the script before it, which the piece would not have: its width or the line's height
    /// would be another than in the whole line.)
    std::optional<std::pair<std::size_t, std::size_t>> MiddleOfTabs(std::size_t line, std::size_t lineEnd) const {
        const std::string_view text = std::string_view(_rich.plain).substr(0, lineEnd);
        if (lineEnd <= line) return std::nullopt;
        const std::size_t first = text.find_first_not_of('\t', line);
        if (first == std::string_view::npos) return MiddleOfTabsAlone(line, lineEnd);
        if (first == line || text.back() != '\t') return std::nullopt;
        std::size_t tabs = 0;
        std::size_t others = 0;
        std::size_t last = first;
        for (std::size_t at = line; at < lineEnd;) {
            if (text[at] == '\t') {
                ++tabs;
                ++at;
                continue;
            }
            const gunichar letter = g_utf8_get_char(text.data() + at);
            const std::size_t size = LetterSize(at);
            if (letter != kZeroWidthSpace || at + size >= lineEnd || text[at + size] != '\t') return std::nullopt;
            others += size;
            at += size;
            last = at;
        }
        std::size_t count = std::min(tabs, PieceBytes() > others ? PieceBytes() - others : 0);
        if ((tabs - count) % 2 != 0 && count-- == 0) return std::nullopt;
        const std::size_t left = (tabs - count) / 2;
        // What is left out on each side is tabs alone, and the tab after the last other letter is kept.
        if (count == 0 || line + left > first || lineEnd - left <= last) return std::nullopt;
        return std::pair(line + left, lineEnd - left);
    }

    /// Of a centred line of tabs alone from `line` to `lineEnd` (see `CentredTabsAloneBeforeALine`), the piece that
    /// shows: its middle, which stands at the middle of the line beside it as the whole line's does. Each tab of it
    /// advances to the next stop as in the whole line, which begins at one.
    std::pair<std::size_t, std::size_t> MiddleOfTabsAlone(std::size_t line, std::size_t lineEnd) const {
        // As many tabs left out on each side, so that its middle is the line's.
        const std::size_t length = lineEnd - line;
        std::size_t bytes = std::min(PieceBytes(), length);
        if ((length - bytes) % 2 != 0) --bytes;
        const std::size_t from = line + (length - bytes) / 2;
        return {from, from + bytes};
    }

    /// Of blocks each of a paragraph cut off to one line, the last of which, from `opened`, ends in a line break that
    /// ends the text: a block of the empty line after that break, which the whole text shows below it, set in the
    /// direction of that paragraph, or where it has none, of the last before it that has one (`directed`), as the
    /// whole text sets a paragraph without a strong letter.
    void CloseTheLineAfterTheEnd(std::vector<Block>& parts, std::size_t opened, std::size_t end, std::size_t length,
                                 PangoDirection directed) const {
        const PangoDirection own = DirectionOf(opened, end);
        const PangoDirection direction = own != PANGO_DIRECTION_NEUTRAL ? own : directed;
        const bool rightToLeft =
            direction == PANGO_DIRECTION_NEUTRAL ? _rightToLeftFirst : direction == PANGO_DIRECTION_RTL;
        parts.push_back({nullptr, length, length, length, length, 0, rightToLeft, 0});
    }

    /// The bytes read at a line's ends for its first or last strong letter (see `LinesBesideThePiece`), and at its
    /// start for the embeddings and isolates that it opens with (see `PastTheControlsItOpensWith`).
    static constexpr std::size_t kEndsRead = 256;

    /// Whether the lines of a paragraph that are not too wide to measure, `bytes` of it with their separators, may be
    /// held whole beside the pieces of the others (see `LinesBesideThePiece`): together they are not too wide to
    /// measure, or past that only lines of tabs (see `TabsOfALineOfTabs`), `tabs` of them, carry them further, each
    /// line within what the shaper measures, up to a few times that together, in a paragraph read left to right. A
    /// line of tabs costs no more than its bytes where the block has a width, and lines of a few thousand tabs beside a
    /// long line are otherwise cut to one piece of the paragraph, which loses lines. Right to left, the lines line up
    /// on the widest, which such lines held whole may be where the long line's piece is not: they are held only
    /// without their middles (see `MiddlesOfTabsBesideWords`), within what the shaper measures together.
    bool HeldBesideThePiece(std::size_t paragraph, std::size_t end, std::size_t bytes, std::size_t tabs) const {
        return bytes <= _widthAtRisk || (bytes - tabs <= _widthAtRisk && bytes <= kLinesOfTabsHeld * _widthAtRisk &&
                                         DirectionOf(paragraph, end) == PANGO_DIRECTION_LTR);
    }

    /// Of a paragraph from `paragraph` to `end` whose lines are each cut off to one line, where it is not split at its
    /// line separators (see `LineAfterASeparator`), or of the rest of one read on as a paragraph after a line separator
    /// that it is split at: the stretches that one block holding all its lines leaves out, as the whole paragraph holds
    /// them, where some of them are too wide to measure, the others together are not, and each of those reads in the
    /// paragraph's direction, past letters of the other that it may open with after a line separator (see
    /// `OpensBriefly`), or after one is wholly of the other direction than the paragraph, or is centred and of tabs
    /// alone (see `JoinersOfATabsLine`). Of each such line the block holds the piece that shows (see `PieceThatShows`),
    /// and at its ends what the levels of its letters and of the other lines' hang on: from its start through its first
    /// strong letter, and from its last strong letter to its end. What it leaves out holds no embedding, override or
    /// isolate, and is bounded by letters of the paragraph's direction, or by its own first and last strong letters, so
    /// that the neutral letters beside it take the levels that they take in the whole paragraph; only the letters at
    /// the piece's far end, well out of the box, may lie or join otherwise. Of what it leaves out it holds a word of
    /// each font (see `TallerPastThePiece`). A centred line stands on its middle, which the few letters held at its
    /// ends move by a hair. Set from a side, a paragraph of one such line is held so only where the piece that its line
    /// shows alone would leave out one of its other lines, or where that line is wholly of the other direction (see
    /// `ReadsWhollyTheOtherWay`). Where `onlyWithoutMiddles`, only where it holds lines of tabs without their middles.
    std::optional<std::vector<std::pair<std::size_t, std::size_t>>> LinesBesideThePiece(
        std::size_t paragraph, std::size_t end, bool onlyWithoutMiddles = false) const {
        if (_style.ellipsis || _hidden || _out._box.x <= 0) return std::nullopt;
        const std::string_view text = std::string_view(_rich.plain).substr(0, end);
        const std::string_view own = text.substr(paragraph);
        // A vertical tab, a form feed or a next-line mark might end a line inside what it leaves out: such a
        // paragraph is laid out as before.
        if (!Contains(own, kLineSeparator) || own.find_first_of("\v\f") != std::string_view::npos ||
            Contains(own, "\u0085"))
            return std::nullopt;
        std::vector<std::pair<std::size_t, std::size_t>> wide;
        std::vector<std::pair<std::size_t, std::size_t>> linesOfTabs;
        std::size_t wideBytes = 0;
        std::size_t tabsBytes = 0;
        for (std::size_t begin = paragraph;;) {
            const std::size_t lineEnd = std::min(text.find(kLineSeparator, begin), end);
            if (lineEnd - begin > _widthAtRisk) {
                wide.emplace_back(begin, lineEnd);
                wideBytes += lineEnd - begin;
            } else if (const std::size_t tabs = TabsOfALineOfTabs(begin, lineEnd); tabs > 0) {
                tabsBytes += tabs;
                linesOfTabs.emplace_back(begin, lineEnd);
            }
            if (lineEnd >= end) break;
            begin = lineEnd + kLineSeparator.size();
        }
        if (wide.empty()) return std::nullopt;
        std::size_t heldBytes = (end - paragraph) - wideBytes;
        // Right to left, the lines line up on the widest, which lines of tabs held whole may be where the long line's
        // piece is not: where they pass what may be held, each is held without its middle where it may be (see
        // `MiddlesOfTabsBesideWords`), and the rest must then be within what the shaper measures.
        std::vector<std::pair<std::size_t, std::size_t>> middles;
        if (!HeldBesideThePiece(paragraph, end, heldBytes, tabsBytes) && _style.align != TextAlign::Center &&
            DirectionOf(paragraph, end) == PANGO_DIRECTION_RTL) {
            middles = MiddlesOfTabsBesideWords(linesOfTabs, wide);
            for (const auto& [from, to] : middles) heldBytes -= to - from;
        }
        if (onlyWithoutMiddles && middles.empty()) return std::nullopt;
        if (!HeldBesideThePiece(paragraph, end, heldBytes, tabsBytes)) return std::nullopt;
        const PangoDirection direction = DirectionOf(paragraph, end);
        if (direction == PANGO_DIRECTION_NEUTRAL) return std::nullopt;
        // Set from the side that it begins at, a line shows its beginning (see `PieceThatShows`).
        const bool showsItsBeginning = _style.align != TextAlign::Center &&
                                       (_style.align == TextAlign::Right) == (direction == PANGO_DIRECTION_RTL);
        // One that reads wholly the other way shows the end that its own direction shows, which that piece may not.
        // Words between tabs stand on the stops of the whole line, which its piece does not hold: such a line is laid
        // out as before.
        const auto& [longLine, longEnd] = wide.front();
        if (_style.align != TextAlign::Center && wide.size() == 1 &&
            (!RunOfTheOtherWay(paragraph, longLine, longEnd, direction) ||
             Contains(text.substr(longLine, longEnd - longLine), "\t"))) {
            const auto [from, to] = PieceThatShows(paragraph, end);
            if (!Contains(text.substr(paragraph, from - paragraph), kLineSeparator) &&
                !Contains(text.substr(to, end - to), kLineSeparator))
                return std::nullopt;
        }
        // Right to left, set from the left, a line of tabs alone that certainly carries past every other line by more
        // than the box is the widest, that the others line up on at their far end, and the box shows only its last
        // tabs: the others are held without their pieces, and it without its middle (see `WidestTabsLine`).
        const std::optional<std::pair<std::size_t, std::size_t>> widestTabs =
            direction == PANGO_DIRECTION_RTL && _style.align == TextAlign::Left ? WidestTabsLine(paragraph, end)
                                                                                : std::nullopt;
        std::vector<std::pair<std::size_t, std::size_t>> stretches = middles;
        for (const auto& [line, lineEnd] : wide) {
            if (widestTabs && line == widestTabs->first) continue;
            // A centred line of a run of tabs alone, whose middle is written as word joiners (see `WithFewTabsInARun`),
            // shows nothing and stands on the few tabs left at its ends: it is held without the joiners between its
            // first and last, which take no room.
            if (_style.align == TextAlign::Center) {
                if (const std::optional<std::pair<std::size_t, std::size_t>> joiners =
                        JoinersOfATabsLine(line, lineEnd)) {
                    stretches.push_back(*joiners);
                    continue;
                }
            } else if (const std::optional<std::pair<std::size_t, std::size_t>> middle =
                           MiddleOfATabsLine(line, lineEnd, direction, wide)) {
                stretches.push_back(*middle);
                continue;
            }
            // A line after a line separator that opens with letters of the other direction reads on in the
            // paragraph's, which sets it: its piece is taken as in the paragraph's direction. One that is one run of
            // the other direction in the paragraph's, past marks of the paragraph's direction at its ends or inside an
            // embedding or isolate, shows the end that its own direction shows from that side, or centred its middle:
            // its piece is taken as in its own, of that run (see `RunOfTheOtherWay`).
            const std::optional<std::pair<std::size_t, std::size_t>> run =
                RunOfTheOtherWay(paragraph, line, lineEnd, direction);
            const auto [runStart, runEnd] = run.value_or(std::pair(line, lineEnd));
            const PangoDirection own = DirectionOf(runStart, runEnd);
            const bool other = run.has_value();
            if (own != direction && (line == paragraph ? !other : !other && !OpensBriefly(line, lineEnd, direction)))
                return std::nullopt;
            const std::optional<PangoDirection> read = other ? own : direction;
            auto [from, to] = PieceThatShows(runStart, runEnd, read);
            const bool showsItsOwnBeginning =
                other ? _style.align != TextAlign::Center &&
                            (_style.align == TextAlign::Right) == (own == PANGO_DIRECTION_RTL)
                      : showsItsBeginning;
            // Embeddings and isolates that the line opens with, each closed there, set no level past them: the piece
            // that shows is taken past them, and the block holds them whole, where what follows them reads in the
            // direction that the piece is taken in. An embedding is a strong letter of its direction: a line that
            // opens with one of the paragraph's may read the other way past it, and then shows another end. A run
            // within the line whose piece would not show its end is laid out as before.
            std::size_t opening = line;
            if (from <= runStart && !showsItsOwnBeginning) {
                if (runStart > line) return std::nullopt;
                const std::optional<std::size_t> closed = PastTheControlsItOpensWith(line, lineEnd);
                if (!closed || DirectionOf(*closed, std::min(lineEnd, *closed + kEndsRead)) != *read)
                    return std::nullopt;
                std::tie(from, to) = PieceThatShows(*closed, lineEnd, read);
                if (from <= *closed) return std::nullopt;
                opening = *closed;
            }
            std::size_t strong = line;
            while (strong < from && strong - line < kEndsRead && !HasADirection(strong, strong + LetterSize(strong)))
                strong += LetterSize(strong);
            if (strong - line >= kEndsRead) return std::nullopt;
            // What a run of the other direction stands past, marks and the opening of its embedding or isolate, is
            // held whole, as is an opening that the line begins with.
            std::size_t past = std::min(from, std::max({opening, runStart, strong + LetterSize(strong)}));
            while (past < from && ClusterStart(past) < past) past += LetterSize(past);
            // Beside the widest line of tabs, it shows nothing, and keeps only its ends.
            if (widestTabs) from = to = past;
            if (past < from) stretches.emplace_back(past, from);
            std::size_t tail = lineEnd;
            do {
                tail = CharacterStart(tail - 1);
            } while (tail > to && lineEnd - tail < kEndsRead && !HasADirection(tail, tail + LetterSize(tail)));
            // A letter that shows nothing, as a mark of direction or a space, takes the font of the letter before it;
            // held first after what is left out, it would begin a run in the style's own font, at that font's height.
            // So the end held begins at the last letter before it that shows.
            while (tail > to && lineEnd - tail < kEndsRead && !g_unichar_isgraph(g_utf8_get_char(text.data() + tail)))
                tail = CharacterStart(tail - 1);
            if (lineEnd - tail >= kEndsRead) return std::nullopt;
            tail = std::max(to, ClusterStart(tail));
            if (to < tail) stretches.emplace_back(to, tail);
        }
        if (!middles.empty()) std::ranges::sort(stretches);
        // Of what it leaves out, it holds a word of each font there, whose height the line takes.
        std::vector<std::pair<std::size_t, std::size_t>> leftOut;
        for (const auto& [first, last] : stretches) {
            if (HoldsDirectionControls(first, last)) return std::nullopt;
            std::size_t at = first;
            for (const auto& [word, wordEnd] : TallerPastThePiece(first, first, last)) {
                if (at < word) leftOut.emplace_back(at, word);
                at = wordEnd;
            }
            if (at < last) leftOut.emplace_back(at, last);
        }
        if (widestTabs) {
            // The line of tabs keeps its first tab and as many of its last as carry it past the rest of the block, at
            // its widest, by more than the box; each tab stands on a stop, so those last lie as in the whole line.
            std::size_t held = end - paragraph - (widestTabs->second - widestTabs->first);
            for (const auto& [first, last] : leftOut) held -= last - first;
            const std::optional<std::size_t> kept = TabsKeptAtTheWidest(held);
            if (!kept || *kept > _widthAtRisk || *kept + 2 >= widestTabs->second - widestTabs->first)
                return std::nullopt;
            leftOut.emplace_back(widestTabs->first + 1, widestTabs->second - *kept);
            std::ranges::sort(leftOut);
        }
        return leftOut;
    }

    /// Of a paragraph from `paragraph` to `end`, right to left: its one line too wide to measure that is of tabs alone,
    /// where it certainly carries past every other line of the paragraph by more than the box at every size, its tabs
    /// each at least the narrowest stop, the others each at most as wide as their words set alone tell (see
    /// `WidestItSets` and `WordsCarryPastTheLongLine`), and no other line holds a tab.
    std::optional<std::pair<std::size_t, std::size_t>> WidestTabsLine(std::size_t paragraph, std::size_t end) const {
        if (DirectionOf(paragraph, end) != PANGO_DIRECTION_RTL) return std::nullopt;
        const std::string_view text = std::string_view(_rich.plain).substr(0, end);
        std::optional<std::pair<std::size_t, std::size_t>> tabs;
        for (std::size_t begin = paragraph;;) {
            const std::size_t lineEnd = std::min(text.find(kLineSeparator, begin), end);
            if (lineEnd - begin > _widthAtRisk &&
                text.substr(begin, lineEnd - begin).find_first_not_of('\t') == std::string_view::npos) {
                if (tabs) return std::nullopt;
                tabs = std::pair(begin, lineEnd);
            }
            if (lineEnd >= end) break;
            begin = lineEnd + kLineSeparator.size();
        }
        if (!tabs) return std::nullopt;
        const double reach =
            static_cast<double>(tabs->second - tabs->first) * StopsAt(_shaper, _style, _style.size, true, true).first;
        for (std::size_t begin = paragraph;;) {
            const std::size_t lineEnd = std::min(text.find(kLineSeparator, begin), end);
            if (begin != tabs->first) {
                const std::string_view line = text.substr(begin, lineEnd - begin);
                if (Contains(line, "\t")) return std::nullopt;
                const std::optional<double> width = WidestItSets(line, _shaper, _style, _rich, _out._shapedBytes, true);
                if (!width || !WordsCarryPastTheLongLine(reach, *width, _style, _out._box)) return std::nullopt;
            }
            if (lineEnd >= end) break;
            begin = lineEnd + kLineSeparator.size();
        }
        return tabs;
    }

    /// How many tabs at the end of the widest line of tabs (see `WidestTabsLine`) carry it past `held` bytes of the
    /// other lines, each as wide as a glyph may be, by more than the box at every size: the narrowest stop and the
    /// widest bytes grow alike with the size, the box does not.
    std::optional<std::size_t> TabsKeptAtTheWidest(std::size_t held) const {
        const float least = _style.minSize > 0 ? std::min(_style.minSize, _style.size) : _style.size;
        const double stop = StopsAt(_shaper, _style, _style.size, true, true).first;
        if (!(stop > 0) || !(least > 0)) return std::nullopt;
        const double box = static_cast<double>(ToPango(_out._box.x + kFitTolerance)) * _style.size / least;
        const double reach = static_cast<double>(held) * kWidestPerByte * ToPango(_style.size) + box;
        return static_cast<std::size_t>(kCertainlyOver * kCertainlyOver * reach / stop) + 1;
    }

    /// Whether the line from `line` to the line separator at `separator`, of the paragraph from `opened` to `end`
    /// whose direction is `own`, and the line after it set each on its own in that direction, lay out as in the whole
    /// paragraph. The levels of a line's letters hang on what stands before and after it only through the neutral
    /// letters and digits at its ends: the last strong letter of the line before is of the paragraph's direction
    /// (after one of the other, the shaper sets the next line taller), and past it stand only digits, whose level
    /// hangs on that letter, and spaces, which end their line at its own level; the line after begins with a strong
    /// letter, or follows that letter or the paragraph's start across spaces alone. A line of no strong letter is only
    /// the paragraph's first, of digits and spaces, or in a box with a width, of ASCII before a line that begins with a
    /// strong letter. No embedding, override or isolate stands in either, nor a run of tabs past the box's side in the
    /// paragraph, and one too wide to measure reads in the paragraph's direction and, in a box with a width, holds no
    /// tab, so that the piece of it that shows is the whole paragraph's (see `PieceThatShows`).
    bool ReadsAsInItsParagraph(std::size_t opened, std::size_t line, std::size_t separator, std::size_t end,
                               PangoDirection own) const {
        const std::string_view text = _rich.plain;
        std::size_t tail = separator;
        while (tail > line && (text[tail - 1] == ' ' || g_ascii_isdigit(text[tail - 1]) != 0)) --tail;
        const bool spaces = text.substr(tail, separator - tail).find_first_not_of(' ') == std::string_view::npos;
        // The paragraph's first line, where it holds no strong letter, nor only digits and spaces, takes its levels
        // from the paragraph's direction alone, where the line after begins with a strong letter: its neutral letters
        // stand between the paragraph's start and its first strong letter, which is of its direction, and its numbers
        // follow only the paragraph's start. Only a line of ASCII is taken so: a line of an emoji alone is set shorter
        // than in the whole paragraph. Nor in a box of no width, where the line too wide to measure after it would then
        // stand elsewhere across than in the whole paragraph.
        const auto ascii = [](char letter) { return g_ascii_isprint(letter) != 0; };
        const bool noneStrong = _out._box.x > 0 && line == opened && tail > line &&
                                std::all_of(text.begin() + static_cast<std::ptrdiff_t>(line),
                                            text.begin() + static_cast<std::ptrdiff_t>(separator), ascii) &&
                                !HasADirection(line, separator);
        if (tail == line ? line != opened : !noneStrong && DirectionOf(CharacterStart(tail - 1), tail) != own)
            return false;
        const std::size_t next = separator + kLineSeparator.size();
        const std::size_t afterEnd = std::min(text.substr(0, end).find(kLineSeparator, next), end);
        const auto first = static_cast<unsigned char>(text[next]);
        const bool strong =
            next < afterEnd && HasADirection(next, std::min<std::size_t>(next + g_utf8_skip[first], afterEnd));
        if (!strong && (!spaces || noneStrong)) return false;
        // Nor does a run of tabs past the box's side, whose lines are cut as they show (see `CutPastTheSide`).
        const auto run = std::ranges::lower_bound(_pastTheSide, std::pair(opened, std::size_t{0}));
        if ((run != _pastTheSide.end() && run->first < end) || HoldsDirectionControls(line, afterEnd)) return false;
        // A line too wide to measure is cut, in a box with a width, to the piece that shows, of tabs where it holds
        // them, which takes the height of the letters about it only where it begins the line (see
        // `TallerPastThePiece`).
        const auto cutAsItShows = [&](std::size_t begin, std::size_t end) {
            return end - begin <= _widthAtRisk ||
                   (DirectionOf(begin, end) == own &&
                    (_out._box.x <= 0 || text.substr(begin, end - begin).find('\t') == std::string_view::npos));
        };
        return cutAsItShows(line, separator) && cutAsItShows(next, afterEnd);
    }

    /// Whether the line from `line` to `lineEnd` holds a strong letter of that direction within the first half of the
    /// piece that shows its beginning (see `PieceThatShows`): the letters of the other direction that it opens with
    /// then lie within that piece, which sets them as the whole line does, with as many bytes again past them, or
    /// before the piece that shows more of it, which begins with a letter of that direction.
    /// Only its opening is read: past it, as in a line whose first strong letter is of that direction, a long stretch
    /// of the other is not looked for.
    bool OpensBriefly(std::size_t line, std::size_t lineEnd, PangoDirection direction) const {
        for (std::size_t at = line; at < std::min(lineEnd, line + _widthAtRisk / 2); at += LetterSize(at))
            if (DirectionOf(at, std::min(lineEnd, at + LetterSize(at))) == direction) return true;
        return false;
    }

    /// Whether the line from `line` to `lineEnd`, after a line separator of the paragraph from `paragraph` whose
    /// direction is `direction`, is wholly of the other direction, past no opening of the paragraph's (see
    /// `OpensBriefly`): one run of it in the paragraph's, which shows the end that its own direction shows from either
    /// side, and centred its middle, as its bytes tell it (see `PieceThatShows`). That middle and the letters held at
    /// its ends (see `LinesBesideThePiece`) set it some units off the whole line's middle in width, up to a few letters
    /// where its ends differ; a line of one letter, or of one word over and over between like ends, stands on it. Left
    /// to right with tabs, its words would stand on stops other than the whole line's: it is taken so only without
    /// tabs, and otherwise laid out as before.
    bool ReadsWhollyTheOtherWay(std::size_t paragraph, std::size_t line, std::size_t lineEnd,
                                PangoDirection direction) const {
        const PangoDirection own = DirectionOf(line, lineEnd);
        if (own == PANGO_DIRECTION_LTR && Contains(std::string_view(_rich.plain).substr(line, lineEnd - line), "\t"))
            return false;
        return own != PANGO_DIRECTION_NEUTRAL && own != direction && line > paragraph &&
               !OpensBriefly(line, lineEnd, direction) && HoldsNoLetterOf(line, lineEnd, direction);
    }

    /// Of the line from `line` to `lineEnd`, after a line separator of the paragraph from `paragraph` whose direction
    /// is `direction`: the stretch of it that is one run of the other direction in the paragraph's, which shows the end
    /// that its own direction shows from either side, where there is one. That is the whole line where it reads wholly
    /// the other way (see `ReadsWhollyTheOtherWay`). Or it is what the line holds past the marks of the paragraph's
    /// direction that it opens or ends with, which stand apart from the run at the paragraph's level, and inside an
    /// embedding or isolate that it then opens with and closes at its end, which holds the run whole at a level of
    /// its own: where that is wholly of the other direction, with no tab, nor any other embedding, override or
    /// isolate, in the line.
    std::optional<std::pair<std::size_t, std::size_t>> RunOfTheOtherWay(std::size_t paragraph, std::size_t line,
                                                                        std::size_t lineEnd,
                                                                        PangoDirection direction) const {
        const std::string_view text = _rich.plain;
        const auto marks = [&](std::string_view at) {
            return direction == PANGO_DIRECTION_RTL ? at.starts_with("\u200F") || at.starts_with("\u061C")
                                                    : at.starts_with("\u200E");
        };
        std::size_t begin = line;
        while (begin < lineEnd && marks(text.substr(begin, lineEnd - begin))) begin += LetterSize(begin);
        // The paragraph's first line is taken only where it opens with the marks that give a paragraph right to left
        // its direction and is set from the left, past no embedding, override or isolate: its run then shows its
        // beginning at the line's left end, as the box shows it.
        const bool first = line == paragraph && begin > line && direction == PANGO_DIRECTION_RTL &&
                           _style.align == TextAlign::Left && !HoldsDirectionControls(line, lineEnd);
        std::size_t end = lineEnd;
        while (end > begin && marks(text.substr(CharacterStart(end - 1), end - CharacterStart(end - 1))))
            end = CharacterStart(end - 1);
        bool apart = begin > line || end < lineEnd;
        // Embeddings left to right and right to left, closed by U+202C, and isolates of either direction and of the
        // first strong letter's, closed by U+2069; not overrides, which set their letters otherwise.
        constexpr std::pair<std::string_view, std::string_view> kEnclosing[] = {{"\u202A", "\u202C"},
                                                                                {"\u202B", "\u202C"},
                                                                                {"\u2066", "\u2069"},
                                                                                {"\u2067", "\u2069"},
                                                                                {"\u2068", "\u2069"}};
        const std::string_view inside = text.substr(begin, end - begin);
        for (const auto& [opening, closing] : kEnclosing)
            if (inside.size() > opening.size() + closing.size() && inside.starts_with(opening) &&
                inside.ends_with(closing)) {
                begin += opening.size();
                end -= closing.size();
                apart = true;
                break;
            }
        if (!apart) {
            if (!ReadsWhollyTheOtherWay(paragraph, line, lineEnd, direction)) return std::nullopt;
            return std::pair(line, lineEnd);
        }
        const PangoDirection own = DirectionOf(begin, end);
        if ((line <= paragraph && !first) || own == PANGO_DIRECTION_NEUTRAL || own == direction ||
            Contains(text.substr(line, lineEnd - line), "\t") || HoldsDirectionControls(begin, end) ||
            !HoldsNoLetterOf(begin, end, direction))
            return std::nullopt;
        return std::pair(begin, end);
    }

    /// Of the line from `line` to `lineEnd`: past the last embedding, override or isolate within the bytes read at its
    /// start (`kEndsRead`), where each that it opens there is closed there, in the order opened. None where it opens
    /// none there.
    std::optional<std::size_t> PastTheControlsItOpensWith(std::size_t line, std::size_t lineEnd) const {
        const std::string_view text = std::string_view(_rich.plain).substr(0, std::min(lineEnd, line + kEndsRead));
        // Whether each still open is an isolate, which only the end of an isolate closes, and the others only the end
        // of an embedding or override.
        std::vector<bool> open;
        std::optional<std::size_t> past;
        for (std::size_t at = text.find('\xE2', line); at != std::string_view::npos && at + 2 < text.size();
             at = text.find('\xE2', at + 1)) {
            if (!HoldsDirectionControls(at, at + 3)) continue;
            const auto second = static_cast<unsigned char>(text[at + 1]);
            const auto third = static_cast<unsigned char>(text[at + 2]);
            const bool isolate = second == 0x81;
            if (third == (isolate ? 0xA9 : 0xAC)) {
                if (open.empty() || open.back() != isolate) return std::nullopt;
                open.pop_back();
            } else {
                open.push_back(isolate);
            }
            past = at + 3;
        }
        if (!open.empty()) return std::nullopt;
        return past;
    }

    /// Whether the line that begins at `line`, after a line separator in the paragraph that begins at `paragraph`, up
    /// to the next separator or to `end`, is of tabs alone and too wide to measure, where the paragraph begins its span
    /// and no run of the text's line height lies wholly inside the line (see `AddAttributes`). In the whole text each
    /// of its tabs takes the font of the letters before it on the lines before, where the shaper's run that holds it
    /// holds them too, else of those after it in that run, else the font that the style sets spaces in; so the fonts of
    /// such a line, and the height that they give it, hang on the lines about it and on where those runs end. Set at
    /// the start of a block of its own, its first tabs would take the font of spaces, where the letters before the
    /// separator may take another (a line of tabs after a Hebrew word stood 0.59 taller than in the whole text): the
    /// paragraph is rather held whole, in a block that begins where it does (see `LinesBesideThePiece`), whose runs end
    /// where the whole text's do. A run wholly inside the line, of tabs alone, would lie inside what the block leaves
    /// out, so such a line is split off as before.
    bool OpensALineOfTabsTooWideToMeasure(std::size_t paragraph, std::size_t line, std::size_t end) const {
        const std::string_view text = std::string_view(_rich.plain).substr(0, end);
        const std::size_t lineEnd = std::min(text.find(kLineSeparator, line), end);
        const RichText::Span& span = _rich.SpanAt(paragraph);
        if (lineEnd - line <= _widthAtRisk || span.begin != paragraph ||
            text.substr(line, lineEnd - line).find_first_not_of('\t') != std::string_view::npos)
            return false;
        for (std::size_t piece = span.begin; piece < lineEnd;) {
            const std::size_t next = PieceEnd(piece, span.end);
            if (piece >= line && next <= lineEnd) return false;
            piece = next;
        }
        return true;
    }

    /// Whether the line that begins at `line`, after a line separator in the paragraph that begins at `paragraph`, up
    /// to the next separator or to `end`, is too wide to measure and past what it opens with is one run of the other
    /// direction than the paragraph's (see `RunOfTheOtherWay`).
    bool OpensARunOfTheOtherWayTooWideToMeasure(std::size_t paragraph, std::size_t line, std::size_t end) const {
        const std::size_t lineEnd =
            std::min(std::string_view(_rich.plain).substr(0, end).find(kLineSeparator, line), end);
        if (lineEnd - line <= _widthAtRisk) return false;
        const PangoDirection direction = DirectionOf(paragraph, end);
        return direction != PANGO_DIRECTION_NEUTRAL && RunOfTheOtherWay(paragraph, line, lineEnd, direction);
    }

    /// Whether the line from `line` to `lineEnd` holds tabs alone: it opens with a tab, and holds besides only word
    /// joiners, which show nothing and take no width, as the tabs of a long run past its first few are written (see
    /// `WithFewTabsInARun`), or the player's own.
    bool IsALineOfTabs(std::size_t line, std::size_t lineEnd) const {
        const std::string_view text = std::string_view(_rich.plain).substr(line, lineEnd - line);
        if (text.empty() || text.front() != '\t') return false;
        for (std::size_t at = 0; at < text.size();)
            if (text[at] == '\t')
                ++at;
            else if (text.substr(at).starts_with(kWordJoiner))
                at += kWordJoiner.size();
            else
                return false;
        return true;
    }

    /// Of the line from `line` to `lineEnd`, where it is of tabs alone (see `IsALineOfTabs`) but for zero-width spaces
    /// and non-spacing marks among them, which move no stop: the tab after one advances to the stop after the one that
    /// the tab before it reached. The bytes of its tabs and word joiners, which are what carries the lines held beside
    /// a long line's piece past what the shaper measures (see `HeldBesideThePiece`); the spaces and marks count as
    /// letters. None for any other line, spacing marks and letters among its tabs included.
    std::size_t TabsOfALineOfTabs(std::size_t line, std::size_t lineEnd) const {
        const std::string_view text = std::string_view(_rich.plain).substr(line, lineEnd - line);
        if (text.empty() || text.front() != '\t') return 0;
        std::size_t tabs = 0;
        for (std::size_t at = 0; at < text.size();) {
            if (text[at] == '\t') {
                ++tabs;
                ++at;
                continue;
            }
            if (text.substr(at).starts_with(kWordJoiner)) {
                tabs += kWordJoiner.size();
                at += kWordJoiner.size();
                continue;
            }
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
            if (letter != kZeroWidthSpace &&
                (letter >= 0x110000 || g_unichar_type(letter) != G_UNICODE_NON_SPACING_MARK))
                return 0;
            at += static_cast<std::size_t>(g_unichar_to_utf8(letter, nullptr));
        }
        return tabs;
    }

    /// Whether a line of the paragraph from `paragraph` to `end` holds tabs alone, or with zero-width spaces or marks
    /// among them (see `TabsOfALineOfTabs`).
    bool HoldsALineOfTabs(std::size_t paragraph, std::size_t end) const {
        const std::string_view text = std::string_view(_rich.plain).substr(0, end);
        for (std::size_t begin = paragraph; begin < end;) {
            const std::size_t lineEnd = std::min(text.find(kLineSeparator, begin), end);
            if (TabsOfALineOfTabs(begin, lineEnd) > 0) return true;
            begin = lineEnd + kLineSeparator.size();
        }
        return false;
    }

    /// Of the line from `line` to `lineEnd`, where it holds only tabs and word joiners, and no tab between its first
    /// joiner and its last: the joiners between those two, where the rest of the line is not too wide to measure.
    std::optional<std::pair<std::size_t, std::size_t>> JoinersOfATabsLine(std::size_t line, std::size_t lineEnd) const {
        const std::string_view text = std::string_view(_rich.plain).substr(0, lineEnd);
        const std::size_t first = text.find(kWordJoiner, line);
        const std::size_t last = text.rfind(kWordJoiner);
        if (first == std::string_view::npos || last <= first) return std::nullopt;
        const std::size_t from = first + kWordJoiner.size();
        if (lineEnd - line - (last - from) > _widthAtRisk ||
            text.substr(line, first - line).find_first_not_of('\t') != std::string_view::npos ||
            text.substr(last + kWordJoiner.size()).find_first_not_of('\t') != std::string_view::npos)
            return std::nullopt;
        for (std::size_t at = from; at < last; at += kWordJoiner.size())
            if (text.compare(at, kWordJoiner.size(), kWordJoiner) != 0) return std::nullopt;
        return std::pair(from, last);
    }

    /// Of a line from `line` to `lineEnd` of tabs alone, set from a side in a paragraph of that direction beside its
    /// other lines too wide to measure, `wide`: the tabs that the block holding its lines leaves out of it (see
    /// `LinesBesideThePiece`), where the rest is not too wide to measure. Such a line shows nothing but where its tabs
    /// stand. Left to right, every line stands at the box's side, and the line shows the tabs at its ends, which carry
    /// it past the side (see `TabsCarryingPastTheSide`): it is held without those between them, each of which begins
    /// at a stop, so that its ends lie as in the whole line. Right to left, the lines line up on the widest, which is
    /// the one that stands at the box's side: where another of those lines certainly carries past this one by more
    /// than the box, as its words set alone tell (see `WidestItSets`), none of this one's tabs stands in the box, and
    /// it is held without all but its first and last tab, so that it stays the narrower beside the piece of the other.
    std::optional<std::pair<std::size_t, std::size_t>> MiddleOfATabsLine(
        std::size_t line, std::size_t lineEnd, PangoDirection direction,
        const std::vector<std::pair<std::size_t, std::size_t>>& wide) const {
        const std::string_view text = _rich.plain;
        if (text.substr(line, lineEnd - line).find_first_not_of('\t') != std::string_view::npos) return std::nullopt;
        if (direction == PANGO_DIRECTION_LTR) {
            if (!_tabsCarryingPastTheSide) {
                double stop = 0;
                _tabsCarryingPastTheSide = TabsCarryingPastTheSide(_shaper, _style, _rich, _out._box, stop);
            }
            const std::size_t carrying = *_tabsCarryingPastTheSide;
            if (carrying == 0 || 2 * carrying > _widthAtRisk || lineEnd - line <= 2 * carrying) return std::nullopt;
            return std::pair(line + carrying, lineEnd - carrying);
        }
        const double reach = ReachOfATabsLine(lineEnd - line, WidestStop());
        for (const auto& [other, otherEnd] : wide) {
            if (other == line || text.substr(other, otherEnd - other).find('\t') != std::string_view::npos) continue;
            const std::optional<double> width =
                WidestItSets(text.substr(other, otherEnd - other), _shaper, _style, _rich, _out._shapedBytes, true);
            if (width && WordsCarryPastTheLongLine(*width, reach, _style, _out._box))
                return std::pair(line + 1, lineEnd - 1);
        }
        return std::nullopt;
    }

    /// The widest stop of the text's tabs, at its largest size, thickened letters taken.
    double WidestStop() const {
        float largest = _style.size;
        for (const RichText::Span& span : _rich.spans) largest = std::max(largest, span.size.value_or(0));
        return StopsAt(_shaper, _style, largest, true, true).second + std::max(_style.embolden, 0.0f) * PANGO_SCALE;
    }

    /// How far a line of tabs of that many bytes reaches at most, at stops of that width: a stop and an eighth for
    /// each byte, and one more.
    static double ReachOfATabsLine(std::size_t bytes, double stop) {
        return (static_cast<double>(bytes) * 9 / 8 + 1) * stop;
    }

    /// Of the lines of tabs of a right-to-left paragraph set from a side, `linesOfTabs`, each within what the shaper
    /// measures (see `TabsOfALineOfTabs`), beside its lines too wide to measure, `wide`: what the block holding its
    /// lines leaves out of each (see `LinesBesideThePiece`), where a line of words among the latter certainly carries
    /// past every one of them by more than the box, as its words set alone tell (see `WidestItSets`). The lines line up
    /// on the widest, which the line of words is in the whole paragraph, so that none of their tabs stands in the box;
    /// held whole beside its piece, they would be the widest instead. So each is held without all between its first
    /// tab and its last, so that it stays the narrower and its ends keep their letters. None where any is not.
    std::vector<std::pair<std::size_t, std::size_t>> MiddlesOfTabsBesideWords(
        const std::vector<std::pair<std::size_t, std::size_t>>& linesOfTabs,
        const std::vector<std::pair<std::size_t, std::size_t>>& wide) const {
        const std::string_view text = _rich.plain;
        std::optional<double> widest;
        for (const auto& [other, otherEnd] : wide) {
            if (text.substr(other, otherEnd - other).find('\t') != std::string_view::npos) continue;
            const std::optional<double> width =
                WidestItSets(text.substr(other, otherEnd - other), _shaper, _style, _rich, _out._shapedBytes, true);
            if (width) widest = std::max(widest.value_or(0), *width);
        }
        if (!widest) return {};
        const double stop = WidestStop();
        std::vector<std::pair<std::size_t, std::size_t>> middles;
        for (const auto& [line, lineEnd] : linesOfTabs) {
            if (!WordsCarryPastTheLongLine(*widest, ReachOfATabsLine(lineEnd - line, stop), _style, _out._box))
                return {};
            // Each end left out begins at a tab, which no mark before it joins.
            const std::size_t from = text.substr(0, lineEnd).find('\t', line + 1);
            const std::size_t to = text.substr(0, lineEnd).rfind('\t');
            if (from != std::string_view::npos && from < to) middles.emplace_back(from, to);
        }
        return middles;
    }

    /// Whether the line from `line` to `lineEnd` holds no strong letter of that direction. Of ASCII only the Latin
    /// letters are strong, so only the rest is looked up.
    bool HoldsNoLetterOf(std::size_t line, std::size_t lineEnd, PangoDirection direction) const {
        const std::string_view text = _rich.plain;
        for (std::size_t at = line; at < lineEnd;) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte < 0x80) {
                if (direction == PANGO_DIRECTION_LTR && g_ascii_isalpha(static_cast<char>(byte))) return false;
                ++at;
                continue;
            }
            const std::size_t bytes = std::min<std::size_t>(g_utf8_skip[byte], lineEnd - at);
            if (DirectionOf(at, at + bytes) == direction) return false;
            at += bytes;
        }
        return true;
    }

    /// Whether the text between those bytes holds an embedding, an override or an isolate, or the end of one: U+202A
    /// to U+202E and U+2066 to U+2069.
    bool HoldsDirectionControls(std::size_t begin, std::size_t end) const {
        const std::string_view text = std::string_view(_rich.plain).substr(begin, end - begin);
        for (std::size_t at = text.find('\xE2'); at != std::string_view::npos && at + 2 < text.size();
             at = text.find('\xE2', at + 1)) {
            const auto second = static_cast<unsigned char>(text[at + 1]);
            const auto third = static_cast<unsigned char>(text[at + 2]);
            if ((second == 0x80 && third >= 0xAA && third <= 0xAE) ||
                (second == 0x81 && third >= 0xA6 && third <= 0xA9))
                return true;
        }
        return false;
    }

    /// Whether the text between those bytes holds a strong letter, whose direction it takes.
    bool HasADirection(std::size_t begin, std::size_t end) const {
        return DirectionOf(begin, end) != PANGO_DIRECTION_NEUTRAL;
    }

    /// The direction of the first strong letter between those bytes, as a layout finds it; neutral for none.
    PangoDirection DirectionOf(std::size_t begin, std::size_t end) const {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        return pango_find_base_dir(_rich.plain.data() + begin, Signed(end - begin));
        G_GNUC_END_IGNORE_DEPRECATIONS
    }

    /// The direction of the first strong letter of the paragraph that begins there, as a layout finds it; neutral for
    /// none. The paragraph is read only as far as that letter, and no character below 128, of which only the Latin
    /// letters are strong, is looked up.
    PangoDirection DirectionOfParagraph(std::size_t paragraph) const {
        const std::string_view text = _rich.plain;
        for (std::size_t at = paragraph; at < text.size();) {
            const auto byte = static_cast<unsigned char>(text[at]);
            // A layout looks for the letter no further than a zero byte.
            if (byte == '\n' || byte == '\r' || byte == 0) return PANGO_DIRECTION_NEUTRAL;
            if (byte < 0x80) {
                if (g_ascii_isalpha(static_cast<char>(byte))) return PANGO_DIRECTION_LTR;
                ++at;
                continue;
            }
            const auto bytes = std::min<std::size_t>(g_utf8_skip[byte], text.size() - at);
            if (text.substr(at).starts_with("\u2029")) return PANGO_DIRECTION_NEUTRAL;
            const PangoDirection direction = DirectionOf(at, at + bytes);
            if (direction != PANGO_DIRECTION_NEUTRAL) return direction;
            at += bytes;
        }
        return PANGO_DIRECTION_NEUTRAL;
    }

    bool InTheSameFont(const RichText::Span& a, const RichText::Span& b) const {
        return a.size.value_or(_style.size) == b.size.value_or(_style.size) && a.bold == b.bold && a.italic == b.italic;
    }

    /// The shaper lays a block out again for its wrap only where the block's lines have a width to wrap at, and only
    /// then is it counted as laid out. A block at the width it was measured at, which breaks none of its lines, breaks
    /// none in any wrap: it takes the wrap once its width changes, and is not laid out again for it.
    void SetWrap(PangoWrapMode wrap) {
        _wrap = wrap;
        for (const Block& block : _blocks) {
            const PangoWrapMode wanted = WrapOf(block);
            if (WrapSet(block.layout) == wanted) continue;
            if (HasItsMeasuredWidth(block.layout)) {
                g_object_set_data(G_OBJECT(block.layout), kWaitingWrap, GINT_TO_POINTER(wanted + 1));
                continue;
            }
            if (pango_layout_get_width(block.layout) != -1) _changed = true;
            pango_layout_set_wrap(block.layout, wanted);
        }
    }
    /// The wrap that the layout was given, or that it takes once its width changes.
    static PangoWrapMode WrapSet(PangoLayout* layout) {
        const int waiting = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(layout), kWaitingWrap));
        return waiting > 0 ? static_cast<PangoWrapMode>(waiting - 1) : pango_layout_get_wrap(layout);
    }
    static void TakeTheWaitingWrap(PangoLayout* layout) {
        pango_layout_set_wrap(layout, WrapSet(layout));
        g_object_set_data(G_OBJECT(layout), kWaitingWrap, nullptr);
    }
    /// Lines that may break between letters break only between words in a block whose places to break inside a
    /// cluster are left to break: where such a place is the only one in a word too wide for its line, the shaper
    /// breaks it there, then seeks a place between letters instead, finds none and fails.
    PangoWrapMode WrapOf(const Block& block) const {
        return block.breaksInsideClusters && _wrap == PANGO_WRAP_WORD_CHAR ? PANGO_WRAP_WORD : _wrap;
    }
    float SizeOf(const RichText::Span& span) const { return span.size.value_or(_style.size) * _out._shrink; }
    /// Measures the Latin fallback in the span's size, weight and slant, ahead of anything set in them (see `Shaper`).
    void Measure(const RichText::Span& span) const {
        _shaper.Measure(ToPango(SizeOf(span)), span.bold ? PANGO_WEIGHT_BOLD : static_cast<PangoWeight>(_style.weight),
                        span.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    }

    /// Counts what the shaper lays out.
    void Count(std::size_t begin, std::size_t end) {
        _out._shapedBytes += end - begin;
        _out._shapedAtOnce = std::max(_out._shapedAtOnce, end - begin);
    }
    /// A block laid out without a width, or cut off with "…", costs the shaper for each tab the bytes before it on its
    /// line (see `MeasureWithoutWrapping`).
    void Count(const Block& block) {
        Count(0, block.Held(block.end));
        PangoLayout* layout = block.layout;
        if (pango_layout_get_width(layout) != -1 && pango_layout_get_ellipsize(layout) == PANGO_ELLIPSIZE_NONE) return;
        _out._tabSteps += TabStepsOf(pango_layout_get_text(layout));
    }

    /// Of all the blocks, one below the other.
    Rect Extents() {
        for (const Block& block : _blocks) MeasureWithoutWrapping(block);
        // A line past the shaper's integers would be set wrong whole, where its positions overflow them, and at the
        // cost of the square of its tabs: it is too wide to measure, and is laid out only as far as the shaper
        // measures it, at this size, where what is set so is wider than any screen shows; otherwise it could not stand
        // for the whole line, which is laid out whole, as before.
        if (std::exchange(_pastTheIntegers, false)) {
            _pieces = true;
            _singleLines = true;
            _singleLinesAtThisSize = true;
            Shape(_shaped);
            SetSize(_size);
            const Rect set = Extents();
            if (PiecesStandForTheWholeLine()) return CarriesTheHeightsBeforeLaterRuns(set).value_or(set);
            if (const std::optional<Rect> wider = SetsPiecesFromTheirTabs()) return *wider;
            _singleLines = false;
            _singleLinesAtThisSize = false;
            _wholeAtThisSize = true;
            Shape(_shaped);
            SetSize(_size);
            return Extents();
        }
        if (std::exchange(_changed, false))
            for (const Block& block : _blocks)
                if (g_object_steal_data(G_OBJECT(block.layout), kCounted) == nullptr) Count(block);
        for (const Block& block : _blocks) g_object_set_data(G_OBJECT(block.layout), kCounted, nullptr);
        Rect all;
        // The blocks of a text of many lines reach further down than the shaper's units count.
        std::int64_t top = 0;
        for (Block& block : _blocks) {
            block.lifted = LeadHeight(block).value_or(0);
            const PangoRectangle logical = LogicalExtents(block);
            block.top = top - block.lifted;
            const Rect extents = FromPango(logical, block.top);
            top = block.top + logical.y + logical.height;
            if (&block == &_blocks.front()) {
                all = extents;
            } else {
                all.min = {std::min(all.min.x, extents.min.x), extents.min.y};
                all.max.x = std::max(all.max.x, extents.max.x);
            }
        }
        if (!_pieces && _shaped > _widthAtRisk && WidestLine() > kWidthMeasured) {
            _pieces = true;
            SetSize(_size);
            return Extents();
        }
        return all;
    }

    /// Whether the text holds a line of tabs that costs the shaper much where it does not wrap.
    bool LongTabRuns() const {
        if (!_longTabRuns) _longTabRuns = HasALineOfCostlyTabs(_out._text);
        return *_longTabRuns;
    }

    /// A line that does not wrap costs the shaper, for each tab on it, the runs before that tab on the line, as it
    /// sums their widths anew to find the tab's stop, and it hands each tab a run of its own; a layout given a width
    /// keeps count of that sum instead. So a block that does not wrap and holds many tabs is laid out once as wide as
    /// the shaper can measure, then as wide as its widest line, which it then holds whole: lines that do not wrap
    /// align on the widest of them as they do in that width, and the block stays as it would be without one. A block
    /// whose lines each align on their start at the left stands so at either width (see `AlignsLeft`), and is held at
    /// the first: laid out once, counted once (see `kCounted`). Where that width would break a line otherwise, the
    /// block is left without one; but where, in a box of no width, a line so broken reaches past what the shaper's
    /// integers hold, it is not laid out whole at all (see `Extents`). Each such width is the block's own only until
    /// its text, font or spans change; so is a block's word that it is left without one.
    void MeasureWithoutWrapping(const Block& block) {
        PangoLayout* layout = block.layout;
        if (pango_layout_get_width(layout) != -1 || pango_layout_get_ellipsize(layout) != PANGO_ELLIPSIZE_NONE ||
            g_object_get_data(G_OBJECT(layout), kMeasuredWidth) != nullptr || !LongTabRuns())
            return;
        const auto leftWithout = [&] {
            pango_layout_set_width(layout, -1);
            g_object_set_data(G_OBJECT(layout), kMeasuredWidth, const_cast<char*>(&kLeftWithoutAWidth));
        };
        if (std::ranges::count(std::string_view(pango_layout_get_text(layout)), '\t') <
            static_cast<std::ptrdiff_t>(kTabsInALongRun))
            return leftWithout();
        const auto widest = [&] {
            int width = 0;
            for (const GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
                PangoRectangle logical;
                pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
                width = std::max(width, logical.width);
            }
            return width;
        };
        pango_layout_set_width(layout, std::numeric_limits<int>::max());
        const int width = widest();
        Count(block);
        if (_out._box.x <= 0 && !_singleLines && !_wholeAtThisSize && _shaped > _widthAtRisk &&
            (ReachesPastTheIntegers(layout) || BreaksPastTheIntegersAfterATab(layout)) && CutKeepsEveryLine()) {
            _pastTheIntegers = true;
            pango_layout_set_width(layout, -1);
            return;
        }
        if (width <= 0 || BreaksALine(layout)) return leftWithout();
        if (AlignsLeft(layout)) {
            g_object_set_data(G_OBJECT(layout), kMeasuredWidth, const_cast<char*>(&kAtItsMeasuredWidth));
            g_object_set_data(G_OBJECT(layout), kCounted, const_cast<char*>(&kAtItsMeasuredWidth));
            return;
        }
        pango_layout_set_width(layout, width);
        if (widest() != width || BreaksALine(layout)) return leftWithout();
        g_object_set_data(G_OBJECT(layout), kMeasuredWidth, const_cast<char*>(&kAtItsMeasuredWidth));
    }
    /// Whether the layout, given a width, may break a line where it would not without one. The shaper counts a line
    /// that a line separator, a vertical tab, a form feed or a next-line mark ends as wrapped too, which it ends with
    /// or without a width; but where its lines together come near the width it was given, as wide as the shaper can
    /// measure, one may have been broken anywhere, a tab past that width at most a long stop short of it.
    static bool BreaksALine(PangoLayout* layout) {
        if (!pango_layout_is_wrapped(layout)) return false;
        const std::string_view text = pango_layout_get_text(layout);
        std::int64_t widths = 0;
        for (const GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
            auto* laid = static_cast<PangoLayoutLine*>(line->data);
            PangoRectangle logical;
            pango_layout_line_get_extents(laid, nullptr, &logical);
            widths += std::abs(logical.width);
            if (widths >= std::numeric_limits<int>::max() - kLongestStop) return true;
            if (line->next == nullptr || static_cast<const PangoLayoutLine*>(line->next->data)->is_paragraph_start)
                continue;
            const std::string_view ends =
                text.substr(0, static_cast<std::size_t>(laid->start_index) + static_cast<std::size_t>(laid->length));
            if (!ends.ends_with('\v') && !ends.ends_with('\f') && !ends.ends_with("\u0085") &&
                !ends.ends_with("\u2028"))
                return true;
            // The line after a line separator begins at the layout's side with or without a width.
            if (ends.ends_with(kLineSeparator)) widths = 0;
        }
        return false;
    }
    /// Whether the lines set as far as the shaper measures them, a line past its integers among them, are wider than
    /// any screen shows, and beside line separators each piece of them too (see `EachPieceIsWiderThan`), so that they
    /// stand for the whole lines (see `Extents`).
    bool PiecesStandForTheWholeLine() const {
        return WidestLine() > ToPango(kWidestShown) &&
               (!Contains(_rich.plain, kLineSeparator) || EachPieceIsWiderThan(ToPango(kWidestShown)));
    }
    /// Of a text in a box of no width whose line past the shaper's integers is set as far as it measures it, beside
    /// line separators, where a piece of it that shows its end is no wider than a screen, as the few letters after the
    /// line's last run (a number, a stop, a word): sets each such piece from its first tab instead, as in a box with a
    /// width (see `PieceThatShows`), which the stops of the run carry past any screen, so that it stands for the whole
    /// line beside the others, as a wider piece would, where it would be laid out whole at this size otherwise, each
    /// of its tabs costing the shaper the line before it. A text without line separators is one line as wide as the
    /// whole line: no piece that begins at a tab stands for it. Says how the text is then set, or nothing where it is
    /// set as before.
    std::optional<Rect> SetsPiecesFromTheirTabs() {
        if (_out._box.x > 0 || _piecesFromTheirTabs || !Contains(_rich.plain, kLineSeparator)) return std::nullopt;
        _piecesFromTheirTabs = true;
        Shape(_shaped);
        SetSize(_size);
        const Rect set = Extents();
        if (PiecesStandForTheWholeLine() && WordsLeftOutReachNoFurther()) return set;
        if (const std::optional<Rect> carried = CarriesTheHeightsLeftOut()) return *carried;
        if (const std::optional<Rect> without = LeavesOutTheHeightsThatMayStayOut()) return *without;
        _piecesFromTheirTabs = false;
        _tabsSetAlone.clear();
        _heightsLeftOut.clear();
        _heightsMayStayOut.clear();
        return std::nullopt;
    }
    /// Of pieces set from their tabs whose words left out could not give their height to the line (see
    /// `CarriesTheHeightsLeftOut`): where some of those pieces stand for the whole line without it (see
    /// `_heightsMayStayOut`), sets them so, as the others are set alone. Says how the text is then set, or nothing
    /// where it is laid out whole.
    std::optional<Rect> LeavesOutTheHeightsThatMayStayOut() {
        if (_heightsMayStayOut.empty()) return std::nullopt;
        for (const std::size_t tab : std::exchange(_heightsMayStayOut, {})) _heightsLeftOut.erase(tab);
        _heightsCarried.clear();
        SetSize(_size);
        const Rect set = Extents();
        if (PiecesStandForTheWholeLine() && WordsLeftOutReachNoFurther()) return set;
        return CarriesTheHeightsLeftOut();
    }
    /// Of pieces set from their tabs that stand for the whole line, where the words left out before a piece of a line
    /// left to right reach further above or below the baseline than the piece's line: sets the tab that begins each
    /// such piece as a shape of its own width that reaches as far as both together, so that the piece's line is as
    /// tall as the whole line, which takes the height of all its fonts, and its letters keep their places, the tabs
    /// after it stopping where they did. Says how the text is then set, where each such line then reaches exactly so
    /// far; or nothing, where it is laid out whole as before.
    std::optional<Rect> CarriesTheHeightsLeftOut() {
        if (_heightsLeftOut.empty() || !PiecesStandForTheWholeLine()) return std::nullopt;
        // What is recorded for a piece before one is found that cannot carry its height must not stay behind.
        const auto giveUp = [&] {
            _heightsCarried.clear();
            return std::nullopt;
        };
        std::size_t measuredPieces = 0;
        for (const Block& block : _blocks) {
            const std::size_t tab = block.begin + block.lead;
            const auto words = _heightsLeftOut.find(tab);
            if (words == _heightsLeftOut.end()) continue;
            if (block.lead > 0 || block.rightToLeft || _tabsSetAlone.contains(tab) ||
                *pango_layout_get_text(block.layout) != '\t')
                return giveUp();
            ++measuredPieces;
            Block measured = block;
            measured.heightHeld = words->second;
            const std::pair<int, int> reach = HeightHeldFor(measured);
            const std::pair<int, int> line = FirstLineReach(block.layout);
            if (reach.first >= line.first && reach.second <= line.second) continue;
            PangoLayoutLine* first = pango_layout_get_line_readonly(block.layout, 0);
            int begins = 0;
            int ends = 0;
            pango_layout_line_index_to_x(first, 0, FALSE, &begins);
            pango_layout_line_index_to_x(first, 1, FALSE, &ends);
            if (ends <= begins) return giveUp();
            _heightsCarried.insert_or_assign(
                tab,
                HeightCarried{{std::min(reach.first, line.first), std::max(reach.second, line.second)}, ends - begins});
        }
        if (measuredPieces != _heightsLeftOut.size() || _heightsCarried.empty()) return giveUp();
        SetSize(_size);
        const Rect set = Extents();
        if (!PiecesStandForTheWholeLine()) return giveUp();
        for (const Block& block : _blocks)
            if (const auto carried = _heightsCarried.find(block.begin + block.lead);
                carried != _heightsCarried.end() && FirstLineReach(block.layout) != carried->second.reach)
                return giveUp();
        return set;
    }
    /// Sets the tab that begins the block's piece, where it carries the height of the words left out before it (see
    /// `CarriesTheHeightsLeftOut`), as a shape of its width that reaches so far, whose own line height is not set.
    void CarryTheHeightLeftOut(const Block& block, PangoAttrList* attributes) const {
        const auto carried = _heightsCarried.find(block.begin + block.lead);
        if (carried == _heightsCarried.end() || block.lead > 0) return;
        const auto [above, below] = carried->second.reach;
        const PangoRectangle ink{0, 0, 0, 0};
        const PangoRectangle logical{0, above, carried->second.width, below - above};
        for (PangoAttribute* attribute :
             {pango_attr_shape_new(&ink, &logical), pango_attr_line_height_new_absolute(0)}) {
            attribute->start_index = 0;
            attribute->end_index = 1;
            pango_attr_list_insert(attributes, attribute);
        }
    }
    /// Whether the words left out before each piece set from its tab that holds them (see `WordsLeftOutBeforeItsTab`),
    /// laid out alone at the size set, reach no further above or below the baseline than the piece's line, which begins
    /// a block: the whole line is then as tall as the piece's.
    bool WordsLeftOutReachNoFurther() const {
        std::size_t measuredPieces = 0;
        for (const Block& block : _blocks) {
            const auto words = _heightsLeftOut.find(block.begin + block.lead);
            if (words == _heightsLeftOut.end()) continue;
            if (block.lead > 0) return false;
            ++measuredPieces;
            Block measured = block;
            measured.heightHeld = words->second;
            const std::pair<int, int> reach = HeightHeldFor(measured);
            const std::pair<int, int> line = FirstLineReach(block.layout);
            if (reach.first < line.first || reach.second > line.second) return false;
        }
        return measuredPieces == _heightsLeftOut.size();
    }
    /// How far above and below its baseline the layout's first line reaches, in the shaper's units.
    static std::pair<int, int> FirstLineReach(PangoLayout* layout) {
        PangoLayoutIter* iterator = pango_layout_get_iter(layout);
        PangoRectangle line;
        pango_layout_iter_get_line_extents(iterator, nullptr, &line);
        const int baseline = pango_layout_iter_get_baseline(iterator);
        pango_layout_iter_free(iterator);
        return {line.y - baseline, line.y + line.height - baseline};
    }
    /// Whether each block that holds a piece of its line, where paragraphs too wide to measure are cut off to one line,
    /// is wider than that: one that begins after its line's start or ends before its end. One whose line is beside
    /// others between line separators may be narrower than the widest.
    bool EachPieceIsWiderThan(int width) const {
        const std::string_view text = _rich.plain;
        for (const Block& block : _blocks) {
            const std::string_view after = text.substr(std::min(block.end, text.size()));
            const bool endsItsLine = after.empty() || after.front() == '\n' || after.front() == '\r' ||
                                     after.starts_with(kLineSeparator) || after.starts_with("\u2029");
            if ((block.opens || !endsItsLine) && LogicalExtents(block).width <= width) return false;
        }
        return true;
    }
    /// Whether each line of the text stays whole where every paragraph too wide to measure is cut off to one line (see
    /// `Parts`): the line after each line separator in such a paragraph begins a block of its own there, as the shaper
    /// ends a line at a line separator with or without a width; vertical tabs, form feeds and next-line marks end none
    /// without one.
    bool CutKeepsEveryLine() const {
        const std::string_view text = _rich.plain;
        if (!Contains(text, kLineSeparator)) return true;
        for (std::size_t paragraph = 0; paragraph < text.size();) {
            const auto [end, following] = ParagraphEnd(paragraph, text.size());
            std::size_t line = paragraph;
            bool held = false;
            while (end - line > _widthAtRisk) {
                const std::optional<LineAfter> next = LineAfterASeparator(paragraph, line, end, held);
                if (!next) break;
                line = next->begin;
                held = held || next->rightToLeft.has_value();
            }
            if (end - line > _widthAtRisk &&
                text.substr(line, end - line).find(kLineSeparator) != std::string_view::npos)
                return false;
            if (following <= paragraph) break;
            paragraph = following;
        }
        return true;
    }
    /// Whether a paragraph of the layout, set as wide as the shaper can measure, reaches past what its integers hold,
    /// where it broke each line just after a tab and those lines together are wider than that. The shaper breaks a
    /// line only where it passes the width that it was given, and a break after a tab joins or kerns no letter
    /// otherwise, so a line a few letters past those integers is told without the margin that `ReachesPastTheIntegers`
    /// allows at each break. The lines' widths do not add up to the one line's: the shaper squeezes the tabs past the
    /// width into what is left of their line, and may set those of a broken line wider than on the one line, so they
    /// tell neither how wide the one line is nor by how much it is past.
    static bool BreaksPastTheIntegersAfterATab(PangoLayout* layout) {
        const std::string_view text = pango_layout_get_text(layout);
        std::int64_t widths = 0;
        bool afterTabs = true;
        for (const GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
            const auto* laid = static_cast<const PangoLayoutLine*>(line->data);
            const auto start = static_cast<std::size_t>(laid->start_index);
            if (laid->is_paragraph_start || text.substr(0, start).ends_with(kLineSeparator)) {
                widths = 0;
                afterTabs = true;
            } else {
                afterTabs = afterTabs && start > 0 && text[start - 1] == '\t';
            }
            for (const GSList* run = laid->runs; run; run = run->next) {
                const PangoGlyphString* glyphs = static_cast<const PangoGlyphItem*>(run->data)->glyphs;
                for (int i = 0; i < glyphs->num_glyphs; ++i) widths += glyphs->glyphs[i].geometry.width;
            }
            if (afterTabs && widths > std::numeric_limits<int>::max()) return true;
        }
        return false;
    }
    /// Whether a paragraph of the layout, set as wide as the shaper can measure, reaches past what its integers hold
    /// once its lines join: each line that it broke into ends short of where its letters stand on the one line by at
    /// most a stop, no wider than the widest byte, and a few letters joined or kerned otherwise at the break. A line
    /// separator ends a line whatever the width, so the lines after it are summed anew.
    bool ReachesPastTheIntegers(PangoLayout* layout) const {
        float largest = _style.size;
        for (const RichText::Span& span : _rich.spans) largest = std::max(largest, span.size.value_or(0));
        const double lost =
            2 * (kWidestPerByte * largest * _out._shrink + std::max(_style.embolden, 0.0f)) * PANGO_SCALE;
        const std::string_view text = pango_layout_get_text(layout);
        double widths = 0;
        double lines = 0;
        for (const GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
            const auto* laid = static_cast<const PangoLayoutLine*>(line->data);
            if (laid->is_paragraph_start ||
                std::string_view(text.data(), static_cast<std::size_t>(laid->start_index)).ends_with(kLineSeparator))
                widths = lines = 0;
            for (const GSList* run = laid->runs; run; run = run->next) {
                const PangoGlyphString* glyphs = static_cast<const PangoGlyphItem*>(run->data)->glyphs;
                for (int i = 0; i < glyphs->num_glyphs; ++i) widths += glyphs->glyphs[i].geometry.width;
            }
            ++lines;
            if (widths - lines * lost > std::numeric_limits<int>::max()) return true;
        }
        return false;
    }
    static bool HasItsMeasuredWidth(PangoLayout* layout) {
        return g_object_get_data(G_OBJECT(layout), kMeasuredWidth) == &kAtItsMeasuredWidth;
    }
    /// The width that the engine gave the layout: none where it holds only the one it was measured at.
    static int OwnWidth(PangoLayout* layout) {
        return HasItsMeasuredWidth(layout) ? -1 : pango_layout_get_width(layout);
    }
    static void WithoutItsMeasuredWidth(PangoLayout* layout) {
        const bool measured = HasItsMeasuredWidth(layout);
        TakeTheWaitingWrap(layout);
        g_object_set_data(G_OBJECT(layout), kMeasuredWidth, nullptr);
        g_object_set_data(G_OBJECT(layout), kCounted, nullptr);
        if (measured) pango_layout_set_width(layout, -1);
    }
    static void SetWidth(PangoLayout* layout, int width) {
        TakeTheWaitingWrap(layout);
        g_object_set_data(G_OBJECT(layout), kMeasuredWidth, nullptr);
        pango_layout_set_width(layout, width);
    }
    static constexpr const char* kMeasuredWidth = "measured width";
    static constexpr const char* kWaitingWrap = "waiting wrap";
    /// Set on a layout counted as laid out where it was measured, which the text's next measure does not count again;
    /// dropped with its measured width, as the layout is then laid out anew.
    static constexpr const char* kCounted = "counted";
    static constexpr int kLongestStop = 1 << 24;
    static constexpr char kAtItsMeasuredWidth = 1;
    static constexpr char kLeftWithoutAWidth = 2;

    /// The block's layout, its lines made, to be measured or read. The shaper sets the "…" that cuts a line off with
    /// the attributes of the first letter that it hides; where that is a picture, its shape too, which would measure
    /// the "…" as that picture once for each letter hidden, wider than the box. The "…" keeps its own glyph's width
    /// there, as before a letter. What measures the lines of a block cut off so, or reads their runs, comes here first.
    static PangoLayout* LaidOut(const Block& block) {
        if (pango_layout_get_ellipsize(block.layout) == PANGO_ELLIPSIZE_NONE) return block.layout;
        for (const GSList* line = pango_layout_get_lines(block.layout); line; line = line->next) {
            for (const GSList* run = static_cast<const PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
                PangoAnalysis& analysis = static_cast<PangoGlyphItem*>(run->data)->item->analysis;
                if ((analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) == 0) continue;
                for (GSList* attribute = analysis.extra_attrs; attribute;) {
                    GSList* next = attribute->next;
                    auto* shape = static_cast<PangoAttribute*>(attribute->data);
                    if (shape->klass->type == PANGO_ATTR_SHAPE) {
                        analysis.extra_attrs = g_slist_delete_link(analysis.extra_attrs, attribute);
                        pango_attribute_destroy(shape);
                    }
                    attribute = next;
                }
            }
        }
        return block.layout;
    }

    /// The tab stop of the font that the layout is set in, in the shaper's units.
    std::int64_t StopOf(PangoLayout* of) const {
        PangoLayout* layout = pango_layout_new(_shaper.context);
        pango_layout_set_font_description(layout, pango_layout_get_font_description(of));
        pango_layout_set_text(layout, "\t\t", 2);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        g_object_unref(layout);
        return logical.width / 2;
    }

    /// Of the block's own lines, once the height of its lead is known.
    static PangoRectangle LogicalExtents(const Block& block) {
        PangoRectangle logical;
        pango_layout_get_extents(LaidOut(block), nullptr, &logical);
        // The empty line before the lead is as wide as nothing too.
        logical.y += block.lifted;
        logical.height -= block.lifted;
        if (block.through == block.end) return logical;
        // The empty line after the end is as wide as nothing, which the extents leave out of their width.
        PangoLayoutIter* iterator = pango_layout_get_iter(block.layout);
        while (!block.IsAfterTheEnd(pango_layout_iter_get_line_readonly(iterator)) &&
               pango_layout_iter_next_line(iterator)) {
        }
        if (block.IsAfterTheEnd(pango_layout_iter_get_line_readonly(iterator))) {
            PangoRectangle line;
            pango_layout_iter_get_line_extents(iterator, nullptr, &line);
            logical.height = line.y - logical.y;
        }
        pango_layout_iter_free(iterator);
        return logical;
    }

    /// How far below the top of the block's layout its own lines begin, in the shaper's units: none where it has no
    /// lead, and not known where the layout's height leaves them out.
    static std::optional<int> LeadHeight(const Block& block) {
        if (block.lead == 0) return 0;
        PangoLayoutIter* iterator = pango_layout_get_iter(LaidOut(block));
        while (block.IsLead(pango_layout_iter_get_line_readonly(iterator)) && pango_layout_iter_next_line(iterator)) {
        }
        const bool own = !block.IsLead(pango_layout_iter_get_line_readonly(iterator));
        PangoRectangle line;
        pango_layout_iter_get_line_extents(iterator, nullptr, &line);
        pango_layout_iter_free(iterator);
        return own ? std::optional<int>(line.y) : std::nullopt;
    }

    bool Fits() {
        const Vec2 size = Extents().Size() - kFitTolerance;
        return (_out._box.x <= 0 || size.x <= _out._box.x) && (_out._box.y <= 0 || size.y <= _out._box.y) &&
               !(_out._box.x > 0 && _shaped > _widthAtRisk && HasLineWiderThan(_out._box.x + kFitTolerance));
    }

    bool HasLineWiderThan(float width) const { return WidestLine() > ToPango(width); }

    /// The width of the widest line, counted past the shaper's own fixed-point width, which a long line overflows; of
    /// the lines that begin before `before`, where that is given.
    std::int64_t WidestLine(std::optional<std::size_t> before = std::nullopt) const {
        return WidestLineAndItsGlyphs(before).first;
    }

    /// The same, with the count of the glyphs on that line.
    std::pair<std::int64_t, std::size_t> WidestLineAndItsGlyphs(
        std::optional<std::size_t> before = std::nullopt) const {
        std::pair<std::int64_t, std::size_t> widest{0, 0};
        for (const Block& block : _blocks) {
            for (const GSList* line = pango_layout_get_lines_readonly(block.layout); line; line = line->next) {
                const auto* laid = static_cast<const PangoLayoutLine*>(line->data);
                if (before && block.TextAt(static_cast<std::size_t>(laid->start_index)) >= *before) return widest;
                std::pair<std::int64_t, std::size_t> wide{0, 0};
                for (const GSList* run = laid->runs; run; run = run->next) {
                    const PangoGlyphString* glyphs = static_cast<const PangoGlyphItem*>(run->data)->glyphs;
                    for (int i = 0; i < glyphs->num_glyphs; ++i) wide.first += glyphs->glyphs[i].geometry.width;
                    wide.second += static_cast<std::size_t>(glyphs->num_glyphs);
                }
                if (wide.first > widest.first) widest = wide;
            }
        }
        return widest;
    }

    void SetSize(float size) {
        if (size != _size) {
            _wholeAtThisSize = _piecesFromTheirTabs = false;
            _tabsSetAlone.clear();
            _heightsLeftOut.clear();
            _heightsMayStayOut.clear();
            _heightsCarried.clear();
        }
        if (_singleLinesAtThisSize && size != _size) {
            _singleLinesAtThisSize = false;
            _singleLines = false;
            Shape(_shaped);
        }
        _size = size;
        _out._shrink = size / _style.size;
        PangoFontDescription* font = FontOf(_shaper, _style, size);
        for (Block& block : _blocks) {
            WithoutItsMeasuredWidth(block.layout);
            pango_layout_set_font_description(block.layout, font);
            SetAttributes(block);
        }
        pango_font_description_free(font);
        _changed = true;
    }

    /// The spans that reach into the block's own text, and those that begin at its start. Its lead is set in the font
    /// that the text begins in, as the first block is at its start.
    void SetAttributes(Block& block) const {
        PangoAttrList* attributes = pango_attr_list_new();
        if (block.lead > 0) {
            const RichText::Span& first = _rich.spans.front();
            const auto add = [&](PangoAttribute* attribute) {
                attribute->start_index = 0;
                attribute->end_index = static_cast<guint>(block.lead);
                pango_attr_list_insert(attributes, attribute);
            };
            Measure(first);
            if (first.size) add(pango_attr_size_new_absolute(ToPango(SizeOf(first))));
            if (block.leadLine > 0) add(pango_attr_line_height_new_absolute(block.leadLine));
            if (first.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
            if (first.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
        }
        const std::size_t own = block.begin + block.lead;
        auto span = std::ranges::partition_point(
            _rich.spans, [&](const RichText::Span& before) { return before.end <= own && before.begin < own; });
        for (; span != _rich.spans.end() && (span->begin < block.through || span->begin == own); ++span)
            AddAttributes(attributes, *span, block);
        // The joiners that stand for tabs past the side of the box take no room, as those tabs show none, nor the
        // space between letters of a text set bolder: so they are white space that hangs past the side as the tabs do.
        if (_style.embolden > 0 && IsSpaceable()) {
            auto run = std::ranges::lower_bound(_pastTheSide, std::pair(own, std::size_t{0}));
            if (run != _pastTheSide.begin()) --run;
            for (; run != _pastTheSide.end() && run->first < block.through; ++run) {
                const std::size_t joiners =
                    std::min(_rich.plain.find_last_not_of('\t', run->second - 1) + 1, run->second);
                const std::size_t from = std::max(run->first, own);
                const std::size_t to = std::min(joiners, block.through);
                if (from >= to) continue;
                PangoAttribute* attribute = pango_attr_letter_spacing_new(0);
                attribute->start_index = static_cast<guint>(block.Held(from));
                attribute->end_index = static_cast<guint>(block.Held(to));
                pango_attr_list_insert(attributes, attribute);
            }
        }
        // Lines break only where a caret may stand: between clusters.
        const auto held =
            LineBreaksInsideClusters(std::string_view(pango_layout_get_text(block.layout), block.Held(block.through)));
        block.breaksInsideClusters = !held;
        WithoutItsMeasuredWidth(block.layout);
        if (pango_layout_get_wrap(block.layout) != WrapOf(block)) pango_layout_set_wrap(block.layout, WrapOf(block));
        for (const auto& [from, to] : held.value_or(std::vector<std::pair<std::size_t, std::size_t>>{})) {
            PangoAttribute* attribute = pango_attr_allow_breaks_new(FALSE);
            attribute->start_index = static_cast<guint>(from);
            attribute->end_index = static_cast<guint>(to);
            pango_attr_list_insert(attributes, attribute);
        }
        if (_piecesFromTheirTabs) CarryTheHeightLeftOut(block, attributes);
        // A line that takes the height of words that it does not hold takes it from its last joiner, set as a shape of
        // that height and no width, whose own line height is not set, so that none of its letters moves.
        std::optional<std::pair<int, int>> reach;
        PangoAttrList* withoutTheHeight = nullptr;
        std::vector<RunShift> shifts;
        if (block.heightHeld) {
            reach = HeightHeldFor(block, &shifts);
            withoutTheHeight = pango_attr_list_copy(attributes);
            HoldTheHeight(block, attributes, *reach);
        }
        pango_layout_set_attributes(block.layout, attributes);
        pango_attr_list_unref(attributes);
        // Where the line measured begins as the whole line does, and the block's letters reach otherwise, they stand
        // where the shaper set them there, off the baseline, as before a Han word that begins the line.
        PangoAttrList* moves = withoutTheHeight;
        if (withoutTheHeight && LastLineReach(block.layout) != *reach &&
            (moves = ShiftedAsMeasured(block, withoutTheHeight, shifts)) != withoutTheHeight) {
            PangoAttrList* shifted = pango_attr_list_copy(moves);
            HoldTheHeight(block, shifted, *reach);
            pango_layout_set_attributes(block.layout, shifted);
            pango_attr_list_unref(shifted);
            _out._shapedBytes += block.Held(block.through);
        }
        // The shaper sets the line's height from all its fonts and line heights together, not from each alone: where
        // the fonts before the cut and the shape make a line that reaches otherwise than the one measured, as Han
        // before the run does, whose font reaches past its line height, the shape moves, a few times at most, each at
        // the cost of laying the line out again; where the line still reaches otherwise, it takes the height of those
        // fonts alone, at the cost of one more.
        if (withoutTheHeight) {
            std::pair<int, int> shape = *reach;
            for (int tries = 0; tries < kShapeMoves; ++tries) {
                const std::pair<int, int> got = LastLineReach(block.layout);
                if (got == *reach) break;
                // The shaper may set the shape off the baseline, by as much as the line then reaches past the words'
                // height on one side: the shape moves back by as much, both its edges; where the line reaches past on
                // neither side, each edge moves by as much as the line falls short there.
                const int off = got.first < reach->first     ? reach->first - got.first
                                : got.second > reach->second ? reach->second - got.second
                                                             : 0;
                shape = off != 0 ? std::pair(shape.first + off, shape.second + off)
                                 : std::pair(shape.first + (reach->first - got.first),
                                             shape.second + (reach->second - got.second));
                PangoAttrList* moved = pango_attr_list_copy(moves);
                HoldTheHeight(block, moved, shape);
                pango_layout_set_attributes(block.layout, moved);
                pango_attr_list_unref(moved);
                _out._shapedBytes += block.Held(block.through);
            }
            if (LastLineReach(block.layout) != *reach) {
                // A letter that stands for the height, past a piece, stays a shape, of no height either.
                if (_rich.plain.compare(block.end - block.heightHeld->stands, block.heightHeld->stands, kWordJoiner) !=
                    0)
                    HoldTheHeight(block, withoutTheHeight, {0, 0});
                pango_layout_set_attributes(block.layout, withoutTheHeight);
                _out._shapedBytes += block.Held(block.through);
            }
            if (moves != withoutTheHeight) pango_attr_list_unref(moves);
            pango_attr_list_unref(withoutTheHeight);
        }
    }

    /// Sets the block's last character, which stands for the height held (its last joiner past a cut), as a shape of
    /// no width that reaches so far above and below the baseline, in the shaper's units, and whose own line height is
    /// not set.
    static void HoldTheHeight(const Block& block, PangoAttrList* attributes, std::pair<int, int> reach) {
        const PangoRectangle ink{0, 0, 0, 0};
        const PangoRectangle logical{0, reach.first, 0, reach.second - reach.first};
        for (PangoAttribute* attribute :
             {pango_attr_shape_new(&ink, &logical), pango_attr_line_height_new_absolute(0)}) {
            attribute->start_index = static_cast<guint>(block.Held(block.end - block.heightHeld->stands));
            attribute->end_index = static_cast<guint>(block.Held(block.end));
            pango_attr_list_insert(attributes, attribute);
        }
    }

    /// A stretch of the text that the shaper set so far above the baseline of its line, in its units.
    struct RunShift {
        std::size_t begin;
        std::size_t end;
        int up;
    };

    /// Of the line measured for a block's height (see `HeightHeldFor`), where it begins as the block's whole line
    /// does: the runs of the block's own letters that the shaper set off their line's baseline. The shaper lines up a
    /// line's fonts on the baseline of the script that the line begins in, so Latin letters after Han stand higher
    /// than after Latin ones, and reach less far below.
    static std::vector<RunShift> RunShiftsOf(const Block& measured, const Block& block) {
        std::vector<RunShift> shifts;
        if (!block.opens || measured.begin != *block.opens) return shifts;
        PangoLayoutIter* iterator = pango_layout_get_iter(measured.layout);
        do {
            const PangoGlyphItem* run = pango_layout_iter_get_run_readonly(iterator);
            if (!run || run->y_offset == 0) continue;
            const std::size_t begin = measured.TextAt(static_cast<std::size_t>(run->item->offset));
            const std::size_t end = begin + static_cast<std::size_t>(run->item->length);
            if (begin < block.end && end > block.begin + block.lead) shifts.push_back({begin, end, run->y_offset});
        } while (pango_layout_iter_next_run(iterator));
        pango_layout_iter_free(iterator);
        return shifts;
    }

    /// A copy of the block's attributes with each of its runs set as far off the baseline as in the line measured, by
    /// how far that is from where the shaper set it in the block; the same attributes where none moves.
    static PangoAttrList* ShiftedAsMeasured(const Block& block, PangoAttrList* attributes,
                                            const std::vector<RunShift>& shifts) {
        if (shifts.empty()) return attributes;
        PangoAttrList* shifted = nullptr;
        PangoLayoutIter* iterator = pango_layout_get_iter(block.layout);
        do {
            const PangoGlyphItem* run = pango_layout_iter_get_run_readonly(iterator);
            if (!run || !run->item->analysis.font) continue;
            const auto held = static_cast<std::size_t>(run->item->offset);
            const std::size_t at = block.TextAt(held);
            const auto measured = std::ranges::find_if(
                shifts, [&](const RunShift& shift) { return shift.begin <= at && at < shift.end; });
            if (measured == shifts.end() || measured->up == run->y_offset) continue;
            if (!shifted) shifted = pango_attr_list_copy(attributes);
            PangoAttribute* attribute = pango_attr_rise_new(measured->up - run->y_offset);
            attribute->start_index = static_cast<guint>(held);
            attribute->end_index = static_cast<guint>(held + static_cast<std::size_t>(run->item->length));
            pango_attr_list_insert(shifted, attribute);
        } while (pango_layout_iter_next_run(iterator));
        pango_layout_iter_free(iterator);
        return shifted ? shifted : attributes;
    }

    /// How far above and below its baseline the layout's last line reaches, in the shaper's units.
    static std::pair<int, int> LastLineReach(PangoLayout* layout) {
        PangoLayoutIter* iterator = pango_layout_get_iter(layout);
        while (pango_layout_iter_next_line(iterator)) {
        }
        PangoRectangle line;
        pango_layout_iter_get_line_extents(iterator, nullptr, &line);
        const int baseline = pango_layout_iter_get_baseline(iterator);
        pango_layout_iter_free(iterator);
        return {line.y - baseline, line.y + line.height - baseline};
    }

    /// Of a block whose line takes the height of words past its run alone: how far above and below its baseline the
    /// line that holds them reaches, in the shaper's units, laid out at the block's size as a line set from the left
    /// holds them: the letters before them choose the fonts of the digits, stops and spaces among them. It costs the
    /// shaper that line.
    std::pair<int, int> HeightHeldFor(const Block& block, std::vector<RunShift>* shifts = nullptr) const {
        const Block::HeightHeld& held = *block.heightHeld;
        Block measured{pango_layout_copy(block.layout), held.begin, held.end, held.end, held.end, 0, block.rightToLeft};
        measured.lineLeftOut = held.leftOut;
        SetText(measured);
        SetAttributes(measured);
        pango_layout_set_height(measured.layout, -1);
        pango_layout_set_ellipsize(measured.layout, PANGO_ELLIPSIZE_NONE);
        pango_layout_set_width(measured.layout, -1);
        _out._shapedBytes += measured.Held(measured.end);
        _out._tabSteps += TabStepsOf(pango_layout_get_text(measured.layout));
        const std::pair<int, int> reach = LastLineReach(measured.layout);
        if (shifts) *shifts = RunShiftsOf(measured, block);
        g_object_unref(measured.layout);
        return reach;
    }

    /// The span's attributes, from the start of the block's own text.
    void AddAttributes(PangoAttrList* attributes, const RichText::Span& span, const Block& block) const {
        const std::size_t own = block.begin + block.lead;
        const auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = static_cast<guint>(block.Held(std::max(span.begin, own)));
            attribute->end_index = static_cast<guint>(block.Held(std::max(span.end, own)));
            pango_attr_list_insert(attributes, attribute);
        };
        const float size = SizeOf(span);
        Measure(span);
        // The shaper measures each run of letters of one font in its fixed-point units, which a run of a line too wide
        // overflows, and then sets it on one line: the line height of such a text comes in pieces, which end runs.
        const std::size_t end = std::max(span.end, own);
        for (std::size_t piece = std::max(span.begin, own);;) {
            std::size_t next = PieceEnd(piece, end);
            // The tabs that begin a piece of a line past them, as the line holds them (see
            // `TakesTheLinesHeightFromItsTab`).
            if (piece == own && _piecesFromTheirTabs && _tabsSetAlone.contains(own))
                next = std::min(next, _rich.plain.find_first_not_of('\t', own));
            PangoAttribute* attribute = pango_attr_line_height_new_absolute(ToPango(size * kLineHeight));
            attribute->start_index = static_cast<guint>(block.Held(piece));
            attribute->end_index = static_cast<guint>(block.Held(next));
            pango_attr_list_insert(attributes, attribute);
            if (next >= end) break;
            piece = next;
        }
        if (span.size) add(pango_attr_size_new_absolute(ToPango(size)));
        if (span.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        if (span.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
        if (_style.embolden > 0 && IsSpaceable())
            add(pango_attr_letter_spacing_new(ToPango(_style.embolden * _out._shrink)));
        if (!span.sprite.empty()) {
            const PangoRectangle box{0, -ToPango(size * kSpriteAscent), ToPango(size * kSpriteSize),
                                     ToPango(size * kSpriteSize)};
            add(pango_attr_shape_new(&box, &box));
        }
    }

    /// Where a piece of the text that begins there ends: after a space some way on, or at the most bytes that a run
    /// may hold, since the shaper does not join letters across a space.
    std::size_t PieceEnd(std::size_t begin, std::size_t end) const {
        if (!_pieces || end - begin <= _widthAtRisk) return end;
        const std::size_t space = _rich.plain.find(' ', begin + _widthAtRisk / 2);
        return space < begin + _widthAtRisk ? space + 1 : ClusterStart(begin + _widthAtRisk);
    }

    /// Whether the character at that byte ends a line inside its paragraph: a line separator does; a vertical tab, a
    /// form feed or U+0085 joins the letters about it on one line, as the shaper sets them.
    bool EndsALine(std::size_t at) const { return _rich.plain.compare(at, kLineSeparator.size(), kLineSeparator) == 0; }

    /// Of a line that does not wrap laid out only from `from` to `to` of the line that ends at `end`: the words past
    /// `to`, in the order of the text, that it holds as well, the first of each font that the shaper would set its
    /// letters in and that the piece lacks on its last line, which they are held on. The whole line is as tall as all
    /// its fonts, and as its spans of other sizes or pictures; they lie far past the box's side. The font is told
    /// without shaping, from the letter's script, or where it has none of its own that of the letters before it and the
    /// letter's block of the alphabet, and the span's size and weight: a word held more than needs be lies past the box
    /// and takes a height that the whole line has. Each word runs from the space before it to the space after it, so
    /// that the shaper reads the same letters around it as in the whole line, and the cost is one reading of the line
    /// and a few words shaped. Where the line takes more fonts than it holds words for, as many spans of sizes of their
    /// own, each font is held at its largest size alone, the tallest of it, in the word of its first letter of that
    /// size.
    std::vector<std::pair<std::size_t, std::size_t>> TallerPastThePiece(std::size_t from, std::size_t to,
                                                                        std::size_t end) const {
        // Past so many words, the line holds no more.
        constexpr std::size_t kMostWords = 32;
        constexpr std::size_t kLongestWord = 64;
        const std::string_view text = _rich.plain;
        using Font = std::tuple<float, bool, bool, bool, int, std::uint32_t>;
        std::set<Font> fonts;
        std::vector<std::pair<std::size_t, std::size_t>> words;
        // Most letters take the font of the letter before them.
        Font seen{-1.0f, false, false, false, 0, 0};
        auto span = std::ranges::upper_bound(_rich.spans, from, {}, &RichText::Span::end);
        int script = G_UNICODE_SCRIPT_LATIN;
        bool strong = HasADirection(from, to);
        // The letters that the words held leave unread, up to there.
        std::size_t read = from;
        // Each font but its size, with its largest size and the word held for it past the piece, read from every
        // letter, for a line of more fonts than words.
        struct Tallest {
            float size;
            std::optional<std::pair<std::size_t, std::size_t>> word;
        };
        std::map<std::tuple<bool, bool, bool, int, std::uint32_t>, Tallest> tallest;
        std::optional<std::pair<std::size_t, std::size_t>> firstStrong;
        Font seenOfAll = seen;
        int scriptOfAll = script;
        bool strongOfAll = strong;
        const auto wordAround = [&](std::size_t at, std::size_t next) {
            const std::size_t space = text.rfind(' ', at);
            std::size_t first = space == std::string_view::npos || space < to ? to : space + 1;
            if (at - first > kLongestWord) first = ClusterStart(at);
            // A letter past ASCII that shows nothing, as a mark of direction, takes the font of the letter before it;
            // first in a word held after what is left out, it would begin a run in the style's own font, at that
            // font's height. So its word begins at the last letter before it that shows.
            if (static_cast<unsigned char>(text[at]) >= 0x80 && !g_unichar_isgraph(g_utf8_get_char(text.data() + at)))
                for (std::size_t before = at; before > to && at - before < kLongestWord;) {
                    before = CharacterStart(before - 1);
                    if (g_unichar_isgraph(g_utf8_get_char(text.data() + before))) {
                        first = std::min(first, std::max(to, ClusterStart(before)));
                        break;
                    }
                }
            std::size_t last = std::min(text.find(' ', next), end);
            if (last < end) ++last;
            if (last - next > kLongestWord) last = std::max(next, ClusterStart(next + kLongestWord));
            return std::pair(first, last);
        };
        for (std::size_t at = from; at < end;) {
            while (span != _rich.spans.end() && span->end <= at) ++span;
            const auto byte = static_cast<unsigned char>(text[at]);
            const std::size_t next = std::min(end, at + static_cast<std::size_t>(g_utf8_skip[byte]));
            // The word joiners that stand for tabs past the side of the box take the font of the letters around them.
            if (text.compare(at, 3, "\u2060") == 0) {
                at = next;
                continue;
            }
            // A line break inside the piece begins the line that the words are held on, whose height owes nothing to
            // the fonts of the lines before it: a font that only those take is held again.
            if (at < to && EndsALine(at)) {
                fonts.clear();
                tallest.clear();
                seen = seenOfAll = Font{-1.0f, false, false, false, 0, 0};
            }
            std::uint32_t block = 0;
            std::optional<int> own;
            if (byte >= 0x80) {
                const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(next - at));
                const GUnicodeScript letterScript =
                    letter < 0x110000 ? g_unichar_get_script(letter) : G_UNICODE_SCRIPT_UNKNOWN;
                if (letterScript == G_UNICODE_SCRIPT_COMMON || letterScript == G_UNICODE_SCRIPT_INHERITED ||
                    letterScript == G_UNICODE_SCRIPT_UNKNOWN)
                    block = (letter >> 7) + 1;
                else
                    own = letterScript;
                // Latin letters past the first blocks of accents, as of phonetics or set full width, are often
                // taken from other fonts than the rest of the alphabet.
                if (letterScript == G_UNICODE_SCRIPT_LATIN && letter >= kLatinOfOtherFonts) block = (letter >> 7) + 1;
            } else if (g_ascii_isalpha(static_cast<char>(byte))) {
                own = G_UNICODE_SCRIPT_LATIN;
            }
            const bool inSpan = span != _rich.spans.end();
            const bool bold = inSpan && span->bold;
            const bool italic = inSpan && span->italic;
            const bool picture = inSpan && !span->sprite.empty();
            const auto strongLetter = [&] {
                return byte < 0x80 ? g_ascii_isalpha(static_cast<char>(byte)) != 0 : HasADirection(at, next);
            };
            if (words.size() < kMostWords && at >= read) {
                script = own.value_or(script);
                const float spanSize = inSpan ? span->size.value_or(0) : 0.0f;
                const Font font(spanSize, bold, italic, picture, script, block);
                // A digit or a stop after letters of a script may take another font than theirs: it takes a word of
                // its own where they have none at its size, and leaves theirs to the letters of that script after it.
                // After letters of a script other than Latin it takes one even where theirs is held: the shaper may
                // take it from the style's own font, of another height, where their font is a fallback.
                const bool stop = byte > ' ' && byte < 0x80 && !own;
                const Font taken = stop ? Font(spanSize, bold, italic, picture, script, 1) : font;
                const bool ownStop = stop && script != G_UNICODE_SCRIPT_LATIN;
                bool fresh = taken != seen && (ownStop || !fonts.contains(font)) && fonts.insert(seen = taken).second;
                // Past a beginning without a strong letter, the line's first takes a word too, which sets the
                // direction.
                if (!strong && at >= to && strongLetter()) strong = fresh = true;
                if (fresh && at >= to) {
                    auto [first, last] = wordAround(at, next);
                    if (!words.empty() && first < words.back().second) first = words.back().second;
                    if (first < last) words.emplace_back(first, last);
                    read = last;
                }
            }
            scriptOfAll = own.value_or(scriptOfAll);
            const float size = inSpan ? span->size.value_or(_style.size) : _style.size;
            // A digit, a stop or a space after letters of a script may take another font than theirs, of another
            // height.
            const std::uint32_t blockOfAll = byte < 0x80 && !own ? 1 : block;
            const Font font(size, bold, italic, picture, scriptOfAll, blockOfAll);
            if (font != seenOfAll) {
                seenOfAll = font;
                auto known = tallest.find({bold, italic, picture, scriptOfAll, blockOfAll});
                if (known == tallest.end() && tallest.size() < kMostWords)
                    known = tallest.emplace(std::tuple(bold, italic, picture, scriptOfAll, blockOfAll), Tallest{-1, {}})
                                .first;
                if (known != tallest.end() && size > known->second.size) {
                    known->second = {size, std::nullopt};
                    if (at >= to) known->second.word = wordAround(at, next);
                }
            }
            if (!strongOfAll && at >= to && strongLetter()) {
                strongOfAll = true;
                firstStrong = wordAround(at, next);
            }
            at = next;
        }
        if (words.size() < kMostWords) return words;
        std::vector<std::pair<std::size_t, std::size_t>> held;
        if (firstStrong) held.push_back(*firstStrong);
        for (const auto& [font, largest] : tallest)
            if (largest.word) held.push_back(*largest.word);
        std::ranges::sort(held);
        words.clear();
        for (const auto& [first, last] : held) {
            if (!words.empty() && first <= words.back().second)
                words.back().second = std::max(words.back().second, last);
            else if (first < last)
                words.emplace_back(first, last);
        }
        return words;
    }

    /// Of a line that does not wrap from `paragraph` to `end`, too wide to measure and laid out only as far as its
    /// piece from `from` to `to` that the box shows about its middle (see `PieceThatShows`): the height that it takes
    /// from the words before and after the piece, of the fonts that the piece lacks (see `TallerPastThePiece`),
    /// measured on a line of those words about the piece, and held by the character after the piece, set as a shape of
    /// no width, so that none of its letters moves along the line. Only where that character may stand for it (see
    /// `StandsBesideThePiece`), so that the piece's letters are set as without it, and where the piece holds no tab,
    /// which without a width would cost the shaper the line before it; none without such words, where it keeps its own.
    std::optional<Block::HeightHeld> HeightBesideThePiece(std::size_t paragraph, std::size_t from, std::size_t to,
                                                          std::size_t end) const {
        const std::string_view text = _rich.plain;
        if (_style.ellipsis || from <= paragraph || to >= end || !StandsBesideThePiece(paragraph, to) ||
            text.substr(from, to - from).find('\t') != std::string_view::npos)
            return std::nullopt;
        std::vector<std::pair<std::size_t, std::size_t>> words = TallerPastThePiece(paragraph, paragraph, from);
        // Words before it of printable ASCII and tabs alone, or the joiners that stand for tabs, take the text's first
        // font, as the piece's own ASCII letters do, unless a span gives them or the piece a size, weight or slant of
        // their own.
        const auto ownFont = [&](std::size_t first, std::size_t last) {
            for (auto span = std::ranges::upper_bound(_rich.spans, first, {}, &RichText::Span::end);
                 span != _rich.spans.end() && span->begin < last; ++span)
                if (span->size || span->bold || span->italic) return true;
            return false;
        };
        const auto plain = [&](std::pair<std::size_t, std::size_t> word) {
            if (ownFont(word.first, word.second)) return false;
            for (std::size_t at = word.first; at < word.second;) {
                if (text.compare(at, kWordJoiner.size(), kWordJoiner) == 0) {
                    at += kWordJoiner.size();
                } else if (text[at] == '\t' || (text[at] >= ' ' && text[at] <= '~')) {
                    ++at;
                } else {
                    return false;
                }
            }
            return true;
        };
        if (std::ranges::any_of(text.substr(from, to - from), [](char c) { return g_ascii_isalpha(c) != 0; }) &&
            !ownFont(from, to)) {
            // The line's first word sets the baseline that the shaper lines its other fonts up on (see
            // `RunShiftsOf`): where a word of another font stays held, so does a first word of ASCII, so that the line
            // measured begins as the whole line does.
            std::optional<std::pair<std::size_t, std::size_t>> first =
                !words.empty() && words.front().first == paragraph && plain(words.front())
                    ? std::optional(words.front())
                    : std::nullopt;
            std::erase_if(words, plain);
            if (first && !words.empty()) {
                // Digits and stops take the script of the letters after them: a first word without a letter is
                // held with what follows it up to the end of the first word that has one, where that lies within a
                // few bytes, in ASCII, before the next word held.
                constexpr std::size_t kNearest = 64;
                const std::size_t limit = std::min({words.front().first, from, first->first + kNearest});
                std::size_t at = first->first;
                while (at < limit && text[at] >= ' ' && text[at] <= '~' && g_ascii_isalpha(text[at]) == 0) ++at;
                if (at < limit && g_ascii_isalpha(text[at]) != 0 && at >= first->second) {
                    while (at < limit && text[at] > ' ' && text[at] <= '~') ++at;
                    first->second = at;
                }
                words.insert(words.begin(), *first);
            }
        }
        words.emplace_back(from, to);
        const std::vector<std::pair<std::size_t, std::size_t>> after = TallerPastThePiece(from, to, end);
        words.insert(words.end(), after.begin(), after.end());
        if (words.size() == 1) return std::nullopt;
        Block::HeightHeld held{words.front().first, words.back().second, {}, LetterSize(to)};
        for (std::size_t i = 1; i < words.size(); ++i)
            if (words[i - 1].second < words[i].first) held.leftOut.emplace_back(words[i - 1].second, words[i].first);
        return held;
    }

    /// Of a line left to right that does not wrap from `paragraph` to `end`, too wide to measure and set from the
    /// right, laid out only as far as its piece from `from` to `end` that the box shows (see `PieceThatShows`): the
    /// words before the piece that its line holds before it, the text between them left out, so that it is as tall as
    /// the whole line. That is the line's first word, whose script sets the baseline that the shaper lines the other
    /// fonts up on (a line that begins in Han stands its Latin letters higher than one that begins in Latin), and a
    /// word of each font that the piece lacks (see `TallerPastThePiece`). They lie far past the box's left side, and
    /// the piece's right end stays at the line's. None where a word held reads right to left, where the line holds a
    /// tab, whose stops would move once the text between the words is left out, or where the words would not begin
    /// with the line.
    std::vector<std::pair<std::size_t, std::size_t>> WordsBeforeThePieceAtItsEnd(std::size_t paragraph,
                                                                                 std::size_t from, std::size_t to,
                                                                                 std::size_t end) const {
        const std::string_view text = _rich.plain;
        if (_style.ellipsis || _style.align != TextAlign::Right || _out._box.x <= 0 || from <= paragraph || to != end ||
            DirectionOf(paragraph, end) != PANGO_DIRECTION_LTR ||
            text.substr(paragraph, to - paragraph).find('\t') != std::string_view::npos)
            return {};
        std::vector<std::pair<std::size_t, std::size_t>> words = TallerPastThePiece(paragraph, paragraph, from);
        if (words.empty() || words.front().first != paragraph || words.back().second > from) return {};
        for (const auto& [first, last] : words)
            if (DirectionOf(first, last) == PANGO_DIRECTION_RTL) return {};
        return words;
    }

    /// Of a paragraph right to left from `paragraph` to `end` that does not wrap, set from the left and laid out only
    /// as far as `held` of its beginning: where the spaces and stops that end it after a Latin letter begin, past
    /// `held`. The direction rules set such letters at the end of a paragraph at its own level, so that right to left
    /// they stand at the line's left end, before the beginning that the box shows where that reads left to right, as
    /// in a line of Latin words after a Hebrew word or a right-to-left mark. So do they after digits that follow a
    /// Latin letter, which take the letter's direction, past the signs that join the digits (`#`, `$`, `%`). Held after
    /// a Latin letter, they take that level in the piece too. None where no such letters end it, where they hold a tab,
    /// whose width the line's letters before it set, where they hold a closing bracket and the paragraph an opening
    /// one before them, which it may pair with and take the level of the letters about it, nor where a line separator
    /// stands between the piece and them: they end a line below, not the piece's. Of a run longer than a piece, only
    /// its last piece's bytes are held: they fill the box, and the rest stands past it.
    std::optional<std::size_t> NeutralEndAtTheLeftPast(std::size_t paragraph, std::size_t held, std::size_t end) const {
        if (_style.align != TextAlign::Left || _style.wrap || _style.ellipsis || _hidden || _out._box.x <= 0 ||
            held <= paragraph || DirectionOfParagraph(paragraph) != PANGO_DIRECTION_RTL)
            return std::nullopt;
        const std::string_view text = _rich.plain;
        const auto neutral = [](char letter) { return letter == ' ' || g_ascii_ispunct(letter); };
        std::size_t from = end;
        while (from > held && neutral(text[from - 1])) --from;
        if (from == end || from <= held || !g_ascii_isalpha(text[held - 1])) return std::nullopt;
        if (g_ascii_isdigit(text[from - 1])) {
            // The digits take a Latin direction from the first strong letter before them, within a piece's bytes.
            std::size_t letter = from - 1;
            while (letter > held && from - letter < PieceBytes() && !g_ascii_isalpha(text[letter - 1]) &&
                   (text[letter - 1] == ' ' || g_ascii_isdigit(text[letter - 1]) || g_ascii_ispunct(text[letter - 1])))
                --letter;
            if (letter <= held || !g_ascii_isalpha(text[letter - 1])) return std::nullopt;
            while (from < end && std::string_view("#$%").find(text[from]) != std::string_view::npos) ++from;
            if (from == end) return std::nullopt;
        } else if (!g_ascii_isalpha(text[from - 1])) {
            return std::nullopt;
        }
        const std::string_view closing = text.substr(from, end - from);
        if (closing.find_first_of(")]}") != std::string_view::npos &&
            text.substr(paragraph, from - paragraph).find_first_of("([{") != std::string_view::npos)
            return std::nullopt;
        if (Contains(text.substr(held, from - held), kLineSeparator)) return std::nullopt;
        return end - std::min(end - from, PieceBytes());
    }

    /// Whether the character at `at`, after a piece of the paragraph that begins at `paragraph`, may stand for the
    /// height of the words about the piece (see `HeightBesideThePiece`): printable ASCII, or in a paragraph right to
    /// left a Hebrew letter, which joins no letter before it either and sets the letters before it at the levels that
    /// they take at the line's end.
    bool StandsBesideThePiece(std::size_t paragraph, std::size_t at) const {
        const std::string_view text = _rich.plain;
        if (text[at] >= ' ' && text[at] <= '~') return true;
        if (DirectionOfParagraph(paragraph) != PANGO_DIRECTION_RTL) return false;
        const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(LetterSize(at)));
        return letter >= 0x05D0 && letter <= 0x05EA;
    }

    /// Of a paragraph that is one line far wider than its box, from `paragraph` to `end`, the piece of as many bytes as
    /// the shaper measures that is laid out for it: the piece that the box shows. A line set from the left shows its
    /// left end, one set from the right its right end and a centred one its middle, and the line's direction tells
    /// which end of the text that is; cut off with "…", it shows its beginning. A piece elsewhere than at the beginning
    /// is taken only where the shaper sets it in the paragraph's own direction, as the whole line (its first strong
    /// letter is of that direction) and no embedding, override or isolate opened before it, so that its letters lie
    /// in the same order: only the letters at its far side, well out of the box, may then lie or join otherwise. The
    /// middle is taken in bytes, which for a line of such length a player cannot tell from its middle in width. A line
    /// after a line separator is set in its paragraph's direction, `read` where that is not its own.
    std::pair<std::size_t, std::size_t> PieceThatShows(std::size_t paragraph, std::size_t end,
                                                       std::optional<PangoDirection> read = std::nullopt) const {
        const std::size_t bytes = _piecesLengthened > 0 ? std::min(PieceBytes(), end - paragraph) : _widthAtRisk;
        const std::pair beginning{paragraph, ClusterStart(paragraph + bytes)};
        if (_style.ellipsis || _hidden) return beginning;
        const PangoDirection direction = read.value_or(DirectionOf(paragraph, end));
        // A text of one paragraph without a strong letter set from the right shows its end, left to right (see
        // `WhatARunShows`).
        const bool neutral = direction == PANGO_DIRECTION_NEUTRAL && paragraph == 0 && end == _rich.plain.size() &&
                             _style.align == TextAlign::Right && _out._box.x > 0;
        if (direction == PANGO_DIRECTION_NEUTRAL && !neutral) return beginning;
        const bool rightToLeft = direction == PANGO_DIRECTION_RTL;
        std::pair<std::size_t, std::size_t> piece = beginning;
        if (_style.align == TextAlign::Center) {
            const std::size_t from = ClusterStart(paragraph + (end - paragraph - bytes) / 2);
            piece = {from, ClusterStart(from + bytes)};
        } else if ((_style.align == TextAlign::Right) != rightToLeft) {
            piece = {ClusterStart(end - bytes), end};
        }
        if (piece.first <= paragraph) return beginning;
        // The piece begins with a strong letter of the paragraph's direction, so that the letters of the other before
        // it, which it leaves out, leave those after it where they lie in the whole line.
        std::size_t strong = piece.first;
        for (std::size_t skip = 1; strong < piece.second; strong += skip) {
            skip = std::min<std::size_t>(g_utf8_skip[static_cast<unsigned char>(_rich.plain[strong])],
                                         piece.second - strong);
            if (DirectionOf(strong, strong + skip) == direction) break;
        }
        // Where it holds none before its last tab, as in a line of numbers between runs of tabs, and no letter before
        // it would set those after it otherwise than the paragraph's own direction does (see `SetsOtherwiseThan`), a
        // piece set from its side begins with its first tab instead, which the direction rules set at the line's own
        // level: the letters after it then take their levels from the same letters as in the whole line, those of the
        // piece, or before the first of them the paragraph's own direction. A box of no width shows the whole line,
        // whose width such a piece would not tell, unless it stands for a line past the shaper's integers whose end
        // alone is no wider than a screen (see `SetsPiecesFromTheirTabs`), left to right, or right to left where it is
        // as tall as the line (see `TakesTheLinesHeightFromItsTab`).
        const std::string_view text = _rich.plain;
        if (const std::size_t tab = text.find('\t', piece.first);
            (_out._box.x > 0 || (_piecesFromTheirTabs && !rightToLeft)) && _style.align != TextAlign::Center &&
            tab < piece.second && text.find('\t', strong) >= piece.second &&
            !SetsOtherwiseThan(rightToLeft, paragraph, piece.first)) {
            // In a box of no width the whole line is as tall as the words left out before the tab, of other scripts
            // or emoji: the tab carries their height where it can (see `SetsPiecesFromTheirTabs`).
            if (_out._box.x <= 0 && strong < piece.second)
                if (std::optional<Block::HeightHeld> words = WordsLeftOutBeforeItsTab(paragraph, tab, strong, true)) {
                    _heightsLeftOut.insert_or_assign(tab, std::move(*words));
                    _heightsMayStayOut.insert(tab);
                }
            strong = tab;
        } else if (_out._box.x <= 0 && _piecesFromTheirTabs && rightToLeft && _style.align != TextAlign::Center &&
                   tab < piece.second && text.find('\t', strong) >= piece.second &&
                   !SetsOtherwiseThan(rightToLeft, paragraph, piece.first) &&
                   TakesTheLinesHeightFromItsTab(paragraph, tab, piece.second)) {
            strong = tab;
            _tabsSetAlone.insert(tab);
        } else if (_out._box.x <= 0 && _piecesFromTheirTabs && _style.align != TextAlign::Center &&
                   tab < piece.second && strong < piece.second &&
                   (text.find('\t', strong) >= piece.second || BeginsInARunBeforeLaterRuns(rightToLeft, piece.first)) &&
                   (!rightToLeft || RunSetsTabsAlone(paragraph, tab, piece.second))) {
            std::optional<Block::HeightHeld> words = WordsLeftOutBeforeItsTab(paragraph, tab, strong);
            if (!words) words = WordsOfEachFontLeftOut(paragraph, tab, strong);
            if (words) {
                _heightsLeftOut.insert_or_assign(tab, std::move(*words));
                if (rightToLeft) _tabsSetAlone.insert(tab);
                strong = tab;
            }
        } else if (_out._box.x <= 0 && !_piecesFromTheirTabs && tab < piece.second && strong < piece.second &&
                   text.find('\t', strong) < piece.second && BeginsInARunBeforeLaterRuns(rightToLeft, piece.first) &&
                   !InTheFontOfASCII(paragraph, piece.second) &&
                   (WordsLeftOutBeforeItsTab(paragraph, tab, strong) ||
                    WordsOfEachFontLeftOut(paragraph, tab, strong))) {
            // Such a piece, which begins at its first strong letter, may stand for the whole line without the height
            // of the words left out before it: set from its tab, it carries it (see
            // `CarriesTheHeightsBeforeLaterRuns`).
            _heightsBeforeLaterRuns = true;
        }
        if (strong >= piece.second) return beginning;
        piece.first = ClusterStart(strong);
        if (piece.first <= paragraph || DirectionOf(piece.first, piece.second) != direction) return beginning;
        return HoldsDirectionControls(paragraph, piece.first) ? beginning : piece;
    }

    /// Whether a piece of a line left to right in a box of no width, set from the right, that begins at `from` inside
    /// a run of tabs (see `PieceThatShows`) holds later runs after its first strong letter: each of its tabs stands on
    /// a stop as in the whole line, so it may begin with that tab, as one without later runs does.
    bool BeginsInARunBeforeLaterRuns(bool rightToLeft, std::size_t from) const {
        return _out._box.x <= 0 && !rightToLeft && _style.align == TextAlign::Right && _rich.plain[from] == '\t';
    }
    /// Whether the text between those bytes is of ASCII alone, but for the joiners that stand for tabs, in one font.
    bool InTheFontOfASCII(std::size_t begin, std::size_t end) const {
        const std::string_view text = _rich.plain;
        for (std::size_t at = begin; at < end; ++at) {
            if (static_cast<unsigned char>(text[at]) < 0x80) continue;
            if (text.compare(at, kWordJoiner.size(), kWordJoiner) != 0) return false;
            at += kWordJoiner.size() - 1;
        }
        return InOneFont(begin, end);
    }
    /// Of pieces set in a box of no width that stand for their whole line (see `PiecesStandForTheWholeLine`), where one
    /// of them begins inside a run of tabs before later runs, after words of fonts of their own left out that the
    /// piece's letters do not carry the height of (see `_heightsBeforeLaterRuns`): sets the pieces from their tabs,
    /// which carry it (see `SetsPiecesFromTheirTabs`), where the text is then of another height; otherwise sets them
    /// again as they were, at the cost of the pieces tried. Says how the text is then set, or nothing where no piece
    /// leaves such words out.
    std::optional<Rect> CarriesTheHeightsBeforeLaterRuns(const Rect& set) {
        if (!std::exchange(_heightsBeforeLaterRuns, false)) return std::nullopt;
        if (const std::optional<Rect> carried = SetsPiecesFromTheirTabs(); carried && carried->Height() != set.Height())
            return carried;
        _piecesFromTheirTabs = false;
        _tabsSetAlone.clear();
        _heightsLeftOut.clear();
        _heightsMayStayOut.clear();
        _heightsCarried.clear();
        Shape(_shaped);
        SetSize(_size);
        const Rect again = Extents();
        _heightsBeforeLaterRuns = false;
        return again;
    }

    /// Of a right-to-left line past the shaper's integers in a box of no width, from `paragraph`, whose piece from
    /// `from` to `to` begins at a tab of a run (see `PieceThatShows`): whether that piece, with the tabs that begin it
    /// set alone (see `AddAttributes`), is as tall as the line. The line's height comes in pieces of a few thousand
    /// bytes, and one of a run of tabs alone takes the height of the font that sets tabs alone, with which the line's
    /// letters stand on one baseline higher than without it: so does the piece, where its run holds such a piece
    /// whatever the pieces' start, and where the words it leaves out take no font that its own lack (see
    /// `LeavesOutNoFontOfItsOwn`).
    bool TakesTheLinesHeightFromItsTab(std::size_t paragraph, std::size_t from, std::size_t to) const {
        return RunSetsTabsAlone(paragraph, from, to) && LeavesOutNoFontOfItsOwn(paragraph, from, to);
    }
    /// Whether the run that holds the tab at `from`, after the line's start at `paragraph` and before `to`, holds at
    /// least two of the line's pieces of height, so that one of them is of its tabs alone whatever the pieces' start.
    bool RunSetsTabsAlone(std::size_t paragraph, std::size_t from, std::size_t to) const {
        const std::string_view text = _rich.plain;
        const std::size_t before = text.find_last_not_of('\t', from);
        const std::size_t runStart = before == std::string_view::npos ? 0 : before + 1;
        const std::size_t runEnd = std::min(text.find_first_not_of('\t', from), text.size());
        return runStart > paragraph && runEnd < to && runEnd - runStart >= 2 * _widthAtRisk;
    }
    /// Of a line past the shaper's integers in a box of no width, from `paragraph`, whose piece that shows its end
    /// begins at the tab at `from` of a run and holds its first strong letter of the line's direction at `strong` (see
    /// `PieceThatShows`), where the text left out before the tab holds letters of other scripts or directions, digits,
    /// stops or pictures: the words of each font of that text, to be measured alone (see `WordsLeftOutReachNoFurther`),
    /// or nothing where the piece could not stand for the whole line. The tabs and spaces alone between the tab and the
    /// strong letter take their level from the line's direction, and the letters after them from the piece's letters,
    /// whatever lies before the tab, as long as no bracket there pairs with one after it and no embedding or isolate is
    /// open; each run of tabs takes the font of the letter before it, which must be of the strong letter's script, as
    /// the tabs that begin the piece take that font too; and no span gives a size, weight, slant or picture.
    /// With `eachBlock`, a mark or a letter of another block of its script's alphabet is held instead, the first of
    /// each, with the word about it, within the caps on words held.
    std::optional<Block::HeightHeld> WordsLeftOutBeforeItsTab(std::size_t paragraph, std::size_t from,
                                                              std::size_t strong, bool eachBlock = false) const {
        for (auto span = std::ranges::upper_bound(_rich.spans, paragraph, {}, &RichText::Span::end);
             span != _rich.spans.end() && span->begin < from; ++span)
            if (span->size || span->bold || span->italic || !span->sprite.empty()) return std::nullopt;
        const std::string_view text = _rich.plain;
        const auto blank = [&](std::size_t at) {
            return text[at] == '\t' || text[at] == ' ' || text.compare(at, kWordJoiner.size(), kWordJoiner) == 0;
        };
        for (std::size_t at = from; at < strong; at += LetterSize(at))
            if (!blank(at)) return std::nullopt;
        if (HoldsDirectionControls(paragraph, strong)) return std::nullopt;
        // The script of a letter, where its font is told by it alone: Latin letters past ASCII are often taken from
        // other fonts than the rest of the alphabet.
        const auto scriptOf = [&](std::size_t at) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte < 0x80)
                return g_ascii_isalpha(static_cast<char>(byte)) ? G_UNICODE_SCRIPT_LATIN : G_UNICODE_SCRIPT_COMMON;
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(LetterSize(at)));
            const GUnicodeScript script =
                letter < 0x110000 && g_unichar_isalpha(letter) ? g_unichar_get_script(letter) : G_UNICODE_SCRIPT_COMMON;
            return script == G_UNICODE_SCRIPT_LATIN ? G_UNICODE_SCRIPT_COMMON : script;
        };
        const GUnicodeScript script = scriptOf(strong);
        if (script == G_UNICODE_SCRIPT_COMMON || script == G_UNICODE_SCRIPT_INHERITED) return std::nullopt;
        bool other = false;
        std::optional<GUnicodeScript> last;
        // Of each script but Latin, the block of the alphabet of its first letter left out.
        std::map<GUnicodeScript, gunichar> blocks;
        // With `eachBlock`, the first letter of each block of a script and of its marks, and the words that hold
        // them, at most so many.
        constexpr std::size_t kMostBlocks = 32;
        constexpr std::size_t kLongestWord = 64;
        std::set<std::tuple<GUnicodeScript, gunichar, bool>> blocksSeen;
        std::vector<std::pair<std::size_t, std::size_t>> wordsOfBlocks;
        const auto wordAt = [&](std::size_t at) {
            const std::size_t space = text.rfind(' ', at);
            std::size_t first = space == std::string_view::npos || space < paragraph ? paragraph : space + 1;
            if (at - first > kLongestWord) first = ClusterStart(at);
            std::size_t last = std::min(text.find(' ', at), from);
            if (last < from) ++last;
            if (last - at > kLongestWord) last = std::max(at + LetterSize(at), ClusterStart(at + kLongestWord));
            return std::pair(first, last);
        };
        for (std::size_t at = paragraph; at < strong; at += LetterSize(at)) {
            if (text[at] == '\t') {
                if (last != script) return std::nullopt;
                continue;
            }
            if (blank(at)) continue;
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(LetterSize(at)));
            gunichar mirror = 0;
            if (letter >= 0x110000 || g_unichar_get_mirror_char(letter, &mirror)) return std::nullopt;
            // The words held are told by the script of their letters, the first of each script: a mark, a digit or a
            // stop of a script of its own, or a letter of another block of that script's alphabet, as a ligature set
            // as one letter, may take a font of its own, of another height, in a later word that is not held.
            if (const GUnicodeScript own = g_unichar_get_script(letter);
                letter >= 0x80 && own != G_UNICODE_SCRIPT_COMMON && own != G_UNICODE_SCRIPT_INHERITED &&
                own != G_UNICODE_SCRIPT_LATIN) {
                if (eachBlock) {
                    // A letter that the last word held already holds needs no word of its own, as where a word of
                    // Han holds letters of many blocks.
                    if (blocksSeen.emplace(own, letter >> 7, g_unichar_isalpha(letter) != 0).second &&
                        (wordsOfBlocks.empty() || at >= wordsOfBlocks.back().second)) {
                        if (wordsOfBlocks.size() == kMostBlocks) return std::nullopt;
                        wordsOfBlocks.push_back(wordAt(at));
                    }
                } else if (!g_unichar_isalpha(letter) ||
                           blocks.try_emplace(own, letter >> 7).first->second != letter >> 7) {
                    return std::nullopt;
                }
            }
            last = scriptOf(at);
            other = other || *last != script;
        }
        std::vector<std::pair<std::size_t, std::size_t>> words = TallerPastThePiece(paragraph, paragraph, from);
        if (!other || words.empty()) return std::nullopt;
        if (!wordsOfBlocks.empty()) {
            words.insert(words.end(), wordsOfBlocks.begin(), wordsOfBlocks.end());
            std::ranges::sort(words);
            std::vector<std::pair<std::size_t, std::size_t>> joined;
            for (const auto& [first, last] : words) {
                if (!joined.empty() && first <= joined.back().second)
                    joined.back().second = std::max(joined.back().second, last);
                else
                    joined.emplace_back(first, last);
            }
            words = std::move(joined);
        }
        Block::HeightHeld held{words.front().first, words.back().second, {}};
        for (std::size_t i = 1; i < words.size(); ++i)
            if (words[i - 1].second < words[i].first) held.leftOut.emplace_back(words[i - 1].second, words[i].first);
        return held;
    }
    /// Of a line past the shaper's integers in a box of no width, as for `WordsLeftOutBeforeItsTab`, where the text
    /// left out before the tab at `from` holds what the script of a letter does not tell the font of: a mark, a digit
    /// or a stop of a script, letters of another block of its alphabet, a word in a span of another size, weight or
    /// slant, or such a letter just before a run. The shaper itself is asked for the font of each run of that text, the
    /// runs of tabs but their first left out, which it itemizes without shaping: the words left out are then the first
    /// word and one about the first run of each other font than that of the piece's first strong letter at `strong`,
    /// where those words, held together, take exactly the fonts that the text does. A run of tabs takes the font of the
    /// letter before it, whose word is held, or where the shaper sets it alone the font that the tabs set alone take
    /// in the whole line too. Nothing where a span sets a picture, a bracket, an embedding or an isolate stands before
    /// the piece, a tab left out is of another size, weight or slant than the piece's tabs, or the text takes more
    /// fonts than are measured.
    std::optional<Block::HeightHeld> WordsOfEachFontLeftOut(std::size_t paragraph, std::size_t from,
                                                            std::size_t strong) const {
        constexpr std::size_t kMostFonts = 32;
        constexpr std::size_t kLongestWord = 64;
        constexpr std::size_t kMostItemized = 1 << 16;
        for (auto span = std::ranges::upper_bound(_rich.spans, paragraph, {}, &RichText::Span::end);
             span != _rich.spans.end() && span->begin < strong; ++span)
            if (!span->sprite.empty()) return std::nullopt;
        const std::string_view text = _rich.plain;
        if (text.find_first_not_of(" \t", from) < strong || HoldsDirectionControls(paragraph, strong))
            return std::nullopt;
        for (std::size_t at = paragraph; at < from; at += LetterSize(at)) {
            if (text[at] == '\t' || text[at] == ' ') continue;
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(LetterSize(at)));
            gunichar mirror = 0;
            if (letter >= 0x110000 || g_unichar_get_mirror_char(letter, &mirror)) return std::nullopt;
        }
        // Each run of tabs keeps its first, which takes the font of the letters before it.
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        std::size_t itemized = from - paragraph;
        const RichText::Span& piecesTabs = _rich.SpanAt(from);
        for (std::size_t at = text.find('\t', paragraph); at < from; at = text.find('\t', at)) {
            const std::size_t end = std::min(text.find_first_not_of('\t', at), from);
            // Each tab left out is of the size, weight and slant of the piece's tabs: a long run holds pieces of the
            // line's height of its tabs alone, which take the font that sets tabs alone in those of their span, and
            // neither the words held nor the piece measure that font in others.
            for (auto span = std::ranges::upper_bound(_rich.spans, at, {}, &RichText::Span::end);
                 span != _rich.spans.end() && span->begin < end; ++span)
                if (!InTheSameFont(*span, piecesTabs)) return std::nullopt;
            if (end > at + 1) runs.emplace_back(at + 1, end);
            itemized -= end - at - 1;
            at = end;
        }
        if (itemized > kMostItemized) return std::nullopt;
        // The font of each run of the text from `begin` to `end` but for the stretches left out, at the first byte of
        // the text in it. Each is held until all are compared, so that no other takes its place.
        std::vector<PangoFont*> kept;
        const auto fontsOf = [&](std::size_t begin, std::size_t end,
                                 const std::vector<std::pair<std::size_t, std::size_t>>& leftOut) {
            Block stretch{pango_layout_copy(_layout), begin, end, end, end, 0, false};
            PangoFontDescription* font = FontOf(_shaper, _style, _size);
            pango_layout_set_font_description(stretch.layout, font);
            stretch.lineLeftOut = leftOut;
            SetText(stretch);
            SetAttributes(stretch);
            PangoAttrList* attributes = pango_layout_get_attributes(stretch.layout);
            attributes = attributes ? pango_attr_list_copy(attributes) : pango_attr_list_new();
            pango_attr_list_insert_before(attributes, pango_attr_font_desc_new(font));
            pango_font_description_free(font);
            GList* items =
                pango_itemize(pango_layout_get_context(stretch.layout), pango_layout_get_text(stretch.layout), 0,
                              Signed(stretch.Held(end)), attributes, nullptr);
            pango_attr_list_unref(attributes);
            std::vector<std::pair<std::size_t, PangoFont*>> fonts;
            const std::string_view held = pango_layout_get_text(stretch.layout);
            for (GList* item = items; item; item = item->next) {
                const auto* run = static_cast<const PangoItem*>(item->data);
                // A run of tabs or spaces alone takes the font of the letters before it, or one of its own that the
                // runs of tabs of the whole line take too.
                const auto offset = static_cast<std::size_t>(run->offset);
                if (held.substr(offset, static_cast<std::size_t>(run->length)).find_first_not_of(" \t") ==
                    std::string_view::npos)
                    continue;
                fonts.emplace_back(stretch.TextAt(offset), run->analysis.font);
                if (run->analysis.font) kept.push_back(PANGO_FONT(g_object_ref(run->analysis.font)));
            }
            g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
            g_object_unref(stretch.layout);
            return fonts;
        };
        const auto fontAt = [](const std::vector<std::pair<std::size_t, PangoFont*>>& fonts, std::size_t at) {
            const auto after = std::ranges::upper_bound(fonts, at, {}, &std::pair<std::size_t, PangoFont*>::first);
            return after == fonts.begin() ? nullptr : std::prev(after)->second;
        };
        const std::size_t strongEnd = std::min({text.find_first_of(" \t", strong), strong + kLongestWord, text.size()});
        const std::vector<std::pair<std::size_t, PangoFont*>> pieceFonts =
            fontsOf(from, ClusterStart(strongEnd) > strong ? ClusterStart(strongEnd) : strongEnd,
                    strong > from + 1 ? std::vector{std::pair(from + 1, strong)}
                                      : std::vector<std::pair<std::size_t, std::size_t>>{});
        const std::vector<std::pair<std::size_t, PangoFont*>> leftOutFonts = fontsOf(paragraph, from, runs);
        const PangoFont* pieceFont = fontAt(pieceFonts, strong);
        std::set<const PangoFont*> fonts;
        std::vector<std::pair<std::size_t, std::size_t>> words;
        // Where the text takes no font but the piece's, its first word stands for it.
        const std::size_t firstLetter = text.find_first_not_of(" \t", paragraph);
        for (const auto& [run, font] : leftOutFonts) {
            if (run >= from || !fonts.insert(font).second || (font == pieceFont && run > firstLetter)) continue;
            // Spaces take the font of the letters before them: the word is that of the run's first letter.
            const std::size_t at = text.find_first_not_of(" \t", run);
            if (at >= from) continue;
            const std::size_t before = text.find_last_of(" \t", at);
            std::size_t first = before == std::string_view::npos || before < paragraph ? paragraph : before + 1;
            if (at - first > kLongestWord) first = ClusterStart(at);
            std::size_t last = std::min(text.find_first_of(" \t", at), from);
            if (last - at > kLongestWord) last = std::max(at + LetterSize(at), ClusterStart(at + kLongestWord));
            if (!words.empty() && first < words.back().second) first = words.back().second;
            if (first < last) words.emplace_back(first, last);
        }
        fonts.insert(pieceFont);
        std::optional<Block::HeightHeld> held;
        if (pieceFont && !words.empty() && fonts.size() <= kMostFonts) {
            held = Block::HeightHeld{words.front().first, words.back().second, {}};
            for (std::size_t i = 1; i < words.size(); ++i)
                if (words[i - 1].second < words[i].first)
                    held->leftOut.emplace_back(words[i - 1].second, words[i].first);
            // The words held take the fonts that the text does, no other, nor fewer.
            std::set<const PangoFont*> taken{pieceFont};
            for (const auto& [at, font] : fontsOf(held->begin, held->end, held->leftOut)) taken.insert(font);
            if (taken != fonts) held.reset();
        }
        for (PangoFont* font : kept) g_object_unref(font);
        return held;
    }
    /// Whether the text from `paragraph` to `from`, which a piece from `from` to `to` leaves out, takes only fonts that
    /// the piece's letters take too: each letter strong, of a script whose letters the piece holds, between spaces,
    /// tabs and the joiners that stand for tabs, which take the font of the letters around them. A digit, a stop or a
    /// mark may take a font of its own, and a span a size, weight, slant or picture: where the text holds any, it says
    /// no.
    bool LeavesOutNoFontOfItsOwn(std::size_t paragraph, std::size_t from, std::size_t to) const {
        for (auto span = std::ranges::upper_bound(_rich.spans, paragraph, {}, &RichText::Span::end);
             span != _rich.spans.end() && span->begin < to; ++span)
            if (span->size || span->bold || span->italic || !span->sprite.empty()) return false;
        const std::string_view text = _rich.plain;
        // The script of a letter, none for a space, a tab or a joiner, and nothing for anything else.
        const auto scriptAt = [&](std::size_t at, std::size_t& next) -> std::optional<std::optional<int>> {
            const auto byte = static_cast<unsigned char>(text[at]);
            next = std::min(to, at + static_cast<std::size_t>(g_utf8_skip[byte]));
            if (byte == ' ' || byte == '\t' || text.compare(at, kWordJoiner.size(), kWordJoiner) == 0)
                return std::optional<int>();
            if (byte < 0x80) {
                if (g_ascii_isalpha(static_cast<char>(byte)) == 0) return std::nullopt;
                return std::optional<int>(G_UNICODE_SCRIPT_LATIN);
            }
            const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(next - at));
            if (letter >= 0x110000 || !g_unichar_isalpha(letter)) return std::nullopt;
            const GUnicodeScript script = g_unichar_get_script(letter);
            if (script == G_UNICODE_SCRIPT_COMMON || script == G_UNICODE_SCRIPT_INHERITED ||
                script == G_UNICODE_SCRIPT_UNKNOWN || script == G_UNICODE_SCRIPT_LATIN)
                return std::nullopt;
            return std::optional<int>(script);
        };
        std::set<int> held;
        for (std::size_t at = from, next = at; at < to; at = next)
            if (const auto script = scriptAt(at, next); script && *script) held.insert(**script);
        for (std::size_t at = paragraph, next = at; at < from; at = next) {
            const auto script = scriptAt(at, next);
            if (!script || (*script && !held.contains(**script))) return false;
        }
        return true;
    }

    /// Whether the text between those bytes holds a letter that sets the neutral letters and the digits after it
    /// otherwise than a paragraph of that direction does before its first strong letter: in one left to right, a
    /// letter right to left or an Arabic digit; in one right to left, a Latin letter or an Arabic letter, after which
    /// digits are Arabic. Of the characters below 128, only the Latin letters are read as letters, and the word joiners
    /// that long runs of tabs are written with are passed over.
    bool SetsOtherwiseThan(bool rightToLeft, std::size_t begin, std::size_t end) const {
        const std::string_view text = _rich.plain;
        for (std::size_t at = begin; at < end;) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte < 0x80) {
                if (rightToLeft && g_ascii_isalpha(static_cast<char>(byte))) return true;
                ++at;
                continue;
            }
            const auto bytes = std::min<std::size_t>(g_utf8_skip[byte], end - at);
            if (text.substr(at, bytes) != "\u2060") {
                const gunichar letter = g_utf8_get_char_validated(text.data() + at, Signed(bytes));
                if (letter >= 0x110000) return true;
                switch (BidiTypeOf(letter)) {
                    case PANGO_BIDI_TYPE_AL:
                        return true;
                    case PANGO_BIDI_TYPE_L:
                        if (rightToLeft) return true;
                        break;
                    case PANGO_BIDI_TYPE_R:
                    case PANGO_BIDI_TYPE_AN:
                        if (!rightToLeft) return true;
                        break;
                    default:
                        break;
                }
            }
            at += bytes;
        }
        return false;
    }

    /// The byte where the letter with its marks that holds this byte begins, from the letters around it.
    std::size_t ClusterStart(std::size_t byte) const {
        const std::size_t from = CharacterStart(byte - std::min(byte, kClusterReach));
        const std::size_t to = CharacterStart(std::min(byte + kClusterReach, _rich.plain.size()));
        const std::vector<PangoLogAttr> breaks = Analyse(from, to).breaks;
        std::size_t start = 0;
        std::size_t at = from;
        for (std::size_t i = 1; i < breaks.size(); ++i) {
            at += static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(_rich.plain[at])]);
            if (at > byte) break;
            if (breaks[i].is_cursor_position) start = at;
        }
        return start > from ? start : CharacterStart(byte);
    }

    /// Extra space between letters would tear joined scripts apart.
    bool IsSpaceable() const { return !Contains(_rich.plain, "\xD8") && !Contains(_rich.plain, "\xD9"); }

    /// Moves the carets and the line starts from the bytes of the shaper's copy to those of the text (see
    /// `WithoutQuietJoiners`). Each stretch left out follows a joiner that stays, and its last joiner takes a caret
    /// where the whole text has it: where that one has its own, next to it in the order of the line, on the side of
    /// the tab after them, which is the side away from the letter before the joiner that stays, a tab or another.
    void PutsBackWhatIsLeftOut() {
        if (_leftOut.empty()) return;
        const std::string_view text = _rich.plain;
        const auto letterBefore = [&](std::size_t joiner) {
            std::size_t at = joiner - 1;
            while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
            return at;
        };
        std::vector<std::size_t> before(_leftOut.size() + 1, 0);
        for (std::size_t i = 0; i < _leftOut.size(); ++i) before[i + 1] = before[i] + _leftOut[i].bytes;
        // As `OfTheText`, for the many carets.
        const auto moved = [&](std::size_t byte) {
            const auto after =
                std::ranges::partition_point(_leftOut, [&](const LeftOut& out) { return out.at <= byte; });
            return byte + before[static_cast<std::size_t>(after - _leftOut.begin())];
        };
        auto& carets = _out._carets;
        // The first caret of each joiner that stays, and of the letter before it.
        std::map<std::size_t, std::size_t> found;
        for (const LeftOut& out : _leftOut)
            found.insert({{letterBefore(out.at - 3), carets.size()}, {out.at - 3, carets.size()}});
        for (std::size_t i = 0; i < carets.size(); ++i)
            if (const auto at = found.find(carets[i].first); at != found.end()) at->second = std::min(at->second, i);
        // Of each joiner's caret that a stretch's last caret goes next to: the stretch, and whether it goes after it.
        std::map<std::size_t, std::pair<std::size_t, bool>> last;
        for (std::size_t i = 0; i < _leftOut.size(); ++i) {
            const std::size_t joiner = found[_leftOut[i].at - 3];
            const std::size_t letter = found[letterBefore(_leftOut[i].at - 3)];
            if (joiner < carets.size() && letter < carets.size()) last.emplace(joiner, std::pair(i, letter < joiner));
        }
        std::vector<std::pair<std::size_t, Vec2>> all;
        all.reserve(carets.size() + last.size());
        for (std::size_t i = 0; i < carets.size(); ++i) {
            const auto stretch = last.find(i);
            const auto joiner = [&] {
                const std::size_t out = stretch->second.first;
                all.emplace_back(_leftOut[out].at + before[out + 1] - 3, carets[i].second);
            };
            if (stretch != last.end() && !stretch->second.second) joiner();
            all.emplace_back(moved(carets[i].first), carets[i].second);
            if (stretch != last.end() && stretch->second.second) joiner();
        }
        carets = std::move(all);
        for (std::size_t& start : _out._lineStarts) start = moved(start);
    }

    /// How far a line right to left set from the right stands from where the shaper set it (see `Harvest`).
    std::int64_t FarEndShift(PangoLayoutIter* iterator, const Block& block) const {
        if (_cutShort.empty() || _style.align != TextAlign::Right ||
            pango_layout_iter_get_line_readonly(iterator)->resolved_dir != PANGO_DIRECTION_RTL)
            return 0;
        const std::int64_t cut =
            pango_layout_iter_at_last_line(iterator) ? _cutShort[static_cast<std::size_t>(&block - _blocks.data())] : 0;
        return cut - _wider;
    }

    void HarvestRun(PangoLayoutIter* iterator, const Block& block) {
        const PangoGlyphItem* run = pango_layout_iter_get_run_readonly(iterator);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
        const std::int64_t farEnd = FarEndShift(iterator, block);
        // The line's ends, moved so, in the shaper's wider units: a line that far may stand past what its own hold.
        const auto at = [&](float side) {
            Vec2 end = FromPango(logical, block.top).At({side, 0.5f}) + _shift;
            end.x = FromPango(std::int64_t{logical.x} + (side > 0 ? logical.width : 0) + farEnd) + _shift.x;
            return end;
        };
        const Vec2 lineEnd = at(1);
        if (!run) {
            const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
            if (block.restAtTheFarEnd && pango_layout_iter_at_last_line(iterator) && block.stands > 0) {
                const std::size_t last = CharacterStart(block.stands - 1);
                if (last > block.end) _out._carets.emplace_back(last, at(0));
            }
            _out._carets.emplace_back(
                block.TextAt(static_cast<std::size_t>(line->start_index) + static_cast<std::size_t>(line->length)),
                lineEnd);
        }
        if (!run || !run->item->analysis.font) return;
        pango_layout_iter_get_run_extents(iterator, nullptr, &logical);
        Vec2 pen = Vec2(FromPango(std::int64_t{logical.x} + farEnd),
                        -FromPango(block.top + pango_layout_iter_get_baseline(iterator))) +
                   _shift;
        cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
        const FontHandle font(cairo_scaled_font_reference(scaled), cairo_scaled_font_destroy);
        // The "…" stands where the letters that it hides begin, and a picture among them is not shown.
        const bool ellipsis = (run->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) != 0;
        // The character that stands for the height of words that the line does not hold has no caret of its own: the
        // line's end, which stands for the rest of the paragraph, follows the letter before it.
        const std::size_t heightAt = block.heightHeld ? block.Held(block.end) - block.heightHeld->stands
                                                      : std::numeric_limits<std::size_t>::max();
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& glyph = run->glyphs->glyphs[i];
            const std::size_t held =
                static_cast<std::size_t>(run->item->offset) + static_cast<std::size_t>(run->glyphs->log_clusters[i]);
            if (held == heightAt) continue;
            const std::size_t byte = block.TextAt(held);
            const RichText::Span& span = _rich.SpanAt(byte);
            _out._carets.emplace_back(byte, Vec2(pen.x, lineEnd.y));
            const float advance = FromPango(glyph.geometry.width);
            const bool picture = !ellipsis && !span.sprite.empty();
            Decorate(span, pen, advance, picture);
            if (!picture && (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) {
                ++_out._missingGlyphs;
            } else if (!picture && glyph.glyph != PANGO_GLYPH_EMPTY) {
                const Vec2 offset(FromPango(glyph.geometry.x_offset), -FromPango(glyph.geometry.y_offset));
                _out._glyphs.push_back({font, glyph.glyph, pen + offset, span.color});
            }
            pen.x += advance;
        }
    }

    void Decorate(const RichText::Span& span, Vec2 pen, float advance, bool picture) {
        const auto box = [&, size = SizeOf(span)](float top, float height) {
            return Rect{pen + Vec2(0, (top - height) * size), pen + Vec2(advance, top * size)};
        };
        if (span.link) _out._links.emplace_back(box(1, kLineHeight), span.link);
        if (span.underline) _out._shapes.push_back({box(-kUnderlineDrop, kUnderlineThickness), {}, span.color});
        if (picture && !span.sprite.empty() && Sprite::Exists(span.sprite)) {
            // Icons are white and take the text's colour; other pictures keep their own.
            const auto color = span.sprite.starts_with("icon_") ? span.color : Color::White();
            _out._shapes.push_back({box(kSpriteAscent, kSpriteSize), Sprite::Named(span.sprite), color});
        }
    }

    TextLayout& _out;
    const Shaper& _shaper;
    const TextStyle& _style;
    /// The stretches of long runs of tabs past the side of the box that show nothing (see `WithFewTabsInARun`).
    std::vector<std::pair<std::size_t, std::size_t>> _pastTheSide;
    /// The stretches of letters past the first of a long cluster, which show nothing (see `WithFewMarksOnALetter`).
    std::vector<std::pair<std::size_t, std::size_t>> _silent;
    /// What the shaper need not be handed of each of them, once sought.
    mutable std::vector<std::optional<std::pair<std::size_t, std::size_t>>> _gaps;
    /// Of a line cut off with "…", the repeats past what the box shows that the shaper need not be handed (see
    /// `RepeatsLeftOut`), or the letters before the first at the least level of those that the "…" hides, far on (see
    /// `FarLetterAfter`).
    std::optional<std::pair<std::size_t, std::size_t>> _repeatsLeftOut;
    /// Of the stretches past the side of the box, those that the shaper's copy of the text leaves out (see
    /// `WithoutQuietJoiners`), as bytes of the text, and where it leaves them out. The stretches above, the spans and
    /// the blocks are in bytes of the copy.
    std::vector<std::pair<std::size_t, std::size_t>> _quiet;
    std::vector<LeftOut> _leftOut;
    /// Of centred lines written about their middles, where each begins and the stops that its tabs so written no longer
    /// advance it by (see `CentredLinesAboutTheirMiddles`).
    std::vector<std::pair<std::size_t, std::size_t>> _linesLeftOut;
    /// Whether the text's line too wide to measure keeps its far end beside lines of words before it, as wide as they
    /// are (see `LinesUpOnItsFarEnd`).
    bool _farEndKept = false;
    /// Where the run's line begins a block of its own, as `BeginsALineAlone` last found; none otherwise.
    mutable std::size_t _breaksBeforeTheRun = std::string::npos;
    /// Of the paragraph whose runs of tabs `BeginsALineAlone` reads: its direction, how far it has been read, and
    /// whether what it has read lets a line after a run begin alone.
    struct BeforeTheRun {
        std::size_t paragraph = std::string::npos;
        std::size_t read = 0;
        PangoDirection direction = PANGO_DIRECTION_NEUTRAL;
        bool sound = true;
        /// Whether it is all plain (see `PlainUpTo`).
        bool plain = true;
    };
    mutable BeforeTheRun _beforeTheRun;
    /// Of the text after the runs of tabs that `BeginsALineAlone` reads: from where, how far on it is plain, whether
    /// it stops being plain there, and where a Latin letter was last sought, how far, and the first found.
    struct PlainAfterTheRun {
        std::size_t begin = std::string::npos;
        std::size_t plain = 0;
        bool stopped = false;
        std::size_t sought = 0;
        std::size_t soughtTo = 0;
        std::size_t letter = std::string::npos;
    };
    mutable PlainAfterTheRun _plainAfterTheRun;
    /// Of the text past each cut line that `FontsHeldBeforeTheCut` judged, from where it was read: what it holds (see
    /// `LettersPastTheCut`).
    mutable std::map<std::size_t, std::optional<std::set<gunichar>>> _lettersPastTheCut;
    /// How many tabs carry a line past the side of the box, once counted (see `TabsCarryingPastTheSide`).
    mutable std::optional<std::size_t> _tabsCarryingPastTheSide;
    /// Of a centred line whose middle lies past the first tabs of its first run, the later run that it is cut past
    /// instead (see `RunPastTheMiddle`), once sought.
    mutable std::optional<std::optional<std::pair<std::size_t, std::size_t>>> _runPastTheMiddle;
    const RichText _rich;
    /// A line of fewer bytes is measured by the shaper at any size that the text is set at.
    const std::size_t _widthAtRisk;
    /// A tab reaches to the next tab stop, or to the one after where the next is too near, wherever on its line it
    /// stands: a word just short of a stop at one size passes it at another. So the widths of a text with tabs do not
    /// grow with the size, and where it wraps, nor does its height.
    const bool _tabbed;
    /// Whether the text is laid out from the context whose own direction is right to left.
    const bool _rightToLeftFirst;
    /// The first block's, which is the whole text's unless that is long and laid out whole.
    PangoLayout* _layout;
    std::vector<Block> _blocks;
    /// The bytes of the text that the shaper holds, and whether it has to lay them out again.
    std::size_t _shaped = 0;
    /// Of a text cut off below its box with no "…" or in lines that do not wrap, or below the line cut off with "…",
    /// where the lines begin that do not show.
    std::optional<std::size_t> _hidden;
    /// How much of the text the shaper needs at the least size, where that is told before the sizes are tried.
    std::optional<std::size_t> _reach;
    /// Whether the text was then laid out in pieces.
    bool _piecesReached = false;
    /// The size at which a beginning tried suggested that a line may be too wide to measure, without showing it.
    std::optional<float> _mayBeTooWideAt;
    /// Whether `CutOffAtTheBottom` stopped the shaper before the end of the block that it stopped in.
    bool _stops = false;
    /// The paragraph whose first-strong isolates were read last, and those that it sets right to left.
    mutable std::pair<std::size_t, std::vector<std::pair<std::size_t, std::size_t>>> _isolatesRead{std::string::npos,
                                                                                                   {}};
    /// The paragraph whose beginning's direction was found last, and that direction.
    mutable std::pair<std::size_t, PangoDirection> _beginningsDirection{std::string::npos, PANGO_DIRECTION_NEUTRAL};
    bool _changed = true;
    /// Whether the text holds a line of tabs that costs the shaper much where it does not wrap (see
    /// `HasALineOfCostlyTabs`), once asked: reading it costs the whole text, which a text that wraps never asks.
    mutable std::optional<bool> _longTabRuns;
    /// How the lines of every block break, but where `WrapOf` says otherwise.
    PangoWrapMode _wrap = PANGO_WRAP_WORD;
    /// Whether a line is too wide to measure, so that runs end in pieces that the shaper measures, and whether each
    /// paragraph is then cut off to one line.
    bool _pieces = false;
    bool _singleLines = false;
    /// Whether each paragraph is cut off to one line only for the size set, where a line reaches past what the
    /// shaper's integers hold (see `Extents`): at another size its lines are laid out whole again, its runs in pieces.
    bool _singleLinesAtThisSize = false;
    /// Whether a block's line was found to reach past the shaper's integers, so that it is not laid out whole.
    bool _pastTheIntegers = false;
    /// Whether such a line, set as far as the shaper measures it, would show on a screen at the size set, so that its
    /// lines are laid out whole there.
    bool _wholeAtThisSize = false;
    /// Whether the pieces of such lines that show their ends begin with their first tab, at the size set only (see
    /// `SetsPiecesFromTheirTabs`).
    bool _piecesFromTheirTabs = false;
    /// Of those pieces, right to left, the tabs that begin them, which are set alone (see
    /// `TakesTheLinesHeightFromItsTab`).
    mutable std::set<std::size_t> _tabsSetAlone;
    /// Of those pieces, the tabs that begin them after words of fonts or directions of their own, with those words,
    /// whose height is measured alone (see `WordsLeftOutBeforeItsTab`).
    mutable std::map<std::size_t, Block::HeightHeld> _heightsLeftOut;
    /// Of those, the tabs of pieces left to right that stand for the whole line without those words' height, set as
    /// the line's direction sets them whatever the words (see `PieceThatShows`): where the height cannot be carried,
    /// they are set without it (see `LeavesOutTheHeightsThatMayStayOut`).
    mutable std::set<std::size_t> _heightsMayStayOut;
    /// Whether a piece in a box of no width, set from its first strong letter, leaves out before it words of fonts of
    /// their own and a run of tabs that it could begin inside (see `CarriesTheHeightsBeforeLaterRuns`).
    mutable bool _heightsBeforeLaterRuns = false;
    /// Of those pieces, left to right, the tabs that begin them and carry the height of the words left out, with how
    /// far above and below the baseline they reach and their width, in the shaper's units (see
    /// `CarriesTheHeightsLeftOut`).
    struct HeightCarried {
        std::pair<int, int> reach;
        int width;
    };
    std::map<std::size_t, HeightCarried> _heightsCarried;
    /// Whether a beginning of a line of a text in a box of no width and no height, set alone at the largest size,
    /// showed the line too wide to measure there (see `FitsAtOnce`).
    bool _tooWideAtTheLargest = false;
    /// Where more than the shaper measures at once, the bytes of each piece that shows (see
    /// `LengthensThePiecesThatShow`).
    std::size_t _piecesLengthened = 0;
    float _size = 0;
    Vec2 _shift{0};
    /// Of each block whose last line is cut past the first tabs of its run, where the text's lines so cut are measured
    /// whole (see `WidestOfTheLinesCut`): how much wider that line is whole, with every tab of its run, in the shaper's
    /// units; the widest of those lines so; and how much wider the text's widest line is whole than as the shaper set
    /// it.
    std::vector<std::int64_t> _cutShort;
    std::int64_t _widestWhole = 0;
    std::int64_t _wider = 0;
};

TextLayout::TextLayout(std::string text, TextStyle style, Vec2 box)
    : _text(std::move(text)), _style(std::move(style)), _box(box) {
    Shapers& shapers = TheShapers();
    std::unique_lock<std::mutex> turn;
    if (!IsMainThread()) turn = std::unique_lock(shapers.turn);
    Shaper& shaper = turn ? shapers.workers : shapers.main;
    const Shaper& chosen = HoldsAnEmoji(_text) ? shaper.Apart(_style) : shaper;
    // Whatever is set next measures ahead again, even when this text throws.
    struct OnlyLatin {
        const Shaper& shaper;
        ~OnlyLatin() { shaper.onlyLatin = false; }
    } onlyLatin{chosen};
    chosen.onlyLatin = SetsOnlyLatin(chosen, _text, _style);
    Typesetter typesetter(*this, chosen);
    typesetter.Fit();
    typesetter.Harvest();
}

void TextLayout::LoadFonts() { TheShapers(); }

void TextLayout::LoadFonts(const TextStyle& style, float size) {
    Shapers& shapers = TheShapers();
    std::unique_lock<std::mutex> turn;
    if (!IsMainThread()) turn = std::unique_lock(shapers.turn);
    Shaper& shaper = turn ? shapers.workers : shapers.main;
    if (!shaper.loaded.emplace(style.family, style.weight, ToPango(size)).second) return;
    // The shaper matches the fallback families for each size the first time that it sets a text in it.
    PangoLayout* layout = pango_layout_new(shaper.context);
    PangoFontDescription* font = FontOf(shaper, style, size);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, kFontSample, -1);
    pango_layout_get_extents(layout, nullptr, nullptr);
    g_object_unref(layout);
    ++shapers.sizesLoaded;
}

std::size_t TextLayout::SizesLoaded() { return TheShapers().sizesLoaded; }

TextLayout::AtOnceForTests::AtOnceForTests()
    : _blockBytes(blockBytes.exchange(std::numeric_limits<std::size_t>::max())) {}

TextLayout::AtOnceForTests::~AtOnceForTests() { blockBytes = _blockBytes; }

bool TextLayout::LaysOutAnywhere(const std::string& text, const TextStyle& style) {
    return !style.richText || std::ranges::none_of(RichText::Parse(text, true).spans,
                                                   [](const auto& span) { return !span.sprite.empty(); });
}

bool TextLayout::IsFor(const std::string& text, const TextStyle& style, Vec2 box) const {
    return Distance(_box, box) < 0.01f && _text == text && _style == style;
}

Vec2 TextLayout::CaretAt(std::size_t offset) const {
    return std::ranges::min(
               _carets, {},
               [offset](const auto& caret) { return std::max(caret.first, offset) - std::min(caret.first, offset); })
        .second;
}

std::size_t TextLayout::OffsetNear(Vec2 point) const {
    const auto remoteness = [point](const auto& caret) {
        return std::pair(std::abs(caret.second.y - point.y), std::abs(caret.second.x - point.x));
    };
    return std::ranges::min(_carets, {}, remoteness).first;
}

std::optional<std::string> TextLayout::LinkAt(Vec2 point) const {
    for (const auto& [box, target] : _links) {
        if (box.Contains(point)) return *target;
    }
    return std::nullopt;
}

void TextLayout::Draw(DrawList& list, Vec2 topLeft, Color color) const {
    if (_style.shadowColor.a > 0) {
        DrawGlyphs(list, topLeft + _style.shadowOffset * _shrink, Outlined(), _style.shadowColor.Faded(color.a), false);
    }
    if (_style.outlineWidth > 0) DrawGlyphs(list, topLeft, Outlined(), _style.outlineColor.Faded(color.a), false);
    DrawGlyphs(list, topLeft, Body(), color, true);
    for (const Shape& shape : _shapes) {
        list.AddSprite({shape.box.min + topLeft, shape.box.max + topLeft}, shape.sprite,
                       shape.color ? shape.color->Faded(color.a) : color);
    }
}

void TextLayout::Prepare(float pixelsPerCanvasUnit, float pixelsPerUnit) const {
    const float scale = RasterScale(pixelsPerCanvasUnit, pixelsPerUnit);
    if (!(scale > 0)) return;
    const bool outlined = _style.shadowColor.a > 0 || _style.outlineWidth > 0;
    auto& atlas = Static<GlyphAtlas>();
    for (const Glyph& glyph : _glyphs) {
        if (outlined) atlas.Prepare(glyph.font, glyph.index, scale, Outlined());
        atlas.Prepare(glyph.font, glyph.index, scale, Body());
    }
}

float TextLayout::Body() const { return _style.embolden * _shrink; }

float TextLayout::Outlined() const { return Body() + _style.outlineWidth * _shrink; }

void TextLayout::DrawGlyphs(DrawList& list, Vec2 topLeft, float grow, Color color, bool ownColors) const {
    const float scale = RasterScale(list.pixelsPerCanvasUnit, Length(list.toPixels.yAxis));
    if (!(scale > 0)) return;
    const Affine& toPixels = list.toPixels;
    const bool atRest = toPixels.xAxis.y == 0 && std::abs(toPixels.yAxis.y / scale - 1) < 0.01f;
    auto& atlas = Static<GlyphAtlas>();
    for (const Glyph& glyph : _glyphs) {
        Vec2 origin = topLeft + glyph.origin;
        // A baseline on a whole pixel keeps the horizontal strokes sharp.
        if (atRest) origin.y -= std::remainder(toPixels.Point(origin).y, 1.0f) / toPixels.yAxis.y;
        const auto& [sprite, box] = atlas.Get(glyph.font, glyph.index, scale, grow);
        if (!sprite) continue;
        const Color tint = ownColors && glyph.color ? glyph.color->Faded(color.a) : color;
        list.AddSprite({origin + box.min / scale, origin + box.max / scale}, sprite, tint);
    }
}

}  // namespace Engine
