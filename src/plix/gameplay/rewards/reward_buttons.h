#pragma once

#include "plix/ui/base/ui_button.h"

// The buttons that set the rewards canvas going.
namespace Plix {

/// Takes the chest as it is.
class ButtonClaim : public NamedButton<ButtonName::Claim> {
public:
    void OnClick() override;
};

/// Multiplies the chest for an ad. It needs a Rewarded beside it.
class ButtonClaimX2 : public NamedButton<ButtonName::ClaimX2> {
public:
    void Reset() override;
    void OnClick() override;
};

/// On the welcome gift's popup.
class ButtonCollect : public NamedButton<ButtonName::Collect> {
public:
    void OnClick() override;
};

/// On the main menu, while earned hints have not been collected.
class ButtonOwe : public UIButton {
public:
    void EarlyInit() override;
    void Reset() override;
    void OnClick() override;
};

}  // namespace Plix
