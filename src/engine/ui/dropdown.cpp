/*
 * Shows the current option in a caption and, on a click, opens a list of all options over the
 * interface. The list is built under the outermost canvas, not under the dropdown, and `_list` is
 * set just while it is open. Choosing a row closes the list and stores the index through SetValue;
 * a click on the backdrop only closes it.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/ui/controls.h"
#include "engine/ui/scroll_view.h"

namespace Engine {
namespace {

constexpr int kListSortingOrder = 30'000;
constexpr float kRowHeight = 104;
constexpr float kRowGap = 10;
constexpr float kPadding = 20;
constexpr float kMinWidth = 640;
constexpr int kMaxVisibleRows = 13;

}  // namespace

std::string Dropdown::SelectedText() const { return _value < std::ssize(options) ? options[_value] : ""; }

void Dropdown::SetValue(int index, bool notify) {
    // With three options 7 becomes 2, and with none the index is 0. The value is stored before the
    // callback runs, and setting the same value again does not notify.
    index = std::clamp(index, 0, std::max(static_cast<int>(options.size()) - 1, 0));
    if (std::exchange(_value, index) != index && notify) onValueChanged(index);
}

void Dropdown::Update() {
    if (caption) caption->text = SelectedText();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable() || _list || options.empty()) return;
    _list = Templates::Instantiate("DropdownList", Canvas::RootOf(Object())->Object(),
                                   [this](SceneObject* root) { BuildList(root); });
    // The scroll position depends on the sizes of the rows, so they are laid out first. Position 1
    // is the top: the second of five options gives 0.25 and scrolls to 0.75.
    Layout::Rebuild(_list);
    const float chosen = InverseLerp(0, static_cast<float>(options.size() - 1), static_cast<float>(_value));
    _list->GetComponentInChildren<ScrollView>()->SetNormalizedPosition({0, 1 - chosen});
}

void Dropdown::BuildList(SceneObject* root) {
    Node(root)
        .Stretch()
        .AsCanvas(kListSortingOrder)
        .Fill(Color::Black().WithAlpha(0.6f))
        .OnClick({this, &Dropdown::CloseList});
    const auto rows = static_cast<float>(std::min(static_cast<int>(options.size()), kMaxVisibleRows));
    // The last row has no gap after it: three rows take 3 * 114 - 10 + 40 = 372. Beyond 13 rows
    // the panel stops growing and scrolls.
    const Vec2 size(std::max(Object()->Size().x, kMinWidth), rows * (kRowHeight + kRowGap) - kRowGap + 2 * kPadding);
    const Node panel = Node(root).Child("Panel").Size(size.x, size.y).Rounded(32, Color::White());
    const Node list = panel.ScrollColumn(kRowGap, Insets::All(kPadding));
    for (int i = 0; i < std::ssize(options); ++i) AddOption(list, i);
}

void Dropdown::AddOption(SceneObject* list, int index) {
    const Node row = Node(list).Child(options[index]).Size(0, kRowHeight);
    Controls::Look look;
    // A heading gets an empty action, so clicking it chooses nothing.
    if (std::ranges::count(headings, index) > 0) {
        row.Text(options[index], look.text, look.accent).OnClick({}).Get<Button>()->targetGraphic = nullptr;
        return;
    }
    if (index != _value) std::tie(look.accent, look.onAccent) = std::pair(look.surface, look.ink);
    // The list is closed first, so a listener of onValueChanged already finds it gone. The row
    // that is running this survives until the end of the frame.
    const Action choose(this, [this, index] {
        CloseList();
        SetValue(index);
    });
    Controls::MakeButton(row, options[index], choose, look);
}

void Dropdown::CloseList() {
    if (!_list) return;
    // Hidden at once, as the list is destroyed only at the end of the frame: the frame in which an option is chosen
    // shows the choice without drawing the whole list over it once more.
    const Ref<SceneObject> list = std::exchange(_list, nullptr);
    list->SetActive(false);
    list->Destroy();
}

// The list is not below this object, so it would stay on the screen if it were not closed here.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    CloseList();
}

}  // namespace Engine
