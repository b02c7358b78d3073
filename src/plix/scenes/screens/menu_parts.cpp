#include "plix/scenes/screens/menu_parts.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "plix/ui/buttons/button_regular_play.h"
#include "plix/ui/buttons/side_buttons.h"

namespace Plix {
namespace {

constexpr Vec2 kPlaySize{660, 200};
constexpr float kPlayRadius = 72;
constexpr float kSideButtonSize = 160;
constexpr const char* kPlayEffect = "PlayButtonEffect";

/// Cuts a convex polygon to the half-plane where `inside` is not negative.
std::vector<Vec2> CutTo(const std::vector<Vec2>& polygon, const auto& inside) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        const float a = inside(from);
        const float b = inside(to);
        if (a >= 0) kept.push_back(from);
        if ((a < 0) != (b < 0)) kept.push_back(Lerp(from, to, a / (a - b)));
    }
    return kept;
}

/// The pattern's tile is clear but for its twelve icons, in four rows, each drawn in a box 76 of its 512 pixels wide
/// that is turned about its centre: only each turned box, cut to the tile, is filled, which spares the device three
/// quarters of the tile's pixels. The glyphs keep clear of their boxes' edges by more than a filtered pixel reaches.
std::vector<std::array<Vec2, 3>> PatternShape() {
    constexpr float kTilePixels = 512;
    // A pixel more on each side than the box.
    constexpr float kHalfBox = 76.0f / 2 + 1;
    // Clockwise, as the drawing turns them, row by row.
    constexpr std::array<std::array<float, 3>, 4> kTurns{{{-28, 9, -10}, {27, 8, -11}, {26, 7, -12}, {25, 6, -13}}};
    std::vector<std::array<Vec2, 3>> shape;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // In the drawing's pixels, from its top left.
            const Vec2 centre(static_cast<float>((row % 2 ? 120 : 42) + 170 * column),
                              static_cast<float>(62 + 128 * row));
            const Vec2 along = UnitVector(kTurns[row][column]) * kHalfBox;
            const Vec2 across(-along.y, along.x);
            // In fractions of the tile, from its bottom left.
            std::vector<Vec2> box;
            for (const Vec2 corner : {-along - across, along - across, along + across, -along + across}) {
                const Vec2 at = (centre + corner) / kTilePixels;
                box.emplace_back(at.x, 1 - at.y);
            }
            for (int axis = 0; axis < 2; ++axis) {
                box = CutTo(box, [axis](Vec2 at) { return at[axis]; });
                box = CutTo(box, [axis](Vec2 at) { return 1 - at[axis]; });
            }
            for (std::size_t i = 1; i + 1 < box.size(); ++i) shape.push_back({box[0], box[i], box[i + 1]});
        }
    }
    return shape;
}

/// Two ripples run out from the button's edge.
void BuildPlayEffect(Node root) {
    constexpr float kSeconds = 1.1f;
    constexpr float kSpread = 130;
    for (const float delay : {0.0f, 0.35f}) {
        const Node ripple = root.Child("Ripple").Size(kPlaySize.x, kPlaySize.y);
        Kit::Opacity(Kit::Plate(ripple, kPlaySize.y / 2, UIColor::G_100), 0.6f);
        Tweens::SizeDelta(ripple, kPlaySize + kSpread, kSeconds).SetDelay(delay);
        Tweens::Fade(ripple.Get<CanvasGroup>(), 0, kSeconds).SetDelay(delay);
    }
    ParticleSystem* sparkles =
        AddSparkleBurst(root.Child("Sparkles"), 26, {Color::Hex(0xFFC531), Color::Hex(0x63ECD0)});
    sparkles->area = kPlaySize;
}

SceneObject* BuildDifficultyTag(Node button) {
    const Node tag = button.Child("Difficulty").At(Anchor::kTop, 0, 12).Size(340, 72).Inactive();
    DressDifficultyTag(tag.Child("Normal").Size(340, 72), UIColor::R);
    DressDifficultyTag(tag.Child("Pressed").At(0, -6).Size(340, 72).Inactive(), UIColor::R100);
    return tag;
}

