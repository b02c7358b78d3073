// What lies over and around the picture: the streak, the margins, the hint buttons and the lives.
#include "engine/render/camera.h"
#include "engine/render/drawables/particle_system.h"
#include "plix/gameplay/hints/button_auto_hint.h"
#include "plix/gameplay/hints/button_hint.h"
#include "plix/gameplay/hints/rewarded.h"
#include "plix/gameplay/lives/health.h"
#include "plix/level/model/level.h"
#include "plix/scenes/kit/kit.h"
#include "plix/scenes/play/above_banner.h"
#include "plix/scenes/play/play_interface.h"
#include "plix/scenes/play/play_layout.h"
#include "plix/scenes/screens/menu_parts.h"
#include "plix/ui/canvases/play_canvases.h"

namespace Plix {
namespace {

using namespace PlayLayout;

/// Above the bottom bar, whose background would otherwise cover the buttons.
constexpr int kHintOrder = Kit::Order::kScreen + 10;

Node ButtonPlace(Node parent, const std::string& name) {
    return Kit::Transition(
        parent.Child(name).At(Anchor::kBottomRight, -kButtonInset, kButtonsY).Size(kButtonSize, kButtonSize));
}

void BuildHintButton(Node parent) {
    Node node = ButtonPlace(parent, "Hint");
    auto* button = Kit::MakeButton<ButtonHint>(node, Kit::kPurpleButton, kButtonSize / 2);
    node.Add<Rewarded>();
    Kit::AddIcon(button, "icon_hint", 96, Kit::kWhite);
    Kit::AddBadge(button);
}

void BuildKnockMark(Node node) {
    auto* sparks = node.Inactive().Add<ParticleSystem>();
    sparks->sprite = Sprite::Named("sparkle");
    sparks->palette = {Color::Hex(0xFFC531), Color::Hex(0xFFE680), Color::White()};
    sparks->sortsWithCanvas = true;
    sparks->burst = 14;
    sparks->lifetime = {0.4f, 0.8f};
    sparks->size = {35, 80};
    sparks->speed = {150, 480};
    sparks->drag = 0.9f;
    sparks->endScale = 0.3f;
}

void BuildAutoHintButton(Node parent) {
    auto* button = Kit::MakeButton<ButtonAutoHint>(ButtonPlace(parent, "AutoHint"), Kit::kPaperButton, kButtonSize / 2);
    button->magnifierIcons = {Sprite::Named("auto_hint"), Sprite::Named("magnifier")};
    Node icon = Kit::AddIcon(button, "auto_hint", 112, Kit::kWhite);
    // Both marks lie at the lens, which is at the top left of the picture.
    Kit::Opacity(Kit::Glow(icon.Child("Halo").At(-14, 14).Size(130, 130).Inactive(), Kit::kWhite), 0.4f);
    BuildKnockMark(icon.Child("RightMark").At(-20, 44));
    BuildKnockMark(icon.Child("LeftMark").At(-44, 20));
    Kit::AddBadge(button);
}

/// A screen much wider than the picture would leave bare bands at its sides: the pattern of the menu lies behind the
/// picture, as it lies behind the menu. A narrow margin stays plain, since a sliver of the pattern there would look
/// like a fault.
void BuildMargins(Node content) {
    // Half a tile of the pattern.
    constexpr float kLeastMargin = 320;
    const Vec2 canvas = content->Size();
    const float picture = kLevelWidth / Camera::Main()->View().Height() * canvas.y;
    if ((canvas.x - picture) / 2 < kLeastMargin) return;
    const Node margins = content.Child("Margins").Stretch().AsCanvas(Kit::Order::kBehindPicture);
    AddPattern(Kit::Transition(margins, AnimationStyle::Fade));
}

}  // namespace

UICanvas* BuildGameplayCanvas(Node parent) {
    auto* canvas = Kit::MakeCanvas<CanvasGameplay>(parent, "Gameplay");
    BuildMargins(Kit::ContentOf(canvas));
    Node streak = Kit::Opacity(Kit::ContentOf(canvas).Child("Streak").Size(520, 320), 0);
    Kit::Glow(streak.Child("Glow").Size(520, 520), Kit::kWhite);
    Kit::Text(streak.Child("Count").Size(460, 300), "", UIFont::Black300O12P_300, UIColor::P200);
    canvas->streakObj = streak.Object();
    return canvas;
}

UICanvas* BuildHintCanvas(Node parent) {
    auto* canvas = Kit::MakeCanvas<CanvasHint>(parent, "HintArea", kHintOrder);
    Node row = AboveBanner::Build(Kit::ContentOf(canvas));
    BuildHintButton(row);
    BuildAutoHintButton(row);
    return canvas;
}

Node BuildHealth(Node parent) {
    constexpr float kHeight = 104;
    constexpr float kTextStart = 108;
    Node root = parent.Child("Health").At(Anchor::kTopLeft, 44, Kit::kTopAreaY).Pivot(Anchor::kLeft).Size(260, kHeight);
    Kit::Transition(root, AnimationStyle::QuickMove, UIGroup::Top);
    auto* health = root.Add<Health>();

    Node plate = root.Child("Plate").At(Anchor::kLeft).Pivot(Anchor::kLeft).Size(health->defaultSizeForCount, kHeight);
    health->bgRect = Kit::Plate(plate, kHeight / 2, Kit::kPaper).Object();
    const auto onHeart = [&](const char* name, float size) {
        return root.Child(name).At(Anchor::kLeft, 63, 0).Size(size, size);
    };
    health->hearthIcon = onHeart("Heart", 88).Picture("heart").Get<Image>();
    health->infiniteIcon =
        Kit::Opacity(Kit::Glyph(onHeart("Infinite", 52), "icon_infinity", Kit::kWhite), 0).Get<Image>();

    const auto beside = [&](const char* name, float width, UIFont font) {
        Node node = root.Child(name).At(Anchor::kLeft, kTextStart, 0).Pivot(Anchor::kLeft).Size(width, 80);
        auto* label = Kit::Opacity(Kit::Text(node, "", font), 0).Get<Label>();
        label->style.wrap = false;
        return label;
    };
    health->countText = beside("Lives", 52, UIFont::Black60);
    health->timerText = beside("Countdown", 134, UIFont::Black44);
    return root;
}

}  // namespace Plix
