#pragma once

#include "brenic/data/social/base_facebook_manager.h"

namespace Kleb::Brenic::Data {

/// The social provider. The user's id is kept in UserData, and a stored one spares the login.
class FacebookSDKManager : public GameData::Internal::BaseFacebookManager {
public:
    void Init() override;
    void LogEvent(const std::string& name) override;
    void LogAdImpression(float revenue) override;
    void Login(LoginCallback callback) override;
    void Logout(const Action& callback) override;
    void GetUserNameAndPicture(ProfileCallback callback) override;
    bool IsLoggedIn() const override;

private:
    void OnLoginResult(const std::string& userId);

    LoginCallback _loginCallback;
};

}  // namespace Kleb::Brenic::Data
