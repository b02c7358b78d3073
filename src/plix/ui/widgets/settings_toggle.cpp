#include "plix/ui/widgets/settings_toggle.h"

#include "engine/tween/tweens.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/ui/theme/color_correction_handler.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

constexpr float kKnobTime = 0.2f;
constexpr float kFillTime = 0.25f;

}  // namespace

bool SettingsToggle::GetValue() const {
    return toggleType == ToggleType::ColorBlind ? UserData::ColorBlindMode() : UserData::DarkMode();
}

void SettingsToggle::SetValue(bool isOn) const {
    if (toggleType == ToggleType::ColorBlind) {
        UserData::ColorBlindMode.Set(isOn);
        ColorCorrectionHandler::Instance()->SetColorBlindMode();
    } else {
        UserData::DarkMode.Set(isOn);
        UIManager::Instance()->UpdateUIMode();
        UserData::DarkModeChangedManually.Set(true);
    }
}

void SettingsToggle::StopAnimation() const {
    Tweens::Kill(circle->Object());
    Tweens::Kill(outline);
    Tweens::Kill(fill);
}

void SettingsToggle::Toggle() {
    const bool isOn = !GetValue();
    SetValue(isOn);
    StopAnimation();
    Tweens::AnchoredMoveX(circle->Object(), isOn ? onPosX : offPosX, kKnobTime);
    Tweens::Field(outline, outline->fillAmount, isOn ? 0.0f : 1.0f, kFillTime);
    Tweens::Field(fill, fill->fillAmount, isOn ? 1.0f : 0.0f, kFillTime);
}

void SettingsToggle::Reset() {
    const bool isOn = GetValue();
    StopAnimation();
    circle->Object()->anchoredPosition = {isOn ? onPosX : offPosX, 0};
    outline->fillAmount = isOn ? 0 : 1;
    fill->fillAmount = isOn ? 1 : 0;
}

}  // namespace Plix
