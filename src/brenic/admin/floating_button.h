#pragma once

#include "brenic/brenic.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"

namespace Kleb::Brenic::Admin {

/// What the admin's buttons share: they float over the game, can be dragged out of the way, and time their presses.
class FloatingButton : public Component, public PointerHandler, public DragListener {
public:
    void OnBeginDrag(const PointerEvent&) override { _isDragging = true; }
    void OnDrag(const PointerEvent& event) override {
        if (!_dragLock) Object()->SetPosition(ScreenToWorld(Object(), event.position) + _holdingPointDiff);
    }

protected:
    void BeginPress(const PointerEvent& event) {
        _downInitTime = Time::RealtimeSinceStartup();
        _startingPoint = Object()->Position();
        _holdingPointDiff = _startingPoint - ScreenToWorld(Object(), event.position);
    }
    double PressSeconds() const { return Time::RealtimeSinceStartup() - _downInitTime; }
    bool HasMoved() const { return Distance(Object()->Position(), _startingPoint) >= 1e-5f; }

    bool _isDragging = false;
    bool _dragLock = false;

private:
    double _downInitTime = 0;
    Vec2 _startingPoint{0};
    Vec2 _holdingPointDiff{0};
};

}  // namespace Kleb::Brenic::Admin
