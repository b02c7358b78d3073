#pragma once

#include "brenic/brenic.h"
#include "engine/ui/controls.h"

/// The one look of all admin pages, the game's included: a scrolling column of rows, each shared by its controls.
namespace Kleb::Brenic::Admin::Look {

constexpr Color kPage = Color::Hex(0x14171F);
constexpr Color kCard = Color::Hex(0x2A3040);
constexpr Color kInk = Color::Hex(0xE8EBF3);
constexpr Color kSoftInk = Color::Hex(0x98A1B6);
constexpr Color kAccent = Color::Hex(0x3D6BF2);
constexpr Color kDanger = Color::Hex(0xC2413F);
constexpr float kRowHeight = 108;
constexpr float kGap = 16;
constexpr float kMargin = 32;

Controls::Look ForControls();

/// Makes `page` scroll, and gives the column for its rows.
Node MakeColumn(Node page);
void AddHeading(Node column, const std::string& text);
Node AddRow(Node column, float height = kRowHeight);
/// An equal share of a row, or with `share` more or less than that.
Node AddCell(Node row, std::string name, float share = 1);
Label* AddCaption(Node row, const std::string& text, float share = 1);
Button* AddButton(Node row, std::string name, std::string caption, Action onClick = {}, Color color = kAccent);
Label* CaptionOf(const Button* button);
/// A row with a name on the left; gives the label for the value on the right.
Label* AddFact(Node column, const std::string& name);

}  // namespace Kleb::Brenic::Admin::Look
