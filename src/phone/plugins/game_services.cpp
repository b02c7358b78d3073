/*
 * Simulates sign-in and cloud saves with all state kept in files: a mark that says the phone is
 * signed in, and a JSON document of texts by key. Calls are answered a moment later on the UI
 * thread, through the listener. Saving and loading first settle on a status, touch the document
 * only on success, and then pass the status on.
 */
#include "engine/runtime/device.h"
#include "phone/kit/java_stub.h"
#include "phone/kit/json_file.h"
#include "phone/modules.h"

namespace Phone {
namespace {

constexpr Service kGameServices("game_services");
constexpr const char* kClass = "com.brenic.playgamesmanager.PlayGamesManager";
constexpr float kAnswerSeconds = 0.02f;

enum Status { kSuccess = 1, kInternalError = -1, kUserNotSignedIn = -10, kNetworkError = -21 };

// Only the texts are shared between phones; the sign-in mark stays in each phone's own folder.
std::string CloudPath() {
    const std::string shared = Settings::Get("game_services.store");
    return shared.empty() ? StoragePath("game_services.json") : shared;
}

// Once signed in, a phone stays so.
std::string SignedInMark() { return StoragePath("game_services_signed_in"); }
// Switching the account off signs the phone out but leaves the mark, so switching it on again
// restores the sign-in.
bool IsSignedIn() { return Settings::GetBool("game_services.account") && Files::Exists(SignedInMark()); }

// The order decides which error is told: a phone that is both signed out and offline reports -10,
// not -21.
int StatusOf(const char* call) {
    if (kGameServices.Fails(call)) return kInternalError;
    if (!IsSignedIn()) return kUserNotSignedIn;
    return Device::Get().IsOnline() ? kSuccess : kNetworkError;
}

/// Every method takes its listener last, and does its work on the UI thread.
void AddMethod(JavaStub& plugin, const char* name, void (*answer)(const JavaObject& listener, const JavaArgs& args)) {
    // Everything is captured by value, since the answer runs after the Java call has returned. The
    // copied arguments also keep the listener at hand.
    plugin.Method(name, [=](const JavaArgs& args) {
        kGameServices.AnswerOnUiThread(
            name, [=] { answer(args.at(args.size() - 1).As<JavaObject>(), args); }, kAnswerSeconds);
    });
}

// Signing in needs the network, while isAuthenticated goes by the account and the mark alone and
// so works offline. A failed attempt does not remove an earlier mark.
void Authenticate(const JavaObject& listener, const JavaArgs&) {
    const bool success =
        Settings::GetBool("game_services.account") && Device::Get().IsOnline() && !kGameServices.Fails("authenticate");
    if (success) Files::WriteText(SignedInMark(), "");
    listener.Call("onAuthenticationComplete", success);
}

void IsAuthenticated(const JavaObject& listener, const JavaArgs&) {
    listener.Call("onAuthenticationComplete", IsSignedIn());
}

void Save(const JavaObject& listener, const JavaArgs& args) {
    const int status = StatusOf("saveStringToCloud");
    if (status == kSuccess) {
        // The whole document is read, changed and written back, so the texts under other keys are
        // kept.
        Json cloud = ReadJsonFile(CloudPath());
        cloud[args.at(0).As<std::string>()] = args.at(1).As<std::string>();
        WriteJsonFile(CloudPath(), cloud);
    }
    listener.Call("onCloudSaveComplete", status);
}

void Load(const JavaObject& listener, const JavaArgs& args) {
    const int status = StatusOf("loadStringFromCloud");
    // Stays empty on an error and also for a key that was never saved; only the status tells the
    // two apart, as the unknown key gives kSuccess.
    std::string text;
    if (status == kSuccess) {
        // The text is moved out of the store's document rather than copied, since a cloud text can be large.
        Json cloud = ReadJsonFile(CloudPath());
        if (const auto found = cloud.find(args.at(0).As<std::string>()); found != cloud.end())
            text = std::move(found->get_ref<std::string&>());
    }
    listener.Call("onCloudLoadComplete", text, status);
}

JavaObject NewPlugin() {
    JavaStub plugin(kGameServices, kClass);
    AddMethod(plugin, "authenticate", Authenticate);
    AddMethod(plugin, "isAuthenticated", IsAuthenticated);
    AddMethod(plugin, "saveStringToCloud", Save);
    AddMethod(plugin, "loadStringFromCloud", Load);
    return plugin.Object();
}

}  // namespace

Module GameServicesModule() {
    return {
        .services = {"game_services"},
        .settings = {{"game_services.account", "on", "whether the player has an account and signs in",
                      Settings::Switch()},
                     {"game_services.store", "", "the file of the account's cloud texts, which two phones can share"}},
        .install = [] { JavaStub(kGameServices, kClass).Constructor(NewPlugin).Register(); }};
}

}  // namespace Phone
