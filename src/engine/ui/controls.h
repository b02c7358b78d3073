#pragma once

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/node.h"
#include "engine/ui/slider.h"

/// Ready-made controls in one plain look, for tools and system screens. Each fills a node that already has its place.
namespace Engine::Controls {

struct Look {
    Color surface = Color::Hex(0xE6E9F0);
    Color ink = Color::Hex(0x1F2433);
    Color accent = Color::Hex(0x3D6BF2);
    Color onAccent = Color::White();
    float radius = 22;
    TextStyle text{.family = "Noto Sans", .weight = FontWeight::Medium, .size = 40, .minSize = 22};
};

/// Its label is the child "Label".
Button* MakeButton(Node node, std::string caption, Action onClick, const Look& look = {});
/// A caption on the left and a switch on the right.
Toggle* MakeToggle(Node node, std::string caption, const Look& look = {});
Slider* MakeSlider(Node node, float min, float max, const Look& look = {});
InputField* MakeInputField(Node node, std::string placeholder, const Look& look = {});
Dropdown* MakeDropdown(Node node, std::vector<std::string> options, const Look& look = {});

}  // namespace Engine::Controls
