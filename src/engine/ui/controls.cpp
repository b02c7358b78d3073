/*
 * Assembles controls from nodes: each maker draws the parts as children of the given node, puts
 * the control component on the node itself, and stores the parts in the component's fields. The
 * component is returned for the caller to adjust, while the scene keeps the objects. Starting
 * values are set last, after the fields they may depend on. Sizes and colours come from the
 * constants here and from the Look, which is only read.
 */
#include "engine/ui/controls.h"

namespace Engine::Controls {
namespace {

constexpr Insets kTextInsets{24, 6, 24, 6};
constexpr Vec2 kSwitchSize{116, 68};
constexpr float kKnobSize = 52;
constexpr float kTrackHeight = 16;
constexpr float kArrowRoom = 80;

Label* AddLabel(Node parent, std::string name, std::string text, Insets insets, const Look& look, Color color) {
    TextStyle style = look.text;
    style.align = TextAlign::Left;
    style.ellipsis = true;
    return parent.Child(std::move(name)).Stretch(insets).Text(std::move(text), style, color).Get<Label>();
}

// Takes the Graphic that the node has at this moment as the one to react on, so a maker that wants
// a background there has to draw it before this call.
template <class T>
T* AddControl(Node node) {
    T* control = node.Blocks().Add<T>();
    control->targetGraphic = node.Get<Graphic>();
    return control;
}

SceneObject* AddSwitchLook(Node toggle, bool on, const Look& look) {
    const Node track =
        toggle.Child(on ? "On" : "Off").Pivot(Anchor::kRight).At(Anchor::kRight).Size(kSwitchSize.x, kSwitchSize.y);
    track.Rounded(kSwitchSize.y / 2, on ? look.accent : look.ink.WithAlpha(0.25f));
    // The knob's centre moves by (116 - 68) / 2 = 24 to either side. Its edge is then 24 + 26 = 50
    // from the middle of a track that reaches to 58, which leaves the same gap of 8 as above and
    // below.
    const float offset = (kSwitchSize.x - kSwitchSize.y) / 2;
    track.Child("Knob").At(on ? offset : -offset, 0).Size(kKnobSize, kKnobSize).Picture("circle", look.onAccent);
    return track;
}

}  // namespace

Button* MakeButton(Node node, std::string caption, Action onClick, const Look& look) {
    node.Rounded(look.radius, look.accent).OnClick(std::move(onClick));
    node.Child("Label").Stretch({12, 4, 12, 4}).Text(std::move(caption), look.text, look.onAccent);
    return node.Get<Button>();
}

Toggle* MakeToggle(Node node, std::string caption, const Look& look) {
    AddLabel(node, "Label", std::move(caption), {.right = kSwitchSize.x + kTextInsets.right}, look, look.ink);
    auto* toggle = AddControl<Toggle>(node);
    toggle->onLook = AddSwitchLook(node, true, look);
    toggle->offLook = AddSwitchLook(node, false, look);
    toggle->SetOn(false, false);
    return toggle;
}

Slider* MakeSlider(Node node, float min, float max, const Look& look) {
    // With the anchors spread over the full width below, the negative width is a margin: in a node
    // 400 wide the track is 348. The handle, centred on either end of it, stays inside the node.
    const Node track = node.Child("Track").Size(-kKnobSize, kTrackHeight).Rounded(kTrackHeight / 2, look.surface);
    track->anchorMin.x = 0;
    track->anchorMax.x = 1;
    auto* slider = AddControl<Slider>(node);
    slider->minValue = min;
    slider->maxValue = max;
    slider->fill = track.Child("Fill").Stretch().Rounded(kTrackHeight / 2, look.accent).Object();
    slider->handle = track.Child("Handle").Size(kKnobSize, kKnobSize).Picture("circle", look.accent).Object();
    slider->SetValue(min, false);
    return slider;
}

InputField* MakeInputField(Node node, std::string placeholder, const Look& look) {
    auto* field = AddControl<InputField>(node.Rounded(look.radius, look.surface));
    field->placeholder =
        AddLabel(node, "Placeholder", std::move(placeholder), kTextInsets, look, look.ink.WithAlpha(0.45f));
    field->label = AddLabel(node, "Text", "", kTextInsets, look, look.ink);
    // Typed text has to appear as it is, not be read as markup.
    field->label->style.richText = false;
    field->caret = node.Child("Caret").Size(4, look.text.size * 1.2f).Fill(look.accent).Inactive().Object();
    return field;
}

Dropdown* MakeDropdown(Node node, std::vector<std::string> options, const Look& look) {
    auto* dropdown = AddControl<Dropdown>(node.Rounded(look.radius, look.surface));
    // Comes before the caption is made, as SelectedText reads the options.
    dropdown->options = std::move(options);
    Insets insets = kTextInsets;
    insets.right = kArrowRoom;
    dropdown->caption = AddLabel(node, "Label", dropdown->SelectedText(), insets, look, look.ink);
    node.Child("Arrow").At(Anchor::kRight, -kArrowRoom / 2).Size(40, 40).Picture("icon_chevron_down", look.ink);
    return dropdown;
}

}  // namespace Engine::Controls
