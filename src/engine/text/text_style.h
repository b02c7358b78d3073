#pragma once

#include <string>

#include "engine/math/math.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class FontWeight { Regular = 400, Medium = 500, Bold = 700 };

/// How a text is set. Lengths are canvas units.
struct TextStyle {
    /// A list by preference. Whatever these lack is taken from other installed fonts.
    std::string family = "Quicksand, Noto Sans";
    FontWeight weight = FontWeight::Bold;
    float size = 48;
    /// Above 0, the text shrinks from `size` down to this until it fits its rectangle.
    float minSize = 0;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    /// Cuts a text that still does not fit with "…".
    bool ellipsis = false;
    /// Reads <b>, <i>, <u>, <color=#RRGGBB>, <size=N>, <link="target">, <sprite="name"> and <br>.
    bool richText = true;
    /// Thickens the letters by this much on every side, for weights heavier than the font has.
    float embolden = 0;
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{0};
    Color shadowColor = Color::Clear();

    bool operator==(const TextStyle&) const = default;
};

}  // namespace Engine
