#pragma once

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

enum class HapticReason { FindHO = 0, MissClick = 1, Failure = 2, Success = 3, Warning = 5, Soft = 6 };

/// Plays short vibrations, unless the player has switched them off.
class HapticHandler : public Component, public SingleInstance<HapticHandler> {
public:
    /// The delay is in seconds of game time.
    void Vibrate(HapticReason reason, float delay = 0);
    /// One sample vibration.
    static void Showroom();

protected:
    void OnCreate() override { SetInstance(this); }
};

}  // namespace Plix
