/*
 * Switches the admin button between a draggable picture and a transparent strip, and decides on
 * release what a press meant. The base class notes the time and place where the press began, and
 * OnPointerUp compares the present ones with them. The position is stored on each release and read
 * back when the component is created.
 */
#include "brenic/admin/admin_panel_button.h"

#include "brenic/core/config/ui_elements.h"
#include "engine/core/format.h"
#include "engine/storage/prefs.h"
#include "engine/ui/node.h"

namespace Kleb::Brenic::Admin {
namespace {

constexpr double kLongPressSeconds = 1;
constexpr float kSize = 120;
constexpr float kOpacity = 0.75f;
constexpr float kStripHeight = 40;

}  // namespace

Vec2 AdminPanelButton::LoadPosition() {
    const auto parts = Split(Prefs::GetString(POSITION_KEY, "0,0"), ",");
    const Vec2 position(ParseFloat(parts.front()).value_or(0), ParseFloat(parts.back()).value_or(0));
    // A stored infinity or NaN would put the button out of reach, so it falls back to zero.
    return std::isfinite(Length(position)) ? position : Vec2(0);
}

void AdminPanelButton::SavePosition(Vec2 position) {
    Prefs::SetString(POSITION_KEY, Format("{},{}", position.x, position.y));
}

void AdminPanelButton::MakeDraggable() {
    _invisible = _dragLock = false;
    Node(Object())
        .At(Anchor::kCenter)
        .Pivot(Anchor::kCenter)
        .Size(kSize, kSize)
        .Picture("admin_button", Color::White().WithAlpha(kOpacity))
        .Blocks();
}

void AdminPanelButton::MakeInvisible() {
    _invisible = _dragLock = true;
    Node(Object()).AlongTop(kStripHeight).Fill(Color::White().WithAlpha(0)).Get<Image>()->sprite = {};
}

void AdminPanelButton::OnPointerUp(const PointerEvent&) {
    // A hold of more than one second without a drag changes the shape and leaves the panel as it
    // was.
    if (!_isDragging && PressSeconds() > kLongPressSeconds) {
        _invisible ? MakeDraggable() : MakeInvisible();
    } else if (_dragLock || !HasMoved()) {
        // The locked strip cannot be moved, so even a drag on it counts as a tap; the free button
        // has to be where the press found it.
        SceneObject* panel = Core::UIElements::AdminPanel();
        panel->SetActive(!panel->IsActiveSelf());
    }
    _isDragging = false;
    SavePosition(Object()->anchoredPosition);
}

}  // namespace Kleb::Brenic::Admin
