#include "engine/text/rich_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "engine/core/format.h"

namespace Engine {
namespace {

constexpr std::string_view kObjectPlaceholder = "\uFFFC";
constexpr float kLargestSize = 1000;

std::optional<Color> ParseColor(std::string_view text) {
    if (text == "red") return Color::Hex(0xE5484D);
    if (text == "green") return Color::Hex(0x30A46C);
    if (text == "yellow") return Color::Hex(0xF5C518);
    return Color::Parse(text);
}

/// The length of the run of ASCII but NUL that the text begins with, which is valid as it stands. It is read eight
/// bytes at a time.
std::size_t PlainAsciiRun(std::string_view text) {
    constexpr std::uint64_t kEveryLowBit = 0x0101010101010101;
    constexpr std::uint64_t kEveryHighBit = 0x8080808080808080;
    std::size_t run = 0;
    for (; run + sizeof(std::uint64_t) <= text.size(); run += sizeof(std::uint64_t)) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text.data() + run, sizeof bytes);
        // A byte above 0x7F has its high bit set; of the others, only a NUL sets it once one is taken away from it and
        // its own bits are cleared.
        if (((bytes | ((bytes - kEveryLowBit) & ~bytes)) & kEveryHighBit) != 0) break;
    }
    while (run < text.size() && text[run] != '\0' && (static_cast<unsigned char>(text[run]) & 0x80) == 0) ++run;
    return run;
}

/// How many open tags have been compared with the names of closing ones on this thread.
thread_local std::size_t comparedTags = 0;

/// The name of an open tag, which counts its comparisons with the names of closing tags.
struct OpenName {
    OpenName() = default;
    explicit OpenName(std::string_view name) : text(name) {}
    bool operator==(std::string_view name) const {
        ++comparedTags;
        return text == name;
    }
    std::string text;
};

/// A sprite tag holds a name, or the number of one of the glyphs that are made for texts.
std::string SpriteName(const std::string& value) { return ParseInt(value) ? "icon_inline_" + value : value; }

class Parser {
public:
    /// A span of its own.
    void AddText(std::string_view text, std::string sprite = "") {
        _runGoesOn = false;
        if (text.empty()) return;
        RichText::Span span = _open.back().second;
        span.begin = result.plain.size();
        span.end = result.plain.append(text).size();
        span.sprite = std::move(sprite);
        result.spans.push_back(std::move(span));
    }

    /// Text between tags, which goes on in the span of the text before it where only "<lt>" stands between them.
    void AddRun(std::string_view text) {
        if (text.empty()) return;
        if (_runGoesOn) {
            result.spans.back().end = result.plain.append(text).size();
        } else {
            AddText(text);
            _runGoesOn = true;
        }
    }

    /// Takes what stands between the angle brackets, and says whether it is a tag.
    bool AddTag(std::string_view tag) {
        const bool runGoesOn = std::exchange(_runGoesOn, false);
        if (tag.starts_with('/')) return Close(tag.substr(1));
        const std::string_view name = tag.substr(0, tag.find('='));
        std::string value = name == tag ? "" : ReplaceAll(tag.substr(name.size() + 1), "\"", "");
        if (name == "br") {
            AddText("\n");
        } else if (name == "lt") {
            // A "<" of the text, written so that it opens no tag.
            _runGoesOn = runGoesOn;
            AddRun("<");
        } else if (name == "sprite") {
            AddText(kObjectPlaceholder, SpriteName(value));
        } else {
            return Open(name, std::move(value));
        }
        return true;
    }

    RichText result;

private:
    bool Open(std::string_view name, std::string value) {
        RichText::Span style = _open.back().second;
        if (name == "b") {
            style.bold = true;
        } else if (name == "i") {
            style.italic = true;
        } else if (name == "u") {
            style.underline = true;
        } else if (name == "color") {
            style.color = ParseColor(value);
        } else if (name == "size") {
            if (const auto size = ParseFloat(value); size >= 1 && size <= kLargestSize) style.size = size;
        } else if (name == "link") {
            style.link = std::make_shared<const std::string>(std::move(value));
        } else {
            return false;
        }
        _open.emplace_back(name, std::move(style));
        ++_openCounts[std::string(name)];
        return true;
    }

    /// Closes the innermost open tag of the name, and every tag opened inside it.
    bool Close(std::string_view name) {
        // A tag that closes none is known at once, so that many of them cost no more than their length.
        const auto count = _openCounts.find(name);
        if (count == _openCounts.end() || count->second == 0) return false;
        while (_open.back().first != name) Pop();
        Pop();
        return true;
    }

    void Pop() {
        --_openCounts.find(_open.back().first.text)->second;
        _open.pop_back();
    }

    std::vector<std::pair<OpenName, RichText::Span>> _open{1};
    /// How many tags of each name are open.
    std::map<std::string, int, std::less<>> _openCounts;
    /// Whether the last span is text that no tag but "<lt>" has followed.
    bool _runGoesOn = false;
};

}  // namespace

RichText RichText::Parse(std::string_view source, bool readTags) {
    // Made valid one character at a time, so that a long text is not held again in four bytes a character.
    std::string valid;
    valid.reserve(source.size());
    for (std::string_view rest = source; !rest.empty();) {
        const std::size_t run = PlainAsciiRun(rest);
        valid.append(rest.substr(0, run));
        rest.remove_prefix(run);
        if (rest.empty()) break;
        if (const char32_t c = TakeCodePoint(rest); c != U'\0') AppendUtf8(valid, c);
    }
    if (!readTags || !Contains(valid, ">")) {
        // One span of the whole text, which is not copied again.
        RichText whole;
        whole.spans.push_back({.end = valid.size()});
        whole.plain = std::move(valid);
        return whole;
    }
    std::string_view text = valid;
    Parser parser;
    const std::size_t comparedBefore = comparedTags;
    for (std::size_t close = 0; readTags && (close = text.find('>')) != std::string_view::npos;) {
        const std::size_t open = std::min(text.rfind('<', close), close);
        parser.AddRun(text.substr(0, open));
        if (open == close || !parser.AddTag(text.substr(open + 1, close - open - 1))) {
            parser.AddText(text.substr(open, close - open + 1));
        }
        text.remove_prefix(close + 1);
    }
    parser.AddRun(text);
    if (parser.result.spans.empty()) parser.result.spans.emplace_back();
    parser.result.tagsCompared = comparedTags - comparedBefore;
    return std::move(parser.result);
}

std::string RichText::Literal(std::string_view text) {
    // Without a "<" of its own, no part of the text can be read as a tag.
    return ReplaceAll(text, "<", "<lt>");
}

const RichText::Span& RichText::SpanAt(std::size_t offset) const {
    const auto found = std::ranges::upper_bound(spans, offset, {}, &Span::end);
    return found != spans.end() ? *found : spans.back();
}

}  // namespace Engine
