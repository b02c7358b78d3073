#pragma once

#include "brenic/admin/floating_button.h"

namespace Kleb::Brenic::Admin {

/// Opens and closes the admin panel. A long press turns it into an invisible strip along the top edge, and back.
class AdminPanelButton : public FloatingButton {
public:
    static constexpr std::string_view POSITION_KEY = "BRX.SuperUser.ButtonPosition";

    static Vec2 LoadPosition();
    static void SavePosition(Vec2 position);
    void MakeDraggable();
    void MakeInvisible();

    void OnPointerDown(const PointerEvent& event) override { BeginPress(event); }
    void OnPointerUp(const PointerEvent&) override;

protected:
    void OnCreate() override { Object()->anchoredPosition = LoadPosition(); }

private:
    bool _invisible = false;
};

}  // namespace Kleb::Brenic::Admin
