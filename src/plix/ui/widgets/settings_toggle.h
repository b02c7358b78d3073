#pragma once

#include "engine/ui/image.h"
#include "plix/plix.h"

namespace Plix {

enum class ToggleType { DarkMode = 0, ColorBlind = 1 };

/// A sliding switch that is bound to one of the player's settings.
class SettingsToggle : public Component {
public:
    ToggleType toggleType = ToggleType::DarkMode;
    /// The knob's anchored x.
    float onPosX = 0;
    float offPosX = 0;
    Ref<Image> circle;
    // The track while off and while on. Each is revealed through its fill amount.
    Ref<Image> outline;
    Ref<Image> fill;

    void Toggle();
    /// Shows the setting without animation.
    void Reset();

private:
    bool GetValue() const;
    void SetValue(bool isOn) const;
    void StopAnimation() const;
};

}  // namespace Plix
