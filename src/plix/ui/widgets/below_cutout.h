#pragma once

#include <algorithm>

#include "engine/runtime/device.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "plix/plix.h"
#include "plix/services/screen_resolver.h"
#include "plix/ui/ui_names.h"

namespace Plix {

/// Lowers its object, which covers a canvas, until the widgets of the group Top in it are clear of the notch or the
/// status bar. The screen resolver only guesses at a notch from the screen's shape.
class BelowCutout : public Component {
public:
    /// The room above the highest widget as it was built, in canvas units.
    explicit BelowCutout(float headroom) : _headroom(headroom) {}

protected:
    void OnEnable() override {
        const Screen& screen = Screen::Get();
        const float cutout = screen.unsafe.top / screen.Size().y * Object()->Size().y;
        const float room = _headroom - ScreenResolver::Instance()->GetScreenResolverOffset(UIGroup::Top).y;
        Object()->anchoredPosition.y = -std::max(cutout - room, 0.0f);
    }

private:
    float _headroom;
};

}  // namespace Plix
