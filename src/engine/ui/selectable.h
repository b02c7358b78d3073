#pragma once

#include "engine/core/event.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

/// The base of controls: follows the finger, and dims `targetGraphic` while pressed or not interactable.
class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;

    /// Also asks the canvas groups above.
    virtual bool IsInteractable() const;
    State CurrentState() const;

    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

protected:
    /// Shows a state. Called whenever the state has changed.
    virtual void ShowState(State state);
    void OnDisable() override;
    void LateUpdate() override;

private:
    State _shown = State::Normal;
    bool _pressed = false;
    bool _inside = false;
};

class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEvent&) override;
};

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    /// Active while the toggle is on, and while it is off.
    Ref<SceneObject> onLook;
    Ref<SceneObject> offLook;

    bool IsOn() const { return _on; }
    void SetOn(bool on, bool notify = true);
    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnCreate() override { SetOn(_on, false); }

private:
    bool _on = false;
};

}  // namespace Engine
