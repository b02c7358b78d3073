#pragma once

#include "brenic/privacy/base_native_consent.h"

namespace Kleb::Brenic::Privacy::Internal {

class NativeConsentAndroid : public BaseNativeConsent {
public:
    Status AuthorizationStatus() const override { return Status::Authorized; }
    /// Answers inside the call, and not at all for a user who limits ad tracking.
    void GetAdIdAsync(AdIdCallback callback) override;
    void OpenSettings() override;
};

}  // namespace Kleb::Brenic::Privacy::Internal
