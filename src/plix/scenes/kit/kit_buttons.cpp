/*
 * Builds the layers and extras of a button as child nodes and stores them in the fields of
 * UIButton. AddFace lays a shadow, an outline and a coloured centre over each other. The label,
 * icon, top texts and shine are then placed through FaceOf, while the badge, the info strip and
 * the bare text hang from the button's own node. Colours are passed as palette keys for light and
 * dark mode, not as fixed values.
 */
#include "plix/scenes/kit/kit.h"
#include "plix/ui/theme/ui_resolver.h"
#include "plix/ui/widgets/effect_shine.h"

namespace Plix::Kit {
namespace {

/// How far the shadow shows below a face; a press takes half of it.
constexpr float kLip = 12;
constexpr float kRim = 5;
constexpr float kBadgeSize = 68;

// The constructor takes the normal pair of keys and the two Color2 fields take the pressed pair.
// AddIcon passes one tone for both, so its icon keeps its colour during a press.
Node PaintFace(Node node, Tone normal, Tone pressed) {
    auto* resolver = node.Add<UIResolverButton>(normal.light, normal.dark);
    resolver->lightModeColor2 = pressed.light;
    resolver->darkModeColor2 = pressed.dark;
    return node;
}

// The node must already carry a Label, since the result of Get is used unchecked. Without
// wrapping, a long text has to fit by shrinking instead of breaking.
Label* OneLine(Node text) {
    auto* label = text.Get<Label>();
    label->style.wrap = false;
    return label;
}

// Each part fills the whole badge and starts inactive. A new badge therefore shows no disc, and
// two active parts would cover each other.
Node BadgePart(Node badge, const char* name, Tone tone) {
    return Glyph(badge.Child(name).Stretch().Inactive(), "circle", tone);
}

}  // namespace

void AddFace(UIButton* button, const ButtonLook& look, float radius) {
    const Node node = Node(button->Object()).Blocks();
    // Opposite insets move the plate without resizing it: 12 less at the top and 12 more at the
    // bottom keep the face's height.
    Plate(node.Child("Shadow").Stretch({0, kLip, 0, -kLip}), radius, look.edge);
    const Node outline = Plate(node.Child("Outline").Stretch(), radius, look.edge);
    // Taking the rim off the radius keeps the edge equally thick round the corners: a radius of 78
    // leaves 73 inside. The radius has to be larger than kRim.
    const Node center = outline.Child("Center").Stretch(Insets::All(kRim)).Rounded(radius - kRim, Color::White());
    button->outline = outline.Get<Image>();
    button->center = PaintFace(center, look.face, look.pressed).Get<Image>();
}

void AddLabel(UIButton* button, std::string key, std::string_view glyph, Tone tone) {
    const Node face = FaceOf(button);
    constexpr float kMargin = 36;
    constexpr float kGlyphSize = 72;
    // With a glyph, the text starts 36 + 72 + 16 = 124 from the side. The same inset is used on
    // the other side, so the text stays centred on the face. The glyph itself spans 36 to 108.
    const float side = glyph.empty() ? kMargin : kMargin + kGlyphSize + 16;
    if (!glyph.empty()) {
        Glyph(face.Child("Glyph").At(Anchor::kLeft, kMargin + kGlyphSize / 2, 0).Size(kGlyphSize, kGlyphSize), glyph,
              tone);
    }
    OneLine(Caption(face.Child("Label").Stretch({side, 8, side, 8}), std::move(key), UIFont::Black60, tone));
}

Node AddIcon(UIButton* button, std::string_view sprite, float size, Tone tone) {
    const Node icon = PaintFace(FaceOf(button).Child("Icon").Size(size, size).Picture(sprite), tone, tone);
    button->icon = icon.Get<Image>();
    return icon;
}

// Each variant is an inactive holder with its label in a child named Text, and all three share one
// rectangle. Only their parent is stored, in buttonTop, so keep the names and the nesting.
void AddTopTexts(UIButton* button) {
    const Node top = FaceOf(button).Child("Top").Stretch({36, 8, 36, 8});
    const auto variant = [&](const char* name, UIFont font) {
        OneLine(Text(top.Child(name).Stretch().Inactive().Child("Text").Stretch(), "", font, kWhite));
    };
    variant("Big", UIFont::Black96S05BA15);
    variant("Small", UIFont::Black84S05BA15);
    variant("WithAd", UIFont::Black68S05BA15);
    button->buttonTop = top.Object();
}

// Sets button->notifCircle, so this has to run before a caller picks a state for the badge.
void AddBadge(UIButton* button) {
    const Node node =
        Node(button->Object()).Child("Badge").At(Anchor::kTopRight, -16, -16).Size(kBadgeSize, kBadgeSize);
    auto* badge = node.Add<NotifCircle>();
    badge->canvasGroup = node.Add<CanvasGroup>();
    const auto withGlyph = [&](const char* name, Tone tone, const char* glyph) {
        const Node part = BadgePart(node, name, tone);
        Glyph(part.Child("Glyph").Size(38, 38), glyph, kWhite);
        return part.Object();
    };
    const Node count = BadgePart(node, "Count", UIColor::R);
    OneLine(Text(count.Child("Number").Size(52, 56), "", UIFont::Black36, kWhite));
    badge->countGO = count.Object();
    // The stored object is the whole disc with its glyph, so switching it on shows both.
    badge->adIcon = withGlyph("Ad", UIColor::G, "icon_play");
    badge->completedGO = withGlyph("Completed", UIColor::G, "icon_check");
    const Node warning = BadgePart(node, "Warning", UIColor::R);
    Text(warning.Child("Mark").Stretch(), "!", UIFont::Black44, kWhite);
    badge->warningGO = warning.Object();
    button->notifCircle = badge;
}

void AddInfoStrip(UIButton* button) {
    constexpr float kHeight = 56;
    const Node node = Node(button->Object()).Child("Info").At(Anchor::kBottom, 0, -12).Size(180, kHeight);
    auto* info = node.Add<ButtonInfo>();
    // The colours are read from the component just added, so the strip starts out in that
    // component's own default scheme.
    const ButtonInfo::Scheme& scheme = info->defaultScheme;
    const Tone edge{scheme.outlineLightModeColor, scheme.outlineDarkModeColor};
    info->shadow = Plate(node.Child("Shadow").Stretch({0, 6, 0, -6}), kHeight / 2, edge).Get<Image>();
    const Node outline = Plate(node.Child("Outline").Stretch(), kHeight / 2, edge);
    info->outline = outline.Get<Image>();
    const Node fill = outline.Child("Fill").Stretch(Insets::All(4));
    info->color = Plate(fill, kHeight / 2 - 4, {scheme.colorLightModeColor, scheme.colorDarkModeColor}).Get<Image>();
    const Node text = fill.Child("Text").Stretch({12, 0, 12, 0});
    info->infoText = OneLine(Text(text, "", UIFont::Black34, {scheme.textLightModeColor, scheme.textDarkModeColor}));
    button->buttonInfo = info;
}

// The glow is a child of the clipped window, so it shows only where it crosses it. At 520 it is
// far taller than the window of an ordinary button, which keeps its tilted ends out of sight.
void AddShine(UIButton* button) {
    // The window is a rectangle, so it keeps clear of the round corners.
    const Node window = Opacity(FaceOf(button).Child("ShineWindow").Stretch({22, 6, 22, 6}).Clip(), 0.55f);
    const Node shine = Glow(window.Child("Shine").Size(170, 520).Rotate(-20), kWhite);
    button->effectShine = shine.Add<EffectShine>();
}

// Needs no face. An empty key gives a plain label to be filled later, any other key a caption.
Label* AddOnlyText(UIButton* button, std::string key, Tone tone) {
    const Node text = Node(button->Object()).Blocks().Child("Text").Stretch();
    button->onlyText = text.Object();
    return OneLine(key.empty() ? Text(text, "", UIFont::ExtraBold56, tone)
                               : Caption(text, std::move(key), UIFont::ExtraBold56, tone));
}

}  // namespace Plix::Kit
