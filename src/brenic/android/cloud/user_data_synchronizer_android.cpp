/*
 * Loads and saves texts in the game-services cloud by key. The public methods pick a key and a
 * RequestKind and hand over to Read or Write, which drop the request if that kind is in flight.
 * Otherwise the answer goes to Finish, which logs it, calls the handler and frees the kind.
 */
#include "brenic/android/cloud/user_data_synchronizer_android.h"

#include "brenic/android/cloud/native_services_android.h"
#include "brenic/core/json/brenic_json.h"
#include "brenic/tools/core_names.h"

namespace Kleb::Brenic::Tools::Cloud {

using Self = UserDataSynchronizerAndroid;

void Self::GetLastCloudUpdateTimestamp(Delegate<Text> onSuccess, Action onFail) {
    // A missing stamp is no failure: it reaches `onSuccess` as "".
    Read(_stampRead, DEVICE_TIMESTAMPS_KEY, onSuccess, [onSuccess] { onSuccess(""); }, onFail);
}

void Self::SetLastCloudUpdateTimestamp(Text lastCloudUpdateTimestamp, Action onSuccess, Action onFail) {
    Write(_stampWrite, DEVICE_TIMESTAMPS_KEY, lastCloudUpdateTimestamp, onSuccess, onFail);
}

void Self::GetCloudData(Delegate<Text> onSuccess, Action onEmpty, Action onFail) {
    Read(_dataRead, CLOUD_DATA_KEY, onSuccess, onEmpty, onFail);
}

void Self::SetCloudData(const JsonMap& data, Action onSuccess, Action onFail) {
    Write(_dataWrite, CLOUD_DATA_KEY, BrenicJson::Serialize(data), onSuccess, onFail);
}

void Self::GetSpecificCloudData(Text key, Delegate<Text> onSuccess, Action onEmpty, Action onFail) {
    // All named keys share one kind, so while "a" is being read, a read of "b" is dropped.
    Read(_namedRead, key, onSuccess, onEmpty, onFail);
}

void Self::SetSpecificCloudData(Text key, const JsonMap& data, Action onSuccess, Action onFail) {
    Write(_namedWrite, key, BrenicJson::Serialize(data), onSuccess, onFail);
}

void Self::Read(RequestKind& kind, Text key, Delegate<Text> onSuccess, Action onEmpty, Action onFail) {
    if (kind.isInFlight) return;
    const auto onAnswer = [onSuccess = std::move(onSuccess), onEmpty = std::move(onEmpty), onFail = std::move(onFail),
                           &kind](Text value, CloudSaveResult status) {
        // `value` is captured by reference, which holds because Finish calls the handler before
        // this answer returns.
        const Action onText = value.empty() ? onEmpty : Action([&] { onSuccess(value); });
        kind.Finish(Format("value: {}, result: {}", NativeServicesAndroid::ForLog(value), static_cast<int>(status)),
                    status == CloudSaveResult::Success ? onText : onFail);
    };
    NativeServicesAndroid::RetrieveStringFromCloud(key, onAnswer);
    // Set after the call, so that one that throws does not block the kind. The pending answer
    // refers to `kind`, a member, so this object must outlive the request.
    kind.isInFlight = true;
}

void Self::Write(RequestKind& kind, Text key, Text value, Action onSuccess, Action onFail) {
    if (kind.isInFlight) return;
    NativeServicesAndroid::SaveStringToCloud(key, value, [=, &kind](CloudSaveResult status) {
        kind.Finish(Format("result: {}", static_cast<int>(status)),
                    status == CloudSaveResult::Success ? onSuccess : onFail);
    });
    kind.isInFlight = true;
}

void Self::RequestKind::Finish(const std::string& logLine, const Action& handler) {
    // For the stamp kinds the flag falls before the handler, which may then start the next request
    // of its kind. For the others it falls afterwards, and such a request from the handler is
    // dropped.
    if (isFreeForHandler) isInFlight = false;
    Log::Info(logTag, logLine);
    SafeInvoke(handler);
    if (!isFreeForHandler) isInFlight = false;
}

}  // namespace Kleb::Brenic::Tools::Cloud
