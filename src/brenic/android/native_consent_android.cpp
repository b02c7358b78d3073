/*
 * Fetches the advertising id from Play services and hands it to the callback with a success flag
 * and an error text. Opening the settings is left to the bridge.
 */
#include "brenic/android/native_consent_android.h"

#include "brenic/android/native_bridge_android.h"

namespace Kleb::Brenic::Privacy::Internal {

using Tools::NativeBridgeAndroid;

void NativeConsentAndroid::GetAdIdAsync(AdIdCallback callback) {
    try {
        // Play services does not allow this blocking call on the main thread, so GetAdIdAsync
        // belongs on a worker thread.
        const auto info = NativeBridgeAndroid::CallStaticMethod<Platform::JavaObject>(
            "com.google.android.gms.ads.identifier.AdvertisingIdClient", "getAdvertisingIdInfo",
            NativeBridgeAndroid::HostActivity());
        if (!info.Call<bool>("isLimitAdTrackingEnabled")) callback(info.Call<std::string>("getId"), true, "");
    } catch (const std::exception& error) {
        callback("", false, error.what());
    }
}

void NativeConsentAndroid::OpenSettings() { NativeBridgeAndroid::OpenSettings(); }

}  // namespace Kleb::Brenic::Privacy::Internal
