/*
 * Connects the game to a Java plug-in for sign-in and cloud texts, and to the app-set id of Google
 * Play services. Requests hand Java a proxy as their callback; its answer is queued for the main
 * thread, converted there and passed on. EnsureSignedIn limits sign-ins with two flags for the run
 * and a count of failures in Prefs. Saving and loading do not check the sign-in themselves;
 * RetrieveStringFromCloudAfterAuth puts it before the load.
 */
#include "brenic/android/cloud/native_services_android.h"

#include "brenic/android/native_bridge_android.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/tools/core_names.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Tools {
namespace {

using Platform::JavaException;

const std::string kPluginClass = "com.brenic.playgamesmanager.PlayGamesManager";
constexpr int kMaxSignInTries = 2;

struct State {
    JavaObject playGamesManager;
    bool isAuthenticating = false;
    bool triedToAuthenticate = false;
};

// Creates the plug-in at first use and keeps it for all later calls.
const JavaObject& PlayGamesManager() {
    JavaObject& plugin = Static<State>().playGamesManager;
    if (!plugin) plugin = JavaObject::New(kPluginClass, NativeBridgeAndroid::HostActivity());
    return plugin;
}

/// A proxy of an interface with one method, whose calls are handed to the main thread.
JavaObject MainThreadProxy(std::string interfaceName, std::function<void(const JavaArgs&)> handle) {
    return JavaObject::Proxy(std::move(interfaceName), [handle](const std::string&, const JavaArgs& args) {
        // The task holds copies of `handle` and `args`, since the Java call may be over by the
        // time it runs.
        MainThreadDispatcher::Enqueue([=] { handle(args); });
    });
}

JavaObject AuthenticationCallback(Delegate<bool> callback) {
    return MainThreadProxy(kPluginClass + "$AuthenticationCallback",
                           [=](const JavaArgs& args) { SafeInvoke(callback, args.at(0).As<bool>()); });
}

// A number that the enum does not name passes unchanged. As it differs from Success, it still
// counts as a failure.
CloudSaveResult StatusOf(const Platform::JavaValue& code) { return static_cast<CloudSaveResult>(code.As<int>()); }

std::string ReadAppSetId(const JavaObject& info) {
    try {
        const auto id = info.Call<std::string>("getId");
        Log::Info(Tag::NATIVE, Format("AppSetId: {}, Scope: {}", id, info.Call<int>("getScope")));
        return id;
    } catch (const JavaException&) {
        return "";
    }
}

}  // namespace

void NativeServicesAndroid::EnsureSignedIn(Action callback, bool force, Action otherwise) {
    State& state = Static<State>();
    const int tries = Prefs::GetInt(ANDROID_SIGN_IN_TRY_COUNT);
    // With a limit of 2, unforced failures raise the stored count from 0 to 1 and, in a later run,
    // to 2, after which only `force` signs in. A forced attempt also sets `triedToAuthenticate`,
    // and so uses up the unforced one of this run.
    const bool mayTry = !state.triedToAuthenticate && Core::ConnectionListener::Reachable() && tries < kMaxSignInTries;
    // `force` overrides the limits but not a sign-in in flight: a second call gets `otherwise` at
    // once and does not wait for the first.
    if (!(force || mayTry) || state.isAuthenticating) return otherwise();

    Authenticate([=, &state](bool success) {
        // Cleared before the handlers run, so that a handler may itself start a forced sign-in.
        state.isAuthenticating = false;
        state.triedToAuthenticate = true;
        // Forced failures are not counted, and a success does not set the count back.
        if (!success && !force) Prefs::SetInt(ANDROID_SIGN_IN_TRY_COUNT, tries + 1);
        success ? callback() : otherwise();
    });
    // Only now, so that a call that throws does not leave a sign-in in flight for ever.
    state.isAuthenticating = true;
}

void NativeServicesAndroid::Authenticate(Delegate<bool> callback) {
    PlayGamesManager().Call("authenticate", AuthenticationCallback(callback));
}

void NativeServicesAndroid::AlreadyAuthenticated(Delegate<bool> callback) {
    PlayGamesManager().Call("isAuthenticated", AuthenticationCallback(callback));
}

void NativeServicesAndroid::SaveStringToCloud(Text key, Text value, Delegate<CloudSaveResult> callback) {
    Log::Info(Tag::CLOUD, Format("Saving {} to cloud: {}", key, ForLog(value)));
    const auto answer = [=](const JavaArgs& args) { SafeInvoke(callback, StatusOf(args.at(0))); };
    PlayGamesManager().Call("saveStringToCloud", key, value,
                            MainThreadProxy(kPluginClass + "$CloudSaveCallback", answer));
}

void NativeServicesAndroid::RetrieveStringFromCloud(Text key, LoadCallback callback) {
    Log::Info(Tag::CLOUD, Format("Retrieving {} from cloud", key));
    // The plug-in gives the text first and the status second. The text is passed on after a
    // failure too, so the receiver must look at the status.
    const auto answer = [=](const JavaArgs& args) {
        const CloudSaveResult status = StatusOf(args.at(1));
        // The text is read where it lies, since a large one would be held twice.
        if (const auto* text = std::get_if<std::string>(&args.at(0).Value()))
            return SafeInvoke(callback, *text, status);
        SafeInvoke(callback, args.at(0).As<std::string>(), status);
    };
    PlayGamesManager().Call("loadStringFromCloud", key, MainThreadProxy(kPluginClass + "$CloudLoadCallback", answer));
}

void NativeServicesAndroid::RetrieveStringFromCloudAfterAuth(Text key, LoadCallback callback, bool force,
                                                             Action withoutSignIn) {
    // The capture copies the string behind `key`, which the load needs after this method has
    // returned.
    EnsureSignedIn([=] { RetrieveStringFromCloud(key, callback); }, force, withoutSignIn);
}

std::string NativeServicesAndroid::ForLog(std::string_view value) {
    constexpr std::size_t kShown = 300;
    if (value.size() <= kShown) return std::string(value);
    // The text is longer than 300 bytes here, so value[300] exists. If that byte continues a
    // character begun at byte 299, `end` steps back to 299 and the whole character is left out.
    std::size_t end = kShown;
    // Cut before a byte that begins a character, so that the line stays readable text.
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    return Format("{} bytes, beginning {}...", value.size(), value.substr(0, end));
}

void NativeServicesAndroid::GetAppSetId(Delegate<Text> callback) {
    const auto onSuccess = [=](const JavaArgs& args) {
        SafeInvoke(callback, ReadAppSetId(args.at(0).As<JavaObject>()));
    };
    const auto onFailure = [=](const JavaArgs&) { SafeInvoke(callback, ""); };
    try {
        const auto task = NativeBridgeAndroid::CallStaticMethod<JavaObject>("com.google.android.gms.appset.AppSet",
                                                                            "getClient", NativeBridgeAndroid::Context())
                              .Call<JavaObject>("getAppSetIdInfo");
        task.Call("addOnSuccessListener", MainThreadProxy("com.google.android.gms.tasks.OnSuccessListener", onSuccess));
        task.Call("addOnFailureListener", MainThreadProxy("com.google.android.gms.tasks.OnFailureListener", onFailure));
    } catch (const JavaException&) {
        // When the request can't even be made, "" is answered directly, before this method
        // returns, and not through the queue.
        onFailure({});
    }
}

}  // namespace Kleb::Brenic::Tools
