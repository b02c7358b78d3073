#pragma once

#include <string>
#include <string_view>

#include "engine/ui/node.h"
#include "engine/ui/slider.h"
#include "plix/scenes/kit/tones.h"
#include "plix/ui/base/ui_canvas.h"
#include "plix/ui/base/ui_popup.h"

/// The themed pieces that screens are built from. Each dresses a node that has been placed and sized:
///
///     Node card = Kit::Card(Kit::MakePopup<PopupShare>(parent, "Share"), 900, "Share");
///     Kit::Caption(card.Child("Info").Size(700, 160), "ShareInfo", UIFont::Medium44);
///     Kit::AddLabel(Kit::MakeButton<ButtonOkay>(card.Child("Okay").Size(560, 150), Kit::kGreenButton), "Okay");
///
/// Canvases are 2400 units high and at least 1080 wide on ordinary phones.
namespace Plix::Kit {

constexpr float kCardWidth = 920;
/// What a card's title takes of its height.
constexpr float kCardHeader = 170;
/// The distance of the top area's middle from the top edge, for widgets of the group Top.
constexpr float kTopAreaY = -195;
/// The room that those widgets leave above themselves.
constexpr float kHeadroom = 137;

// Graphics. They give the node back.
/// Tints the node's image or sprite renderer by theme.
Node Paint(Node node, Tone tone);
Node Plate(Node node, float radius, Tone tone);
Node Glyph(Node node, std::string_view sprite, Tone tone);
/// The rays picture's light, turned by the node.
Node Rays(Node node, Tone tone);
/// The glow picture's light, stretched to the node.
Node Glow(Node node, Tone tone);
/// The text shrinks to fit the node.
Node Text(Node node, std::string text, UIFont font, Tone tone = kInk, TextAlign align = TextAlign::Center);
/// The text of a localization key, in whatever language is current.
Node Caption(Node node, std::string key, UIFont font, Tone tone = kInk, TextAlign align = TextAlign::Center);
/// Through a CanvasGroup, since a theme sets whole colours.
Node Opacity(Node node, float alpha);
/// Lets the node enter and exit with its canvas.
Node Transition(Node node, AnimationStyle style = AnimationStyle::Move, UIGroup group = UIGroup::Other);

// Buttons.
/// Gives the button a face that fills its node; a radius of half the height makes it round.
void AddFace(UIButton* button, const ButtonLook& look, float radius);
template <class T>
T* MakeButton(Node node, const ButtonLook& look, float radius = 48) {
    T* button = node.Add<T>();
    AddFace(button, look, radius);
    return button;
}
/// Where to put whatever sinks with the face.
inline Node FaceOf(const UIButton* button) { return button->center->Object(); }
/// A localized text on the face, after a glyph if one is named.
void AddLabel(UIButton* button, std::string key, std::string_view glyph = {}, Tone tone = kWhite);
/// Sets `icon`. Give kWhite for a full-colour sprite.
Node AddIcon(UIButton* button, std::string_view sprite, float size, Tone tone);
/// Sets `buttonTop`, with its three variants. The text of the third brings its own ad icon.
void AddTopTexts(UIButton* button);
/// Sets `notifCircle`, at the top right, switched off.
void AddBadge(UIButton* button);
/// Sets `buttonInfo`, across the bottom edge.
void AddInfoStrip(UIButton* button);
void AddShine(UIButton* button);

/// Makes a button without a face, and gives the label of its `onlyText`, which shows the key's text if there is one.
Label* AddOnlyText(UIButton* button, std::string key, Tone tone = kAccent);
template <class T>
T* MakeTextButton(Node node, std::string key, Tone tone = kAccent) {
    T* button = node.Add<T>();
    AddOnlyText(button, std::move(key), tone);
    return button;
}

// Canvases and popups. Their content covers the screen, and is what bears the name.
void AddContent(UIContainer* container, std::string name, int sortingOrder);
template <class T>
T* MakeCanvas(Node parent, const std::string& name, int sortingOrder = Order::kScreen) {
    T* canvas = parent.Child("Canvas" + name).Add<T>();
    AddContent(canvas, name, sortingOrder);
    return canvas;
}
template <class T>
T* MakePopup(Node parent, const std::string& name) {
    T* popup = parent.Child("Popup" + name).Add<T>();
    AddContent(popup, name, Order::kPopup);
    return popup;
}
inline Node ContentOf(const UIContainer* container) { return container->content.Get(); }

/// A popup's panel, with the key's text, if one is given, in its header; the header's label is "Header/Title".
Node Card(const UIPopup* popup, float height, std::string titleKey);
/// The cross in a card's header.
Node CloseButton(Node card);

struct ProgressBar {
    Slider* slider;
    /// The same text twice: over the empty bar, and cut to its fill.
    Label* text;
    Label* textWithMask;
};
ProgressBar MakeProgressBar(Node node);

}  // namespace Plix::Kit
