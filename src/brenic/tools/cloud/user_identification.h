#pragma once

#include "brenic/core/reflection_helper.h"
#include "brenic/tools/cloud/base_user_identification.h"

namespace Kleb::Brenic::Tools {

/// The user's id, a UUID. It is verified once the game-services cloud holds it, and then survives a reinstallation.
class UserIdentification {
public:
    /// Gets the id, and whether it is verified.
    using Listener = Delegate<const std::string&, bool>;

    static void Init();

    static std::string GetID() { return Instance().ID(); }
    static bool IsVerified() { return Instance().IsVerified(); }
    /// From the start of the check until its first outcome. Without a sign-in there never is one.
    static bool IsRequesting() { return Instance().IsRequesting(); }
    static AuthStatus GetAuthStatus() { return Instance().UserAuthStatus(); }
    /// Signs in whatever earlier attempts came to, and answers once whether the id is now verified.
    static void Authenticate(Delegate<bool> callback) { Instance().Authenticate(std::move(callback)); }

    /// A listener does not hear of outcomes from before it was added.
    static void AddUserIDListener(Listener listener) { OnUserIDSet() += std::move(listener); }
    static void RemoveUserIDListener(const Listener& listener) { OnUserIDSet() -= listener; }
    static void ResetUserIDListeners() { OnUserIDSet().Clear(); }

private:
    friend class BaseUserIdentification;

    static BaseUserIdentification& Instance() {
        return Core::Internal::ReflectionHelper::Service<BaseUserIdentification>();
    }
    static Event<const std::string&, bool>& OnUserIDSet();
};

}  // namespace Kleb::Brenic::Tools
