#include "plix/scenes/kit/kit.h"

#include "brenic/core/localization/localized_text.h"
#include "plix/ui/base/ui_element_priority.h"
#include "plix/ui/buttons/popup_buttons.h"
#include "plix/ui/theme/ui_resolver.h"

namespace Plix::Kit {
namespace {

constexpr float kCardRadius = 72;
constexpr float kCardLip = 18;

/// Triangles given as fractions of a rectangle, and the opacity at their corners.
struct Shading {
    std::vector<std::array<Vec2, 3>> triangles;
    std::vector<std::array<float, 3>> opacity;

    void Add(std::array<Vec2, 3> corners, std::array<float, 3> opacities) {
        triangles.push_back(corners);
        opacity.push_back(opacities);
    }

    Node ShownIn(Node node) && {
        auto* image = node.Get<Image>();
        image->shape = std::move(triangles);
        image->shading = std::move(opacity);
        return node;
    }
};

/// Light in twelve wedges from the centre, each 15 degrees wide, that fades from 0.15 of the radius out to nothing at
/// the circle, as in the rays picture. It is drawn as shaded triangles, which cost the device a fraction of what that
/// picture costs it.
struct RaysShape : Shading {
    static constexpr int kRays = 12;
    static constexpr float kHalfWedge = 7.56f;
    static constexpr float kRadius = 0.5f;
    static constexpr float kFullUntil = 0.15f * kRadius;
    /// Half the width over which a wedge's edge fades, as a fraction of the rectangle: a pixel of the rays picture,
    /// which is 512 wide.
    static constexpr float kSoftEdge = 1.0f / 512;
    static constexpr int kLengths = 8;

    RaysShape() {
        for (int ray = 0; ray < kRays; ++ray) {
            const float middle = 360.0f * static_cast<float>(ray) / kRays;
            AddWedge(middle - kHalfWedge, middle + kHalfWedge);
        }
    }

    static float OpacityAt(float radius) { return Clamp01((kRadius - radius) / (kRadius - kFullUntil)); }

    /// A point at that distance from the centre along the edge at `degrees`, moved across it.
    static Vec2 At(float degrees, float radius, Vec2 across) {
        return Vec2(0.5f) + UnitVector(degrees) * radius + across;
    }

    void AddWedge(float from, float to) {
        const Vec2 centre(0.5f);
        const Vec2 intoFrom = UnitVector(from + 90) * kSoftEdge;
        const Vec2 intoTo = UnitVector(to - 90) * kSoftEdge;
        const float full = OpacityAt(kFullUntil);
        Add({centre, At(from, kFullUntil, intoFrom), At(to, kFullUntil, intoTo)}, {full, full, full});
        for (const auto& [degrees, into] : {std::pair{from, intoFrom}, std::pair{to, intoTo}})
            Add({centre, At(degrees, kFullUntil, into), At(degrees, kFullUntil, -into)}, {full, full, 0});
        // The wedge and each edge's fade are cut into the same lengths, so that they meet at the same corners and
        // no pixel is filled twice: a triangle blends its corners evenly, and would lose the fade across an edge
        // where the light also fades outwards.
        for (int length = 0; length < kLengths; ++length) {
            const float near = std::lerp(kFullUntil, kRadius, static_cast<float>(length) / kLengths);
            const float far = std::lerp(kFullUntil, kRadius, static_cast<float>(length + 1) / kLengths);
            const float nearOpacity = OpacityAt(near);
            const float farOpacity = OpacityAt(far);
            const Vec2 fromNear = At(from, near, intoFrom);
            const Vec2 toFar = At(to, far, intoTo);
            Add({fromNear, At(from, far, intoFrom), toFar}, {nearOpacity, farOpacity, farOpacity});
            Add({fromNear, toFar, At(to, near, intoTo)}, {nearOpacity, farOpacity, nearOpacity});
            // Each edge fades out across twice the soft width, as the picture's does.
            for (const auto& [degrees, into] : {std::pair{from, intoFrom}, std::pair{to, intoTo}}) {
                const Vec2 inNear = At(degrees, near, into);
                Add({inNear, At(degrees, far, into), At(degrees, far, -into)}, {nearOpacity, farOpacity, 0});
                Add({inNear, At(degrees, far, -into), At(degrees, near, -into)}, {nearOpacity, 0, 0});
            }
        }
    }
};

/// Light that fades from the centre to nothing at the circle, as in the glow picture: through 0.8 at 0.3 of the radius
/// and 0.2 at 0.7. It is drawn as shaded rings, which cost the device a fraction of what that picture costs it.
Shading GlowShape() {
    constexpr int kSegments = 32;
    constexpr std::array<std::pair<float, float>, 4> kStops{{{0, 1}, {0.3f, 0.8f}, {0.7f, 0.2f}, {1, 0}}};
    const auto at = [](int segment, float radius) {
        return Vec2(0.5f) + UnitVector(360.0f * static_cast<float>(segment) / kSegments) * radius * 0.5f;
    };
    Shading glow;
    for (std::size_t ring = 1; ring < kStops.size(); ++ring) {
        const auto [inner, inside] = kStops[ring - 1];
        const auto [outer, outside] = kStops[ring];
        for (int segment = 0; segment < kSegments; ++segment) {
            if (ring == 1) {
                glow.Add({Vec2(0.5f), at(segment, outer), at(segment + 1, outer)}, {inside, outside, outside});
                continue;
            }
            glow.Add({at(segment, inner), at(segment, outer), at(segment + 1, outer)}, {inside, outside, outside});
            glow.Add({at(segment, inner), at(segment + 1, outer), at(segment + 1, inner)}, {inside, outside, inside});
        }
    }
    return glow;
}

}  // namespace

Node Paint(Node node, Tone tone) {
    node.Add<UIResolver>(tone.light, tone.dark);
    return node;
}

Node Plate(Node node, float radius, Tone tone) { return Paint(node.Rounded(radius, Color::White()), tone); }

Node Glyph(Node node, std::string_view sprite, Tone tone) { return Paint(node.Picture(sprite), tone); }

Node Rays(Node node, Tone tone) { return RaysShape().ShownIn(Paint(node.Fill(Color::White()), tone)); }

Node Glow(Node node, Tone tone) { return GlowShape().ShownIn(Paint(node.Fill(Color::White()), tone)); }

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
