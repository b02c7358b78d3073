/*
 * Builds three covers: a patterned one for transitions and two veils for behind popups. Cover
 * stretches each over its parent, makes it block touches and gives it a fade. The two veils share
 * a sorting order, and differ in that one carries a button.
 */
#include "plix/scenes/screens/menu_parts.h"
#include "plix/scenes/screens/screens.h"
#include "plix/ui/buttons/popup_buttons.h"
#include "plix/ui/canvases/cover_canvases.h"

namespace Plix {
namespace {

Node Cover(Node node, Kit::Tone tone, AnimationStyle style) {
    return Kit::Transition(Kit::Paint(node.Stretch().Fill(Color::White()).Blocks(), tone), style);
}

}  // namespace

UICanvas* BuildTransitionCanvas(Node parent) {
    auto* canvas = Kit::MakeCanvas<CanvasTransition>(parent, "Transition", Kit::Order::kCover);
    const Node cover = Cover(Kit::ContentOf(canvas).Child("Cover"), Kit::kBackdrop, AnimationStyle::Fade);
    // AddPattern counts its tiles from the node's current size, so it has to run after Cover has
    // stretched the node.
    AddPattern(cover);
    canvas->uiElements[UIElementName::Background] = cover.Object();
    return canvas;
}

UICanvas* BuildClosableBackground(Node parent) {
    auto* canvas =
        Kit::MakeCanvas<CanvasBackgroundClosable>(parent, "BackgroundClosable", Kit::Order::kPopupBackground);
    const Node content = Kit::ContentOf(canvas).Blocks();
    Cover(content.Child("ClosableBackground"), Kit::kVeil, AnimationStyle::QuickFade).Add<ButtonClosableBackground>();
    return canvas;
}

UICanvas* BuildUnclosableBackground(Node parent) {
    auto* canvas =
        Kit::MakeCanvas<CanvasBackgroundUnclosable>(parent, "BackgroundUnclosable", Kit::Order::kPopupBackground);
    Cover(Kit::ContentOf(canvas).Blocks().Child("Veil"), Kit::kVeil, AnimationStyle::QuickFade);
    return canvas;
}

}  // namespace Plix
