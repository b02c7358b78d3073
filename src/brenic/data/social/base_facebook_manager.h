#pragma once

#include "brenic/data/social/facebook_sdk.h"

namespace Kleb::Brenic::GameData::Internal {

/// The provider behind FacebookSDK.
class BaseFacebookManager {
public:
    using LoginCallback = FacebookSDK::LoginCallback;
    using ProfileCallback = FacebookSDK::ProfileCallback;

    virtual ~BaseFacebookManager() = default;
    virtual void Init() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogAdImpression(float revenue) = 0;
    virtual void Login(LoginCallback callback) = 0;
    virtual void Logout(const Action& callback) = 0;
    // An implementation may throw instead of calling back, as the placeholder does, so ask
    // IsLoggedIn first.
    virtual void GetUserNameAndPicture(ProfileCallback callback) = 0;
    virtual bool IsLoggedIn() const = 0;
};

}  // namespace Kleb::Brenic::GameData::Internal