template <class T>
T* MakeListButton(Node node, const Kit::ButtonLook& look, const char* glyph) {
    auto* button =
        Kit::MakeButton<T>(Kit::Transition(node.Size(kSideButtonSize, kSideButtonSize)), look, kSideButtonSize / 2);
    Kit::AddIcon(button, glyph, 48, Kit::kWhite).At(0, 38);
    const Node number = Kit::FaceOf(button).Child("Number").At(0, -16).Size(116, 66);
    button->levelText = Kit::Text(number, "", UIFont::Black54, Kit::kWhite).Get<Label>();
    return button;
}

}  // namespace

Node BuildPlayButton(Node parent, float y) {
    const Node node =
        Kit::Transition(parent.Child("RegularPlay").At(Anchor::kBottom, 0, y).Size(kPlaySize.x, kPlaySize.y));
    const Node effects = node.Child("Effects");
    auto* button = Kit::MakeButton<ButtonRegularPlay>(node, Kit::kGreenButton, kPlayRadius);
    Kit::AddShine(button);
    Kit::AddTopTexts(button);
    button->shadow = node->Find("Shadow")->RequireComponent<Image>();
    button->complexityTag = BuildDifficultyTag(node);
    button->effectParent = effects.Object();
    button->effectTemplate = kPlayEffect;
    if (!Templates::Exists(kPlayEffect)) Templates::Register(kPlayEffect, BuildPlayEffect);
    return node;
}

Node BuildSideRegularButton(Node parent) {
    const Node node = parent.Child("SideRegularLevel");
    Kit::AddInfoStrip(MakeListButton<ButtonSideRegularLevel>(node, Kit::kGreenButton, "icon_flag"));
    return node;
}

Node BuildSideExplorerButton(Node parent) {
    const Node node = parent.Child("SideExplorerLevel");
    MakeListButton<ButtonSideExplorerLevel>(node, Kit::kOrangeButton, "icon_crown");
    return node;
}

Node DressDifficultyTag(Node node, Kit::Tone tone) {
    Kit::Plate(node, node->sizeDelta.y / 2, tone);
    Kit::Text(node.Child("Text").Stretch({80, 4, 30, 4}), "", UIFont::Black44, Kit::kWhite).Get<Label>()->style.wrap =
        false;
    Kit::Glyph(node.Child("Skull").At(Anchor::kLeft, 50, 0).Size(46, 46), "icon_skull", Kit::kWhite);
    return node;
}

int TilesEachSide(float length, float tile, float reach) { return std::max(0, CeilToInt((length / 2 - reach) / tile)); }

void AddPattern(Node node) {
    constexpr float kTile = 640;
    // A column of tiles stands on the middle, and the middle line runs between two rows, so that the icons fall in the
    // same places on every screen; as many more follow as the canvas needs to be covered to its edges.
    const Vec2 area = node->Size();
    const int columnsEachSide = TilesEachSide(area.x, kTile, kTile / 2);
    const int rowsEachSide = TilesEachSide(area.y, kTile, 0);
    const Node pattern = Kit::Opacity(node.Child("Pattern"), 0.07f);
    const std::vector<std::array<Vec2, 3>> shape = PatternShape();
    for (int row = -rowsEachSide; row < rowsEachSide; ++row) {
        for (int column = -columnsEachSide; column <= columnsEachSide; ++column) {
            const Vec2 place = Vec2(column, row + 0.5f) * kTile;
            Kit::Glyph(pattern.Child("Tile").At(place.x, place.y).Size(kTile, kTile), "menu_pattern", Kit::kAccent)
                .Get<Image>()
                ->shape = shape;
        }
    }
}

ParticleSystem* AddSparkleBurst(Node node, int count, std::vector<Color> palette) {
    auto* sparkles = node.Add<ParticleSystem>();
    sparkles->sprite = Sprite::Named("sparkle");
    sparkles->palette = std::move(palette);
    sparkles->sortsWithCanvas = true;
    sparkles->burst = count;
    sparkles->lifetime = {0.7f, 1.3f};
    sparkles->size = {30, 70};
    sparkles->speed = {160, 420};
    sparkles->spin = {-120, 120};
    sparkles->drag = 0.85f;
    sparkles->endScale = 0.3f;
    return sparkles;
}

}  // namespace Plix
