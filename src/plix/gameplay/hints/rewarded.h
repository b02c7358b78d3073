#pragma once

#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

enum class ButtonName;
class UIButton;

/// On a button that is paid for with an ad: starts the ad, or explains why none can play. The AdController hands out
/// the reward.
class Rewarded : public Component {
public:
    void Init(UIButton* uiButton);
    void ShowRewarded(ButtonName buttonName);

private:
    Ref<UIButton> _uiButton;
};

}  // namespace Plix
