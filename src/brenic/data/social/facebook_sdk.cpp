/*
 * Passes each static call on to the provider picked by ChooseProvider, which is given the
 * interface, the platform SDK type, the real manager and the placeholder. No result is checked or
 * kept here, so what a call does, and whether its callback runs before it returns, depends on the
 * provider.
 */
#include "brenic/data/social/facebook_sdk.h"

#include "brenic/data/provider_choice.h"
#include "brenic/data/social/facebook_manager_placeholder.h"
#include "brenic/data/social/facebook_sdk_manager.h"
#include "platform/sdk/facebook.h"

namespace Kleb::Brenic::GameData {
namespace {

Internal::BaseFacebookManager& Provider() {
    return Internal::ChooseProvider<Internal::BaseFacebookManager, Platform::FacebookSdk, Data::FacebookSDKManager,
                                    Data::FacebookManagerPlaceholder>();
}

}  // namespace

void FacebookSDK::Init() { Provider().Init(); }
void FacebookSDK::LogEvent(const std::string& name) { Provider().LogEvent(name); }
void FacebookSDK::LogAdImpression(float revenue) { Provider().LogAdImpression(revenue); }
// Moved on, because the provider may keep the callback until the SDK answers.
void FacebookSDK::Login(LoginCallback callback) { Provider().Login(std::move(callback)); }
void FacebookSDK::Logout(const Action& callback) { Provider().Logout(callback); }
void FacebookSDK::GetUserNameAndPicture(ProfileCallback callback) {
    Provider().GetUserNameAndPicture(std::move(callback));
}
bool FacebookSDK::IsLoggedIn() { return Provider().IsLoggedIn(); }

}  // namespace Kleb::Brenic::GameData
