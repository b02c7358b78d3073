/*
 * Provides the Java classes through which a game asks Google Play for an update and for its app
 * set id. Each query builds its result and wraps it in a task, which tells its listeners on the UI
 * thread after a short delay. Factories and clients are made once, at registration, while their
 * queries run anew at each call.
 */
#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "engine/storage/digest.h"
#include "phone/kit/java_stub.h"
#include "phone/modules.h"

namespace Phone {
namespace {

constexpr Service kAppUpdate("app_update");
constexpr Service kAppSet("app_set");

// Callers compare these numbers with the Play libraries' own constants, so they have to match
// them.
constexpr int kUpdateNotAvailable = 1;
constexpr int kUpdateAvailable = 2;
constexpr int kDeveloperScope = 2;
constexpr float kTaskSeconds = 0.02f;

/// A task that ends shortly, as the fault of `call` says, and tells its listeners on the UI thread.
JavaObject StartJavaTask(Service service, const std::string& call, const JavaObject& result) {
    constexpr const char* kClass = "com.google.android.gms.tasks.Task";
    // Decided once, when the task starts, so all its listeners agree on the outcome.
    const bool isSuccessful = !service.Fails(call);
    const JavaObject finished =
        JavaStub(service, kClass).Returns("isSuccessful", isSuccessful).Returns("getResult", result).Object();
    // Makes the method that adds one kind of listener. One that does not fit the outcome is
    // dropped without a call: a failed task tells its complete and failure listeners, but not its
    // success listeners. Each listener that fits gets its own delayed answer, even when it is
    // added late.
    const auto tells = [=](const char* method, const JavaObject& argument, bool applies) {
        return [=](const JavaArgs& args) {
            const auto listener = args.at(0).As<JavaObject>();
            if (applies) service.AnswerOnUiThread(call, [=] { listener.Call(method, argument); }, kTaskSeconds);
        };
    };
    return JavaStub(service, kClass)
        .Method("addOnCompleteListener", tells("onComplete", finished, true))
        .Method("addOnSuccessListener", tells("onSuccess", result, isSuccessful))
        .Method("addOnFailureListener", tells("onFailure", {}, !isSuccessful))
        .Object();
}

JavaObject AppUpdateInfo() {
    // Read at each query, so a changed setting shows in the next one.
    const int availability = Settings::GetBool("store.update_available") ? kUpdateAvailable : kUpdateNotAvailable;
    return StartJavaTask(kAppUpdate, "getAppUpdateInfo",
                         JavaStub(kAppUpdate, "com.google.android.play.core.appupdate.AppUpdateInfo")
                             .Returns("updateAvailability", availability)
                             .Object());
}

JavaObject AppSetIdInfo() {
    std::string id = Md5("app set " + Device::Get().uniqueIdentifier);
    // Turns the 32 hex digits into the 36 characters of a UUID, grouped 8-4-4-4-12. The positions
    // count the hyphens already put in, so they must go in ascending order: 13 is twelve digits
    // and one hyphen.
    for (const std::size_t hyphen : {8, 13, 18, 23}) id.insert(hyphen, "-");
    return StartJavaTask(kAppSet, "getAppSetIdInfo",
                         JavaStub(kAppSet, "com.google.android.gms.appset.AppSetIdInfo")
                             .Returns("getId", id)
                             .Returns("getScope", kDeveloperScope)
                             .Object());
}

void RegisterClasses() {
    // One manager serves every create call, whatever context the game passes.
    const JavaObject updates = JavaStub(kAppUpdate, "com.google.android.play.core.appupdate.AppUpdateManager")
                                   .Method("getAppUpdateInfo", AppUpdateInfo)
                                   .Object();
    JavaStub(kAppUpdate, "com.google.android.play.core.appupdate.AppUpdateManagerFactory")
        .Returns("create", updates)
        .Register();
    const JavaObject client = JavaStub(kAppSet, "com.google.android.gms.appset.AppSetIdClient")
                                  .Method("getAppSetIdInfo", AppSetIdInfo)
                                  .Object();
    JavaStub(kAppSet, "com.google.android.gms.appset.AppSet").Returns("getClient", client).Register();
}

}  // namespace

Module StoreServicesModule() {
    return {
        .services = {"app_update", "app_set"},
        .settings = {{"store.update_available", "off", "whether the store has a newer version", Settings::Switch()}},
        .install = RegisterClasses};
}

}  // namespace Phone
