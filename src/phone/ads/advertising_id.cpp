/*
 * Stands in for the Java client of the advertising identifier, answering getAdvertisingIdInfo with
 * an object built from a setting and the device's own identifier.
 */
#include "engine/runtime/device.h"
#include "phone/kit/java_stub.h"
#include "phone/modules.h"

namespace Phone {
namespace {

constexpr Service kService("advertising_id");
constexpr const char* kClient = "com.google.android.gms.ads.identifier.AdvertisingIdClient";

// The identifier is filled in even when tracking is limited, so a caller has to look at
// isLimitAdTrackingEnabled itself.
JavaObject Info() {
    return JavaStub(kService, std::string(kClient) + "$Info")
        .Returns("isLimitAdTrackingEnabled", Settings::GetBool("device.limit_ad_tracking"))
        .Returns("getId", "ad-" + Device::Get().uniqueIdentifier)
        .Object();
}

}  // namespace

Module AdvertisingIdModule() {
    return {{"advertising_id"},
            {{"device.limit_ad_tracking", "off", "whether the user withholds the advertising identifier",
              Settings::Switch()}},
            [] { JavaStub(kService, kClient).Method("getAdvertisingIdInfo", Info).Register(); }};
}

}  // namespace Phone
