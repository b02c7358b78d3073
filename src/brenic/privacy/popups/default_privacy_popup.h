/*
 * Binds the two buttons of the privacy notice, one to close it and one to open the policy.
 */
#pragma once

#include "brenic/privacy/popups/popup_tools.h"
#include "brenic/privacy/privacy_manager.h"
#include "brenic/privacy/privacy_notice_manager.h"

namespace Kleb::Brenic::Privacy {

/// The notice of a build without ads.
class DefaultPrivacyPopup : public Component {
public:
    DefaultPrivacyPopup(Button* continueButton, Button* privacyPolicyButton, AudioSource* clickSound)
        : _continueButton(continueButton), _privacyPolicyButton(privacyPolicyButton), _clickSound(clickSound) {}

protected:
    void OnStart() override {
        // Closing goes through the manager, not through this object, because the manager records
        // the notice as seen and ends the wait for it.
        Internal::BindButton(_continueButton, _clickSound, &PrivacyNoticeManager::ClosePopup);
        Internal::BindButton(_privacyPolicyButton, _clickSound, &PrivacyManager::OpenPrivacyPolicyURL);
    }

private:
    Ref<Button> _continueButton;
    Ref<Button> _privacyPolicyButton;
    Ref<AudioSource> _clickSound;
};

}  // namespace Kleb::Brenic::Privacy
