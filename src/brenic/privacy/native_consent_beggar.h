#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Tools {

enum class TrackingPopupStatus { AskLater = -1, Shown = 0, GoToSettings = 1, ATTEnabled = 2 };

/// After an interstitial, now and then, asks a user who has refused tracking to allow it in the system's settings.
/// Nobody can refuse on Android, so it never shows there.
class NativeConsentBeggar {
public:
    static constexpr const char* POPUP_PARAM_KEY = "BRX_tracking_enable_popup";
    static constexpr const char* POPUP_SHOWN_KEY = "BRX.TrackingPopup.Shown";
    static constexpr const char* EVENT_SENT_KEY = "BRX.TrackingPopup.EventSent";
    static constexpr const char* LAST_POPUP_LEVEL_KEY = "BRX.TrackingPopup.LastLevel";

    static void Init();
    static bool CanShowPopup();
    static void ShowEnableTrackingPopup();

private:
    static void SetParamsAndCallbacks();
    static void RemoveCallbacks();
    static void GoToSettings();
    static void TrackAuthorizationStatus(bool isPaused);

    static bool IsPopupShown();
    static void SetPopupShown();
    static bool IsEventSent();
    static void SetEventSent();
    static int GetLastPopupLevel();
    static void SetLastPopupLevel(int level);
};

namespace Internal {

class BaseNativeConsentBeggar {
public:
    virtual ~BaseNativeConsentBeggar() = default;
    virtual void ShowEnableTrackingPopup(const std::string& title, const std::string& message, Action positiveCallback,
                                         Action negativeCallback) = 0;
};

class NativeConsentBeggarPlaceholder : public BaseNativeConsentBeggar {
public:
    void ShowEnableTrackingPopup(const std::string&, const std::string&, Action, Action) override {}
};

class NativeConsentBeggarAndroid : public NativeConsentBeggarPlaceholder {};

}  // namespace Internal
}  // namespace Kleb::Brenic::Tools
