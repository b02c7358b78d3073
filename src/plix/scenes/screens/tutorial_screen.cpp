/*
 * Builds the two halves of the tutorial: a canvas with a veil, a text bubble and an arrow, and a
 * manager with two hands that are drawn in the world. Both are built without any text or target;
 * their components receive the parts and work with them later.
 */
#include "plix/scenes/screens/screens.h"
#include "plix/ui/tutorial/canvas_tutorial.h"
#include "plix/ui/tutorial/tutorial_manager.h"

namespace Plix {
namespace {

std::vector<Sprite> Frames(std::initializer_list<const char*> names, float pixelsPerUnit, Vec2 pivot) {
    std::vector<Sprite> frames;
    for (const char* name : names) {
        // A reference into the vector, so the scale and pivot are set on the stored frame. It is
        // not used after the next emplace_back, which may move the frames.
        Sprite& frame = frames.emplace_back(Sprite::Named(name));
        frame.pixelsPerUnit = pixelsPerUnit;
        frame.pivot = pivot;
    }
    return frames;
}

SpriteRenderer* BuildHand(Node node) {
    // Inactive from the start, so no hand shows until it is switched on.
    auto* hand = node.Inactive().Add<SpriteRenderer>();
    hand->sortingOrder = Kit::Order::kHands;
    return hand;
}

}  // namespace

UICanvas* BuildTutorialCanvas(Node parent) {
    auto* canvas = Kit::MakeCanvas<CanvasTutorial>(parent, "Tutorial", Kit::Order::kTutorial);
    const Node content = Kit::ContentOf(canvas);
    const Node veil = Kit::Paint(content.Child("Veil").Stretch().Fill(Color::White()), Kit::kVeil);
    canvas->background = Kit::Opacity(veil, 0.85f).Get<Image>();

    const Node bubble = content.Child("Bubble").Size(900, 280);
    // The same shape moved down by 14 and made before the paper, so that just its lower edge
    // shows.
    Kit::Plate(bubble.Child("Lip").Stretch({0, 14, 0, -14}), 64, UIColor::P_100);
    Kit::Plate(bubble.Child("Paper").Stretch(), 64, Kit::kPaper);
    bubble.Child("Lens").At(Anchor::kLeft, 112, 0).Size(150, 150).Picture("magnifier");
    Kit::Text(bubble.Child("Text").Stretch({210, 24, 44, 24}), "", UIFont::ExtraBold54);
    canvas->textHolder = bubble.Object();

    const Node arrow = content.Child("Arrow");
    // The quarter turn is on a child, which leaves the rotation of the arrow itself free.
    arrow.Child("Graphic").Size(150, 150).Rotate(90).Picture("arrow");
    canvas->arrow = arrow.Object();
    return canvas;
}

void BuildTutorialManager(Node node) {
    auto* tutorial = node.Add<TutorialManager>();
    tutorial->mainHand = BuildHand(node.Child("PointingHand"));
    tutorial->zoomHand = BuildHand(node.Child("PinchHand"));
    // The hand is placed by its palm, two units below the fingertip. It rests longer than it presses.
    tutorial->handSprites = Frames({"hand_point", "hand_point", "hand_point", "hand_press"}, 64, {0.52f, 0.24f});
    tutorial->zoomSprites = Frames({"hand_pinch_closed", "hand_pinch_open"}, 72, {0.35f, 0.6f});
}

}  // namespace Plix
