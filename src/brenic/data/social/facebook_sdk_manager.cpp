/*
 * Drives the platform's Facebook SDK and keeps the stored user id and the analytics events in step
 * with it. A login with no stored id goes to the SDK and comes back through OnLoginResult, while a
 * stored id is answered at once. The order of changing the id and sending an event matters,
 * because the events read the id from UserData.
 */
#include "brenic/data/social/facebook_sdk_manager.h"

#include "brenic/core/log.h"
#include "brenic/core/user_data.h"
#include "brenic/data/analytics/analytics.h"
#include "engine/time/time.h"
#include "platform/sdk/facebook.h"

namespace Kleb::Brenic::Data {
namespace {

using GameData::Analytics;
using Sdk = Platform::FacebookSdk;

// The numbers go into the analytics event as they are, so a changed value changes the meaning of
// the reported data.
enum LoginStatus { kFailed = -1, kAlreadyKnown = 0, kSucceeded = 1 };

void ReportLogin(int status) {
    Analytics::LogEvent("facebook_login", {{"status", status}, {"id", UserData::GetFBID()}});
}

void OnInitComplete() {
    // Completion does not by itself mean success, hence this check before the app is activated.
    if (!Sdk::Get().IsInitialized()) return Log::Info(Tag::FB, "Failed to initialize Facebook SDK");
    Sdk::Get().ActivateApp();
}

}  // namespace

void FacebookSDKManager::Init() {
    if (Sdk::Get().IsInitialized()) {
        Log::Info(Tag::FB, "Successfully initialized Facebook SDK");
        return Sdk::Get().ActivateApp();
    }
    Log::Info(Tag::FB, "Facebook SDK trying to initialize");
    // The second callback stops game time while the SDK hides the game and sets the scale to 1
    // when it is shown again.
    Sdk::Get().Init(&OnInitComplete, [](bool isGameShown) { Time::SetTimeScale(isGameShown ? 1 : 0); });
}

void FacebookSDKManager::LogEvent(const std::string& name) {
    Sdk::Get().LogAppEvent(name, std::nullopt, {});
    Log::Info(Tag::DATA, "Facebook event named " + name + " is logged");
}

void FacebookSDKManager::LogAdImpression(float revenue) {
    // The currency is fixed, so the revenue must already be in US dollars.
    Sdk::Get().LogAppEvent("AdImpression", revenue, {{"fb_currency", "USD"}});
}

void FacebookSDKManager::Login(LoginCallback callback) {
    // Stored before the SDK is called, since OnLoginResult gets only the id and takes the callback
    // from here.
    _loginCallback = std::move(callback);
    if (UserData::GetFBID().empty()) {
        return Sdk::Get().LogInWithReadPermissions({"public_profile", "email"},
                                                   {this, &FacebookSDKManager::OnLoginResult});
    }
    ReportLogin(kAlreadyKnown);
    _loginCallback(UserData::GetFBID());
}

void FacebookSDKManager::OnLoginResult(const std::string& userId) {
    if (IsLoggedIn()) {
        // The id is stored first so that the event carries the new one.
        UserData::SetFBID(userId);
        ReportLogin(kSucceeded);
        _loginCallback(userId);
        Log::Info(Tag::FB, "Facebook login succeeded" + userId);
    } else {
        ReportLogin(kFailed);
        UserData::SetFBID("");
        _loginCallback("");
        Log::Info(Tag::FB, "Facebook login failed");
    }
}

void FacebookSDKManager::Logout(const Action& callback) {
    // Sent before the id is cleared, or the event would carry an empty one. The callback runs
    // before the SDK's own logout, so IsLoggedIn may still be true inside it.
    Analytics::LogEvent("facebook_logout", {{"id", UserData::GetFBID()}});
    UserData::SetFBID("");
    callback();
    Sdk::Get().LogOut();
    Log::Info(Tag::FB, "Facebook logout succeeded");
}

void FacebookSDKManager::GetUserNameAndPicture(ProfileCallback callback) {
    Sdk::Get().GraphGet("me?fields=name,picture.type(large)", std::move(callback));
}

bool FacebookSDKManager::IsLoggedIn() const { return Sdk::Get().IsLoggedIn(); }

}  // namespace Kleb::Brenic::Data
