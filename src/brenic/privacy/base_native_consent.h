#pragma once

#include <string>

#include "brenic/core/listener_control_extensions.h"
#include "engine/core/enum_names.h"

namespace Kleb::Brenic::Privacy {

/// The operating system's permission to track the user across applications.
enum class AuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
    DeniedFromSettings = 4
};
ENGINE_ENUM_NAMES(AuthorizationStatus, NotDetermined, Restricted, Denied, Authorized, DeniedFromSettings)

namespace Internal {

/// The defaults are those of a platform without a permission prompt.
class BaseNativeConsent {
public:
    using Status = Privacy::AuthorizationStatus;
    /// Gets the advertising identifier, whether tracking is enabled, and an error's text.
    using AdIdCallback = Delegate<const std::string&, bool, const std::string&>;

    virtual ~BaseNativeConsent() = default;
    virtual Status AuthorizationStatus() const = 0;
    virtual bool FlowCompleted() const { return true; }
    virtual void GetAdIdAsync(AdIdCallback callback) = 0;
    virtual void UpdateConversionValue(int /*value*/) {}
    virtual bool PromptRequired() const { return false; }
    virtual void NativeConsentOptIn(Delegate<Status> callback) { SafeInvoke(callback, Status::Authorized); }
    virtual bool IsPopupShownBefore() const { return false; }
    virtual void OpenSettings() {}
};

class NativeConsentPlaceholder : public BaseNativeConsent {
public:
    Status AuthorizationStatus() const override { return Status::Authorized; }
    void GetAdIdAsync(AdIdCallback callback) override { callback("default", true, ""); }
};

}  // namespace Internal
}  // namespace Kleb::Brenic::Privacy
