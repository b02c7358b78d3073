#pragma once

#include "plix/ui/base/ui_button.h"

namespace Plix {

/// On the fail popup: refills the lives for an ad, so that the level goes on. It needs a Rewarded beside it.
class ButtonGet3Lives : public NamedButton<ButtonName::Get3Lives> {
public:
    /// The ad's reward.
    void Get3Lives();

    void Reset() override;
    void OnClick() override;
};

}  // namespace Plix
