#include "plix/scenes/kit/kit.h"

#include "brenic/core/localization/localized_text.h"
#include "plix/ui/base/ui_element_priority.h"
#include "plix/ui/buttons/popup_buttons.h"
#include "plix/ui/theme/ui_resolver.h"

namespace Plix::Kit {
namespace {

constexpr float kCardRadius = 72;
constexpr float kCardLip = 18;

/// The rays picture is twelve wedges from its centre, each 15 degrees wide, that fade out at its circle. The wedges are
/// filled with a margin for their soft edges, and so is a disc where they meet; the rest of the square, clear, is not,
/// which spares the device half of its pixels.
std::vector<std::array<Vec2, 3>> RaysShape() {
    constexpr int kRays = 12;
    constexpr float kHalfWedge = 9;
    constexpr float kDisc = 0.094f;
    const float outer = 0.5f / std::cos(kHalfWedge * kPi / 180);
    const auto at = [](float degrees, float radius) { return Vec2(0.5f) + UnitVector(degrees) * radius; };
    std::vector<std::array<Vec2, 3>> shape;
    for (int ray = 0; ray < kRays; ++ray) {
        const float middle = 360.0f * static_cast<float>(ray) / kRays;
        const float from = middle - kHalfWedge;
        const float to = middle + kHalfWedge;
        const float next = middle + 360.0f / kRays - kHalfWedge;
        shape.push_back({Vec2(0.5f), at(from, kDisc), at(to, kDisc)});
        shape.push_back({Vec2(0.5f), at(to, kDisc), at(next, kDisc)});
        shape.push_back({at(from, kDisc), at(from, outer), at(to, outer)});
        shape.push_back({at(from, kDisc), at(to, outer), at(to, kDisc)});
    }
    return shape;
}

}  // namespace

Node Paint(Node node, Tone tone) {
    node.Add<UIResolver>(tone.light, tone.dark);
    return node;
}

Node Plate(Node node, float radius, Tone tone) { return Paint(node.Rounded(radius, Color::White()), tone); }

Node Glyph(Node node, std::string_view sprite, Tone tone) { return Paint(node.Picture(sprite), tone); }

Node Rays(Node node, Tone tone) {
    Glyph(node, "rays", tone).Get<Image>()->shape = RaysShape();
    return node;
}

Node Text(Node node, std::string text, UIFont font, Tone tone, TextAlign align) {
    node.Text(std::move(text), {.align = align}, Color::White()).Add<UIResolver>(tone.light, tone.dark, font);
    return node;
}

Node Caption(Node node, std::string key, UIFont font, Tone tone, TextAlign align) {
    Text(node, "", font, tone, align).Add<Kleb::Brenic::Core::LocalizedText>(std::move(key));
    return node;
}

Node Opacity(Node node, float alpha) {
    node->GetOrAddComponent<CanvasGroup>()->alpha = alpha;
    return node;
}

Node Transition(Node node, AnimationStyle style, UIGroup group) {
    // Until it has entered, it must not catch taps that are meant for what lies below.
    node->GetOrAddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* transition = node.Add<UITransition>();
    transition->animationStyle = style;
    transition->uiGroup = group;
    return node;
}

void AddContent(UIContainer* container, std::string name, int sortingOrder) {
    const Node content = Node(container->Object()).AsCanvas(sortingOrder).Child(std::move(name)).Stretch().Inactive();
    content.Add<CanvasGroup>();
    content.Add<UIElementPriority>();
    container->content = content.Object();
}

Node Card(const UIPopup* popup, float height, std::string titleKey) {
    const Node card = ContentOf(popup).Child("Card").At(0, 60).Size(kCardWidth, height).Blocks();
    Plate(card.Child("Lip").Stretch({0, height / 2, 0, -kCardLip}), kCardRadius, kEdge);
    Plate(card.Child("Paper").Stretch(), kCardRadius, kPaper);

    // The band is a rounded plate, cut off below.
    const Node header = card.Child("Header").AlongTop(kCardHeader).Clip();
    Plate(header.Child("Band").Stretch({0, 0, 0, -kCardRadius}), kCardRadius, UIColor::P);
    Paint(header.Child("Line").AlongBottom(10).Fill(Color::White()), UIColor::P200);
    const Node title = header.Child("Title").Stretch({150, 20, 150, 26});
    if (titleKey.empty()) {
        Text(title, "", UIFont::Black68S05BA15, kWhite);
    } else {
        Caption(title, std::move(titleKey), UIFont::Black68S05BA15, kWhite);
    }
    title.Get<Label>()->style.wrap = false;
    return card;
}

Node CloseButton(Node card) {
    const Node node = card.Child("PopupClose").At(Anchor::kTopRight, -88, -82).Size(150, 150).Blocks();
    node.Add<ButtonPopupClose>();
    Glyph(node.Child("Disc").Size(92, 92), "circle", UIColor::P200);
    Glyph(node.Child("Cross").Size(52, 52), "icon_close", kWhite);
    return node;
}

ProgressBar MakeProgressBar(Node node) {
    constexpr float kRim = 7;
    const float radius = node->sizeDelta.y / 2;
    auto* slider = Plate(node, radius, kEdge).Add<Slider>();
    slider->interactable = false;
    Plate(node.Child("Track").Stretch(Insets::All(kRim)), radius - kRim, kPaper);
    Label* text = Text(node.Child("Text").Stretch(), "", UIFont::Black44).Get<Label>();

    // The fill is a window that opens on a second, full bar.
    const Node fill = node.Child("Fill").Stretch().Clip();
    slider->fill = fill.Object();
    const Node full = fill.Child("Full").At(Anchor::kLeft).Pivot(Anchor::kLeft).Size(node->sizeDelta.x, 2 * radius);
    Plate(full, radius, UIColor::G200);
    Plate(full.Child("Color").Stretch(Insets::All(kRim)), radius - kRim, UIColor::G);
    return {slider, text, Text(full.Child("Text").Stretch(), "", UIFont::Black44, kWhite).Get<Label>()};
}

}  // namespace Plix::Kit
