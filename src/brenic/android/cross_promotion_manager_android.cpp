/*
 * Opens an application's store page through Android intents, and asks the package manager whether
 * an application is installed. ShowPopup tries the store application first and goes on to the web
 * page only if that step threw. Attempt turns a Java exception into a log line and false, and its
 * outer use also covers fetching the host activity.
 */
#include "brenic/android/cross_promotion_manager_android.h"

#include "brenic/android/native_bridge_android.h"
#include "brenic/android/native_data_android.h"
#include "brenic/tools/core_names.h"

namespace Kleb::Brenic::Tools {
namespace {

constexpr const char* kIntentClass = "android.content.Intent";

/// Says whether `step` went through, and logs its failure otherwise.
bool Attempt(const char* failureText, const std::function<void()>& step) {
    // Only Java exceptions are handled; a C++ exception from the step reaches the caller.
    try {
        step();
        return true;
    } catch (const Platform::JavaException& error) {
        Log::Error(Tag::CROSSPROMO, Format("{}: {}", failureText, error.what()));
        return false;
    }
}

/// With no package, any application may take the address.
void View(const JavaObject& activity, const std::string& address, const char* package) {
    const auto intent = JavaObject::New(kIntentClass);
    // Naming a package makes startActivity throw when that application is absent or disabled,
    // which is what sends ShowPopup on to the browser.
    if (package) intent.Call("setPackage", package);
    intent.Call("setAction", "android.intent.action.VIEW");
    intent.Call("setData", NativeBridgeAndroid::CallStaticMethod<JavaObject>("android.net.Uri", "parse", address));
    intent.Call("addFlags", JavaClass(kIntentClass).GetStatic<int>("FLAG_ACTIVITY_NEW_TASK"));
    activity.Call("startActivity", intent);
}

}  // namespace

void CrossPromotionManagerAndroid::ShowPopup(Text appBundleId) {
    Attempt("Failed to open Play Store", [&] {
        const JavaObject& activity = NativeBridgeAndroid::HostActivity();
        if (Attempt("Error launching Play Store app",
                    [&] { View(activity, "market://details?id=" + appBundleId, "com.android.vending"); }))
            return;
        Attempt("Error launching Play Store in browser",
                [&] { View(activity, Internal::PlayStorePage(appBundleId), nullptr); });
    });
}

bool CrossPromotionManagerAndroid::IsAppInstalled(Text appId) {
    try {
        // getPackageInfo throws for an unknown package, so the exception is the answer "no" and is
        // not logged. From Android 11 on, a package hidden by the visibility rules looks absent
        // too.
        NativeBridgeAndroid::Context().Call<JavaObject>("getPackageManager").Call("getPackageInfo", appId, 0);
        return true;
    } catch (const Platform::JavaException&) {
        return false;
    }
}

}  // namespace Kleb::Brenic::Tools
