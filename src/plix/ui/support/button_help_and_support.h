#pragma once

#include "plix/ui/base/ui_button.h"

namespace Plix {

/// Uploads the log, takes a quick look at the connection, and opens a prepared mail to support.
class ButtonHelpAndSupport : public NamedButton<ButtonName::HelpAndSupport> {
public:
    void OnClick() override;

private:
    Sequence PrepareMail();

    bool _isClicked = false;
};

}  // namespace Plix
