#pragma once

#include "engine/scene/component.h"
#include "engine/time/time.h"
#include "plix/plix.h"

namespace Plix {

/// Keeps its object turning clockwise.
class Spinner : public Component {
public:
    explicit Spinner(float degreesPerSecond) : _speed(degreesPerSecond) {}

protected:
    void Update() override {
        Object()->localRotation = std::fmod(Object()->localRotation - _speed * Time::DeltaTime(), 360.0f);
    }

private:
    float _speed;
};

}  // namespace Plix
