#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/ui/controls.h"

namespace Engine {
namespace {

constexpr int kListSortingOrder = 30'000;
constexpr float kRowHeight = 104;
constexpr float kRowGap = 10;
constexpr float kPadding = 20;
constexpr float kMinWidth = 640;
constexpr int kMaxVisibleRows = 9;

}  // namespace

std::string Dropdown::SelectedText() const { return _value < std::ssize(options) ? options[_value] : ""; }

void Dropdown::SetValue(int index, bool notify) {
    index = std::clamp(index, 0, std::max(static_cast<int>(options.size()) - 1, 0));
    if (std::exchange(_value, index) != index && notify) onValueChanged(index);
}

void Dropdown::Update() {
    if (caption) caption->text = SelectedText();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable() || _list || options.empty()) return;
    _list = Templates::Instantiate("DropdownList", Canvas::RootOf(Object())->Object(), [this](Node root) {
        root.Stretch()
            .AsCanvas(kListSortingOrder)
            .Fill(Color::Black().WithAlpha(0.45f))
            .OnClick({this, &Dropdown::CloseList});
        const auto rows = static_cast<float>(std::min(static_cast<int>(options.size()), kMaxVisibleRows));
        const Node panel = root.Child("Panel").Size(std::max(Object()->Size().x, kMinWidth),
                                                    rows * (kRowHeight + kRowGap) - kRowGap + 2 * kPadding);
        const Node list = panel.Rounded(32, Color::White()).ScrollColumn(kRowGap, Insets::All(kPadding));
        for (int i = 0; i < std::ssize(options); ++i) {
            Controls::Look look;
            if (i != _value) std::tie(look.accent, look.onAccent) = std::pair(look.surface, look.ink);
            const Action choose(this, [this, i] {
                CloseList();
                SetValue(i);
            });
            Controls::MakeButton(list.Child(options[i]).Size(0, kRowHeight), options[i], choose, look);
        }
    });
}

void Dropdown::CloseList() {
    if (_list) std::exchange(_list, nullptr)->Destroy();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    CloseList();
}

}  // namespace Engine
