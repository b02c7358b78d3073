#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace Engine {

/// A text with its tags taken out, and what they said about each stretch of it.
struct RichText {
    struct Span {
        /// Byte offsets into `plain`.
        std::size_t begin = 0;
        std::size_t end = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        std::optional<Color> color;
        std::optional<float> size;
        /// Shared by every span of the link, and by the layout's boxes for it, so that a long target is held once.
        std::shared_ptr<const std::string> link;
        /// The span is one placeholder character that stands for this sprite.
        std::string sprite;
    };

    std::string plain;
    /// They follow each other without gaps.
    std::vector<Span> spans;
    /// How many times an open tag was compared with a closing one while reading it: each closing tag that matches
    /// none is known without any.
    std::size_t tagsCompared = 0;

    /// Anything that is not a known tag stays text; "<lt>" is a "<" that opens no tag. Malformed UTF-8 is replaced.
    static RichText Parse(std::string_view text, bool readTags);
    /// The text as rich text that shows it as it is, whatever tags it holds.
    static std::string Literal(std::string_view text);
    const Span& SpanAt(std::size_t offset) const;
};

}  // namespace Engine
