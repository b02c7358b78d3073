/*
 * Builds the main menu: scenery that widens with the screen, then the logo, the level counter with
 * its crown, the side buttons and the play button. The scenery is created first so that the rest
 * is drawn over it. Parts that are animated or switched later are handed to the canvas, among them
 * two sets of dots, one for each theme, and empty nodes that mark the places for side buttons.
 */
#include <algorithm>

#include "plix/scenes/play/play_interface.h"
#include "plix/scenes/screens/menu_parts.h"
#include "plix/scenes/screens/screens.h"
#include "plix/ui/canvases/canvas_main_menu.h"

namespace Plix {
namespace {

// Heights of the upper and the lower slot, used on both sides of the screen.
constexpr float kSlotY[] = {190, -70};

/// The dots rise over a band of at least this width, and wider on a wide screen, as thickly.
SceneObject* BuildDots(Node node, float width, std::vector<Color> palette) {
    constexpr Vec2 kLeastArea{1800, 2200};
    constexpr float kRate = 5;
    auto* dots = node.Add<ParticleSystem>();
    dots->sprite = Sprite::Named("circle");
    dots->palette = std::move(palette);
    dots->sortsWithCanvas = true;
    dots->prewarm = true;
    dots->area = {std::max(kLeastArea.x, width), kLeastArea.y};
    // The rate grows with the area's width to keep the dots equally dense: a width of 2700 gives
    // 7.5 a second, while anything up to 1800 gives 5.
    dots->rate = kRate * dots->area.x / kLeastArea.x;
    dots->lifetime = {6, 10};
    dots->size = {10, 34};
    dots->speed = {14, 44};
    dots->direction = {70, 110};
    dots->fadeIn = 0.3f;
    return node;
}

void BuildScenery(CanvasMainMenu* canvas) {
    constexpr float kLandscapeWidth = 1800;
    // The dark theme's tint makes it dusk.
    constexpr Kit::Tone kDaylight{UIColor::BasicWhite, UIColor::P_100};
    const Node scenery = Kit::Transition(Kit::ContentOf(canvas).Child("Scenery").Stretch(), AnimationStyle::Fade);
    const float width = scenery->Size().x;
    // The middle copy already reaches 900 to either side. A width of 1080 therefore needs no more,
    // while 2400 leaves 300 bare on each side and gets one more copy there, three in all. The
    // width is read after the stretch, which sets it.
    const int copiesEachSide = TilesEachSide(width, kLandscapeWidth, kLandscapeWidth / 2);
    for (int copy = -copiesEachSide; copy <= copiesEachSide; ++copy) {
        Kit::Glyph(scenery.Child("Landscape").At(Anchor::kBottom, kLandscapeWidth * copy, 0).Pivot(Anchor::kBottom),
                   "menu_landscape", kDaylight);
    }
    Kit::Opacity(Kit::Glow(scenery.Child("Glow").At(0, 60).Size(1000, 1000), {UIColor::BasicWhite, UIColor::P}), 0.6f);
    canvas->lightModeMovingDots =
        BuildDots(scenery.Child("LightDots"), width,
                  {Color::Hex(0x8A68FF, 0.35f), Color::Hex(0x22C7A9, 0.35f), Color::Hex(0xFFC531, 0.6f)});
    canvas->darkModeMovingDots =
        BuildDots(scenery.Child("DarkDots"), width, {Color::Hex(0xCFC2FF, 0.4f), Color::Hex(0xFFE680, 0.6f)});
}

void BuildSideButtons(CanvasMainMenu* canvas) {
    const Node content = Kit::ContentOf(canvas);
    const auto left = [](Node node, int slot) { return node.At(Anchor::kLeft, kSideButtonInset + 20, kSlotY[slot]); };
    const auto right = [](Node node, int slot) {
        return node.At(Anchor::kRight, -kSideButtonInset - 20, kSlotY[slot]);
    };
    for (const int slot : {0, 1}) {
        // The slots are empty nodes that only mark positions; the buttons below are put at the
        // same places through the same helpers. The regular and the explorer button share the
        // lower left slot, and the lower right one gets a marker but no button.
        canvas->leftButtonTransforms[slot] = left(content.Child("LeftSlot"), slot).Object();
        canvas->rightButtonTransforms[slot] = right(content.Child("RightSlot"), slot).Object();
    }
    left(BuildSideMissionButton(content), 0);
    left(BuildSideRegularButton(content), 1);
    left(BuildSideExplorerButton(content), 1);
    right(BuildOweButton(content), 0);
}

}  // namespace

UICanvas* BuildMainMenuCanvas(Node parent) {
    auto* canvas = Kit::MakeCanvas<CanvasMainMenu>(parent, "MainMenu");
    const Node content = Kit::ContentOf(canvas);
    BuildScenery(canvas);

    const Node logo = content.Child("GameLogo").At(0, 660).Size(832, 336).Picture("logo");
    canvas->uiElements[UIElementName::GameLogo] = Kit::Transition(logo, AnimationStyle::Pop).Object();
    const Node counter = BuildLevelCounter(content).At(0, 40);
    canvas->uiElements[UIElementName::LevelCounter] = counter.Object();
    // As a child of the counter, the crown moves and fades along with it.
    const Node crown = counter.Child("Crown").At(Anchor::kTop, 0, 44).Size(170, 170);
    canvas->explorerCrown = Kit::Glyph(crown, "icon_crown", UIColor::Y).Object();

    BuildSideButtons(canvas);
    // The level end screen builds a play button too. BuildPlayButton registers the shared ripple
    // effect only if it isn't there yet, so the two screens can be built in either order.
    BuildPlayButton(content, 590);
    return canvas;
}

}  // namespace Plix
