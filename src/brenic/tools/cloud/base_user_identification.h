#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace Kleb::Brenic::Tools {

enum class AuthStatus { Unknown = 0, Authenticated = 1, NotAuthenticated = -1 };
ENGINE_ENUM_NAMES(AuthStatus, Unknown, Authenticated, NotAuthenticated)

/// Finds the user's id on the device, among the maker's other applications or in the cloud, and makes one up if need
/// be.
class BaseUserIdentification {
public:
    using Text = const std::string&;
    static constexpr const char* USER_ID_KEY = "BRX.KlebID";
    static constexpr const char* VERIFICATION_STATUS_KEY = "BRX.KlebIDVerified";

    virtual ~BaseUserIdentification() = default;

    const std::string& ID() const { return id; }
    bool IsVerified() const { return isVerified; }
    bool IsRequesting() const { return isRequesting; }
    AuthStatus UserAuthStatus() const { return userAuthStatus; }
    void EndRequest() { isRequesting = false; }

    void CheckID();
    /// Refreshes the status now, and whenever the player leaves the application.
    void SetAuthTracker();
    virtual void Authenticate(Delegate<bool> callback) = 0;

protected:
    virtual std::string GetLocalId();
    virtual void SetLocalId(Text newId);
    virtual bool IsLocalVerified();
    virtual void SetLocalVerified();
    virtual void GetNativeId(Delegate<Text> callback) = 0;
    virtual void SetSharedId(Text newId) = 0;
    virtual std::string GetSharedId() = 0;
    virtual bool IsSharedVerified() = 0;
    virtual void SetSharedVerified() = 0;
    /// These two end in one of the four outcomes below.
    virtual void CheckCloudId() = 0;
    virtual void SetCloudId(Text newId) = 0;
    virtual void SetAuthStatus() = 0;

    void OnCloudRetrieveSucceeded(Text cloudId);
    void OnCloudRetrieveFailed() { Announce(false); }
    void OnCloudSaveSucceeded() { Verify(); }
    void OnCloudSaveFailed() { Announce(false); }
    void SetAuth(AuthStatus status);

    std::string id;
    bool isVerified = false;
    bool isRequesting = false;
    AuthStatus userAuthStatus = AuthStatus::Unknown;

private:
    void OnNativeIdRetrieved(Text nativeId);
    void CheckCloudIdSoon();
    void Verify();
    void Announce(bool verified);
};

/// Never verifies an id, and never announces one.
class UserIdentificationPlaceholder : public BaseUserIdentification {
public:
    void Authenticate(Delegate<bool> callback) override { callback(false); }

protected:
    void GetNativeId(Delegate<Text> callback) override;
    void SetSharedId(Text newId) override { SetLocalId(newId); }
    std::string GetSharedId() override { return GetLocalId(); }
    bool IsSharedVerified() override { return false; }
    void SetSharedVerified() override { SetLocalVerified(); }
    void CheckCloudId() override { EndRequest(); }
    void SetCloudId(Text) override { EndRequest(); }
    void SetAuthStatus() override { SetAuth(AuthStatus::NotAuthenticated); }
};

}  // namespace Kleb::Brenic::Tools
