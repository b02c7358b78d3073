#pragma once

#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "plix/plix.h"

namespace Plix {

/// One slot of the item bar. A tap selects it for the next hint; holding it shows a large preview.
class BarItem : public Component, public PointerHandler {
public:
    Ref<Image> itemImage;
    Ref<SceneObject> selectedItemBg;
    /// The target index.
    int index = 0;
    /// Its target has been found: the slot is closing, or has closed.
    bool isRemoved = false;

    void OnPointerDown(const PointerEvent&) override { Hold(); }
    void OnPointerEnter(const PointerEvent&) override { Hold(); }
    void OnPointerUp(const PointerEvent&) override { Release(); }
    void OnPointerExit(const PointerEvent&) override { Release(); }
    void OnPointerClick(const PointerEvent&) override;
    /// Ends the hold, and with it the preview.
    void Release();

protected:
    void Update() override;

private:
    void Hold();
    /// Answers a tap on the hinted slot, whose target is the thing to tap.
    void PointAtTarget();

    bool _isHolding = false;
    bool _isShowing = false;
    float _holdTime = 0;
    int _clickCount = 0;
};

}  // namespace Plix
