#pragma once

#include <string>
#include <string_view>

#include "brenic/brenic.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Tools {

/// The statuses of the game-services plug-in. Every one but Success is a failure.
enum class CloudSaveResult {
    Success = 1,
    InternalError = -1,
    BadContainer = -2,
    MissingEntitlement = -3,
    UnknownItem = -4,
    UserNotSignedIn = -10,
    AppPermissionDenied = -11,
    ServiceUnavailable = -20,
    NetworkError = -21,
    RequestRateLimit = -22,
    QuotaExceeded = -23,
    KeyNotUnique = -30,
    CloudValueChanged = -31,
    AppVersionIncompatible = -32,
    Unknown = -100,
};

/// Sign-in and cloud texts of the game services, and the system's app-set id. Every callback runs on the main thread.
class NativeServicesAndroid {
public:
    using Text = const std::string&;
    using LoadCallback = Delegate<Text, CloudSaveResult>;
    static constexpr const char* ANDROID_SIGN_IN_TRY_COUNT = "BRX.AndroidSignInTryCount";

    /// Unless forced, signs in at most once in a run, only when online, and never again after two failures.
    /// `callback` follows a sign-in that this call started and that succeeded; `otherwise` follows all else.
    static void EnsureSignedIn(Action callback, bool force, Action otherwise = {});
    static void Authenticate(Delegate<bool> callback);
    /// Only asks.
    static void AlreadyAuthenticated(Delegate<bool> callback);

    static void SaveStringToCloud(Text key, Text value, Delegate<CloudSaveResult> callback);
    static void RetrieveStringFromCloud(Text key, LoadCallback callback);
    static void RetrieveStringFromCloudAfterAuth(Text key, LoadCallback callback, bool force,
                                                 Action withoutSignIn = {});

    /// Answers "" after any failure.
    static void GetAppSetId(Delegate<Text> callback);

    /// A cloud text as a log line shows it: whole when it is short, and otherwise its length and its first bytes, so
    /// that a large one is not held again for the log.
    static std::string ForLog(std::string_view value);
};

}  // namespace Kleb::Brenic::Tools
