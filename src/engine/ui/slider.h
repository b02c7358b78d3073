#pragma once

#include "engine/ui/selectable.h"

namespace Engine {

/// A value chosen along its object's width. With `interactable` off it serves as a progress bar.
class Slider : public Selectable, public DragListener {
public:
    Event<float> onValueChanged;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// The slider moves the right anchor of `fill`, and both horizontal anchors of `handle`.
    Ref<SceneObject> fill;
    Ref<SceneObject> handle;

    float Value() const { return _value; }
    void SetValue(float value, bool notify = true);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnCreate() override { SetValue(_value, false); }

private:
    float _value = 0;
};

}  // namespace Engine
