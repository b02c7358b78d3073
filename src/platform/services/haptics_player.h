/*
 * Lets the game ask for a vibration by its meaning or strength, through a single call that an
 * implementation for the platform must supply.
 */
#pragma once

#include "engine/core/enum_names.h"
#include "platform/provider.h"

namespace Platform {

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, HeavyImpact, SoftImpact };
ENGINE_ENUM_NAMES(HapticPattern, Selection, Success, Warning, Failure, LightImpact, HeavyImpact, SoftImpact)

/// The device's vibration motor.
class HapticsPlayer : public Provided<HapticsPlayer> {
public:
    virtual void Play(HapticPattern pattern) = 0;
};

}  // namespace Platform
