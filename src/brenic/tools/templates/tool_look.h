/*
 * Gives the tool screens one palette and a few style builders, so that a screen states only its
 * text size, alignment or button colour. The sizes within a style derive from one number.
 */
#pragma once

#include "brenic/brenic.h"
#include "engine/ui/controls.h"

/// The colours and text styles that the tools' screens share.
namespace Kleb::Brenic::Tools::Look {

constexpr Color kPaper = Color::Hex(0xF1EDFF);
constexpr Color kInk = Color::Hex(0x2B2160);
constexpr Color kQuietInk = Color::Hex(0x6F6894);
constexpr Color kAccent = Color::Hex(0x6C4DF0);
constexpr Color kSuccess = Color::Hex(0x12A58F);
constexpr float kCardRadius = 40;

inline TextStyle Heading(float size, TextAlign align = TextAlign::Center) {
    // Text may shrink to 60% of its size: Heading(88) goes down to 52.8.
    return {.size = size, .minSize = size * 0.6f, .align = align, .richText = false};
}

inline TextStyle Body(TextAlign align = TextAlign::Center) {
    return {.weight = FontWeight::Medium, .size = 46, .align = align};
}

inline Button* PillButton(Node node, std::string caption, Color color = kAccent) {
    // The node must have its size by now: a height of 160 gives a radius of 80 and text of 60.8.
    const float height = node->sizeDelta.y;
    return Controls::MakeButton(node, std::move(caption), {},
                                {.accent = color, .radius = height / 2, .text = Heading(height * 0.38f)});
}

}  // namespace Kleb::Brenic::Tools::Look
