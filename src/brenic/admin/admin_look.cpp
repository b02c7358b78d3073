/*
 * Builds the rows and controls of the admin pages from one set of colours and sizes. A page
 * becomes a scrolling column, AddRow puts rows into it, and AddCell divides a row among captions,
 * buttons and values by their shares. Several helpers hand back the label or button they made, so
 * that a page's component can keep it and change it later.
 */
#include "brenic/admin/admin_look.h"

namespace Kleb::Brenic::Admin {
namespace {

constexpr float kFactHeight = 60;
constexpr float kHeadingHeight = 84;

TextStyle Aligned(TextAlign align) {
    TextStyle style = Look::ForControls().text;
    style.align = align;
    // Names and values appear letter for letter, with no markup read from them.
    style.richText = false;
    return style;
}

}  // namespace

Controls::Look Look::ForControls() {
    Controls::Look look{.surface = kCard, .ink = kInk, .accent = kAccent};
    look.text.size = 36;
    return look;
}

Node Look::MakeColumn(Node page) { return page.ScrollColumn(kGap, {kMargin, kGap, kMargin, 4 * kMargin}); }

void Look::AddHeading(Node column, const std::string& text) {
    TextStyle style = Aligned(TextAlign::Left);
    style.weight = FontWeight::Bold;
    style.verticalAlign = VerticalAlign::Bottom;
    style.size = 42;
    column.Child("Heading").Size(0, kHeadingHeight).Text(text, style, kInk);
}

Node Look::AddRow(Node column, float height) { return column.Child("Row").Size(0, height).Row(kGap); }

Node Look::AddCell(Node row, std::string name, float share) {
    // The height is copied from the row at this moment, so the row needs its size before it gets
    // cells.
    return row.Child(std::move(name)).Size(0, row->sizeDelta.y).Flexible(share);
}

Label* Look::AddCaption(Node row, const std::string& text, float share) {
    return AddCell(row, "Caption", share).Text(text, Aligned(TextAlign::Left), kSoftInk).Get<Label>();
}

Button* Look::AddButton(Node row, std::string name, std::string caption, Action onClick, Color color) {
    Controls::Look look = ForControls();
    look.accent = color;
    return Controls::MakeButton(AddCell(row, std::move(name)), std::move(caption), std::move(onClick), look);
}

Label* Look::CaptionOf(const Button* button) { return button->Object()->GetComponentInChildren<Label>(true); }

Label* Look::AddFact(Node column, const std::string& name) {
    const Node row = AddRow(column, kFactHeight);
    AddCaption(row, name);
    // Beside the caption's share of 1, the value gets 1.6 of 2.6 parts, about 62 percent of the
    // width shared out.
    return AddCell(row, name, 1.6f).Text("", Aligned(TextAlign::Right), kInk).Get<Label>();
}

}  // namespace Kleb::Brenic::Admin
