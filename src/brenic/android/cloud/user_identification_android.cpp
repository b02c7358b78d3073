/*
 * Reads and writes the user id under one cloud key, and logs each outcome to analytics before
 * passing it to a hook of the base class. Authenticate and CheckCloudId both lead to OnRetrieved,
 * while SetCloudId handles its own answer. Callers of Authenticate wait in _authentications until
 * the user id listener or a refused sign-in answers them.
 */
#include "brenic/android/cloud/user_identification_android.h"

#include <algorithm>

#include "brenic/core/config/developer_data.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/tools/cloud/user_identification.h"
#include "brenic/tools/core_names.h"

namespace Kleb::Brenic::Tools {

void UserIdentificationAndroid::Authenticate(Delegate<bool> callback) {
    // A method, so that it is in the list once however many callers wait.
    const UserIdentification::Listener listener(this, &UserIdentificationAndroid::AnswerAuthentications);
    UserIdentification::RemoveUserIDListener(listener);
    UserIdentification::AddUserIDListener(listener);
    // The caller is queued before the cloud request, so an answer given inside that call still
    // finds it.
    _authentications += callback;

    const auto onRefused = [this, callback] {
        // A caller that AnswerAuthentications has already taken out gets no second answer from a
        // late refusal.
        if (std::ranges::count(_authentications.Snapshot(), callback) == 0) return;
        _authentications -= callback;
        SafeInvoke(callback, false);
    };
    NativeServicesAndroid::RetrieveStringFromCloudAfterAuth(
        USER_ID_KEY, {this, &UserIdentificationAndroid::OnRetrieved}, true, onRefused);
}

void UserIdentificationAndroid::AnswerAuthentications(Text, bool verified) {
    // The exchange empties the list at once and only the answering is queued, so a second id event
    // finds nobody left to answer.
    MainThreadDispatcher::Enqueue(
        [waiting = std::exchange(_authentications, {}), verified] { SafeInvoke(waiting, verified); });
}

void UserIdentificationAndroid::CheckCloudId() {
    const NativeServicesAndroid::LoadCallback onRetrieved(this, &UserIdentificationAndroid::OnRetrieved);
    // With the manual setting on, the id is read only if the user is signed in already; otherwise
    // the check counts as a failed retrieval.
    if (!Core::DeveloperData::Instance().UserIdentificationManual.Android) {
        return NativeServicesAndroid::RetrieveStringFromCloudAfterAuth(USER_ID_KEY, onRetrieved, false);
    }
    NativeServicesAndroid::AlreadyAuthenticated([this, onRetrieved](bool isSignedIn) {
        Log::Info(Tag::CLOUD,
                  isSignedIn ? "User already authenticated" : "User identification is disabled for Android");
        isSignedIn ? NativeServicesAndroid::RetrieveStringFromCloud(USER_ID_KEY, onRetrieved) : OnCloudRetrieveFailed();
    });
}

void UserIdentificationAndroid::OnRetrieved(Text cloudId, CloudSaveResult status) {
    GameData::Analytics::LogUserIdAttemptEvent(status, "retrieve");
    status == CloudSaveResult::Success ? OnCloudRetrieveSucceeded(cloudId) : OnCloudRetrieveFailed();
}

void UserIdentificationAndroid::SetCloudId(Text newId) {
    NativeServicesAndroid::SaveStringToCloud(USER_ID_KEY, newId, [this](CloudSaveResult status) {
        GameData::Analytics::LogUserIdAttemptEvent(status, "save");
        status == CloudSaveResult::Success ? OnCloudSaveSucceeded() : OnCloudSaveFailed();
    });
}

void UserIdentificationAndroid::SetAuthStatus() {
    NativeServicesAndroid::AlreadyAuthenticated(
        [this](bool isSignedIn) { SetAuth(isSignedIn ? AuthStatus::Authenticated : AuthStatus::NotAuthenticated); });
}

}  // namespace Kleb::Brenic::Tools
