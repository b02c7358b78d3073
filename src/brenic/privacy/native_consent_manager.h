#pragma once

#include "brenic/privacy/base_native_consent.h"

namespace Kleb::Brenic::Privacy {

/// Owns the tracking permission and the advertising identifier, and starts the load timer once the permission is known.
/// Android has no prompt, and is always Authorized.
class NativeConsentManager {
public:
    using Status = Privacy::AuthorizationStatus;

    static constexpr const char* ATT_STATUS_CHANGED_EVENT_KEY = "att_status_changed";

    static void Init();
    static Status AuthorizationStatus();
    static bool LoaderHoldRequired();

    /// Where no prompt is needed the listener is called at once, and not kept.
    static void AddAuthorizationStatusChangedListener(Delegate<Status> listener);
    static void RemoveAuthorizationStatusChangedListener(const Delegate<Status>& listener);

    static void UpdateConversionValue(int value);
    static void OpenSettingsIfDeclined();
    static bool IsConsentPopupShownBefore();

    /// Shows one of the popups that prepare the user for the system's prompt, and calls back when the user goes on.
    static void ShowPreATTPopup(Action callback);
    static void InvokeAuthorizationStatusChanged(Status status);
    static void HandleAdvertisingIdentifierCallback(const std::string& advertisingId, bool trackingEnabled,
                                                    const std::string& errorMsg);
};

}  // namespace Kleb::Brenic::Privacy
