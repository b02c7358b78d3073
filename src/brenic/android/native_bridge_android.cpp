/*
 * Holds the Java handles of the host activity and the application context, and opens the system's
 * settings page with an intent built from them.
 */
#include "brenic/android/native_bridge_android.h"

namespace Kleb::Brenic::Tools {
namespace {

constexpr int kActivityNewTask = 0x10000000;

struct ActivityHandle {
    JavaObject object = JavaClass(Platform::JavaRuntime::kPlayerClass).GetStatic<JavaObject>("currentActivity");
};

struct ContextHandle {
    // Goes through HostActivity, so the first request for the context creates the activity handle
    // as well.
    JavaObject object = NativeBridgeAndroid::HostActivity().Call<JavaObject>("getApplicationContext");
};

}  // namespace

const JavaObject& NativeBridgeAndroid::HostActivity() { return Static<ActivityHandle>().object; }
const JavaObject& NativeBridgeAndroid::Context() { return Static<ContextHandle>().object; }

void NativeBridgeAndroid::OpenSettings() {
    const auto packageName = HostActivity().Call<std::string>("getPackageName");
    // Gives "package:" followed by the name, the form in which the settings screen expects its
    // application.
    const auto uri = CallStaticMethod<JavaObject>("android.net.Uri", "fromParts", "package", packageName, nullptr);
    const auto intent = JavaObject::New("android.content.Intent", "android.settings.APPLICATION_DETAILS_SETTINGS", uri);
    intent.Call("addCategory", "android.intent.category.DEFAULT");
    intent.Call("setFlags", kActivityNewTask);
    HostActivity().Call("startActivity", intent);
}

}  // namespace Kleb::Brenic::Tools
