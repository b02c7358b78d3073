#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/text_style.h"

namespace Engine {

/// Where a paragraph is cut into two parts that, laid out one below the other at the same width, set the same lines as
/// the whole: the end of the part before, in the bytes of its plain text, and the start of the part after, where a line
/// begins. The spaces between them, which would hang past the end of the line before in the whole, are left out: at
/// the end of a text the shaper makes room for them on the line.
struct LineCut {
    std::size_t before = 0;
    std::size_t after = 0;
};

/// Of a rich text that begins a paragraph, or goes on from a cut made here before, wrapped at that width: the first cut
/// whose line begins at or after byte `from` of its plain text. A cut lies at a letter of the paragraph's own direction
/// after a space, with no pair of brackets or quotation marks open across it, so that the directions and the line
/// breaks on either side are settled within that side; in a paragraph with explicit direction marks, tabs, separators
/// or a script broken by a dictionary, and near the text's end, which may go on, there is none. Where `closingPast` is
/// given, it holds every letter that may close a pair in the paragraph past the text: a pair open before a place that
/// no letter after it closes then leaves the place to be cut at. Lays out the text once.
std::optional<LineCut> LineStartToCutAt(const std::string& text, const TextStyle& style, float width, std::size_t from,
                                        const std::optional<std::u32string>& closingPast = std::nullopt);

/// Where each letter that may close a pair comes last in a text, by the byte it begins at: of a paragraph, what the
/// letters past a part of it that `LineStartToCutAt` looks at are.
std::map<char32_t, std::size_t> LastClosingLetters(std::string_view text);

}  // namespace Engine
