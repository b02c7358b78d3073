#pragma once

#include "brenic/privacy/gdpr_manager.h"
#include "engine/ui/selectable.h"

namespace Kleb::Brenic::Privacy {

/// Makes the buttons of a project's own privacy panel answer the consent request.
class BasePrivacyCaller : public Component {
public:
    explicit BasePrivacyCaller(Button* consentButton, Button* revokeButton = nullptr)
        : _consentButton(consentButton), _revokeButton(revokeButton) {}

protected:
    void OnCreate() override {
        _consentButton->onClick += &GdprManager::ApplyConsent;
        if (_revokeButton) _revokeButton->onClick += &GdprManager::RevokeConsent;
    }

private:
    Ref<Button> _consentButton;
    Ref<Button> _revokeButton;
};

}  // namespace Kleb::Brenic::Privacy
