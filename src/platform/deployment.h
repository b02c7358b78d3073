#pragma once

#include <string>

#include "engine/core/static.h"
#include "platform/platform.h"

namespace Platform {

/// Where this installation's web services are, and the names that they know it by. The host fills it in before the
/// first load point.
struct Deployment {
    static Deployment& Get() { return Static<Deployment>(); }

    /// Takes the POSTs that ask for guest credentials.
    std::string identityUrl;
    std::string identityPoolId;
    /// An object is at this address, "/", the bucket, "/" and its key.
    std::string storageUrl;
    std::string storageRegion;
    std::string storageBucket;
    /// Ends in "/"; storage keys are appended.
    std::string cdnUrl;

    // Whole addresses.
    std::string probeUrl;
    std::string timeUrl;
    std::string remoteConfigUrl;
    std::string qaUploadUrl;

    // Base addresses without a trailing "/".
    std::string geolocationUrl;
    std::string cloudSaveUrl;
    std::string helpCenterUrl;
    /// Ends in "/"; the platform's folder is appended.
    std::string bundleServerUrl;

    std::string geolocationKey;
    std::string supportMail;
    std::string vipSupportMail;

    // Pages that the player is sent to.
    std::string privacyPolicyUrl;
    std::string appStoreUrl;
    std::string googlePlayUrl;
};

}  // namespace Platform
