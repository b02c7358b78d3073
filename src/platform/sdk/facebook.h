#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ordered_map.h"
#include "platform/provider.h"

namespace Engine {
class Texture;
}

namespace Platform {

/// The social network's SDK. It belongs to the main thread.
class FacebookSdk : public Provided<FacebookSdk> {
public:
    using GraphCallback = Delegate<const std::vector<std::string>&, std::shared_ptr<Texture>>;

    virtual bool IsInitialized() const = 0;
    /// `onHide` hears whether the game is shown, whenever a screen of the SDK comes or goes.
    virtual void Init(Action onComplete, Delegate<bool> onHide) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const OrderedMap<std::string, std::string>& parameters) = 0;

    /// The callback gets the user id of the access token, or "".
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          Delegate<const std::string&> callback) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogOut() = 0;
    virtual void GraphGet(const std::string& path, GraphCallback callback) = 0;
};

}  // namespace Platform
