#pragma once

#include <memory>
#include <string>
#include <vector>

#include "brenic/brenic.h"
#include "engine/core/delegate.h"

namespace Engine {
class Texture;
}

namespace Kleb::Brenic::GameData {

/// The social network. Its events are neither queued nor sampled, and debug builds send them too.
class FacebookSDK {
public:
    /// Gets the user's id, or "" when the login failed.
    using LoginCallback = Delegate<const std::string&>;
    using ProfileCallback = Delegate<const std::vector<std::string>&, std::shared_ptr<Texture>>;

    static void Init();
    static void LogEvent(const std::string& name);
    static void LogAdImpression(float revenue);
    static void Login(LoginCallback callback);
    static void Logout(const Action& callback);
    static void GetUserNameAndPicture(ProfileCallback callback);
    static bool IsLoggedIn();
};

}  // namespace Kleb::Brenic::GameData
