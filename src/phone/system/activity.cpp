/*
 * Builds the Android activity that the game reaches through the player class's currentActivity,
 * with its package manager, resources, window and audio service. The activity is made once, at
 * registration. What is passed as a plain value is therefore fixed when its object is built, while
 * what is given as a function is worked out at each use, which lets settings such as night mode
 * change during play.
 */
#include <algorithm>

#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "phone/kit/ui_thread.h"
#include "phone/modules.h"
#include "phone/plugins/game_notifications.h"
#include "phone/system/intents.h"

namespace Phone {
namespace {

constexpr Service kSystem("system");
constexpr Service kPackages("packages");

// Android keeps the night mode in these two bits of uiMode. A caller masks with 0x30 and compares:
// 0x20 means night and 0x10 means day.
constexpr int kNightMask = 0x30;
constexpr int kNightNo = 0x10;
constexpr int kNightYes = 0x20;
constexpr int kMusicStream = 3;
constexpr int kMaxVolume = 15;
constexpr int kFirstApiWithInstallSource = 30;

// Narrowed to float, the type Java has for such fields as fontScale and xdpi.
float Number(std::string_view key) { return static_cast<float>(Settings::GetNumber(key)); }

JavaObject PackageInfo(const JavaArgs& args) {
    const auto name = args.at(0).As<std::string>();
    // The game's own package is found even when the list does not name it; another has to match an
    // entry exactly. The version code is the same setting whichever package is asked for.
    if (name != Device::Get().bundleIdentifier &&
        std::ranges::count(Split(Settings::Get("installed_apps"), ","), name) == 0) {
        // Callers learn that a package is missing by catching this, so the text starts with the
        // Java name of the nested class.
        throw JavaException("android.content.pm.PackageManager$NameNotFoundException: " + name);
    }
    return JavaStub(kPackages, "android.content.pm.PackageInfo")
        .Constant("versionCode", Settings::GetWholeNumber("version_code"))
        .Object();
}

JavaObject InstallSourceInfo() {
    // Android has this method from API level 30. Below that the error is what an old device would
    // raise, and a caller can fall back on getInstallerPackageName.
    if (Settings::GetWholeNumber("device.api_level") < kFirstApiWithInstallSource)
        throw JavaException("java.lang.NoSuchMethodError");
    return JavaStub(kPackages, "android.content.pm.InstallSourceInfo")
        .Returns("getInitiatingPackageName", Settings::Get("installer"))
        .Object();
}

JavaObject PackageManager() {
    return JavaStub(kPackages, "android.content.pm.PackageManager")
        .Method("getPackageInfo", PackageInfo)
        .Method("getInstallSourceInfo", InstallSourceInfo)
        .Method("getInstallerPackageName", [] { return Settings::Get("installer"); })
        .Object();
}

JavaObject DisplayMetrics() {
    return JavaStub(kSystem, "android.util.DisplayMetrics")
        .Constant("xdpi", Number("device.dpi"))
        .Constant("ydpi", Number("device.dpi"))
        .Constant("densityDpi", RoundToInt(Number("device.dpi") * Number("display_zoom")))
        .Object();
}

JavaObject Resources() {
    const JavaObject configuration =
        JavaStub(kSystem, "android.content.res.Configuration")
            .Field("uiMode", [] { return Settings::GetBool("dark_mode") ? kNightYes : kNightNo; })
            .Field("fontScale", [] { return Number("font_scale"); })
            .Object();
    return JavaStub(kSystem, "android.content.res.Resources")
        .Returns("getConfiguration", configuration)
        .Method("getDisplayMetrics", DisplayMetrics)
        .Object();
}

JavaObject DisplayCutout() {
    const Insets insets = Screen::Get().unsafe;
    // Without insets the result is a null object, as Android answers for a display without a
    // cutout.
    if (insets.Total() == Vec2(0)) return {};
    return JavaStub(kSystem, "android.view.DisplayCutout")
        .Returns("getSafeInsetLeft", ToInt(insets.left))
        .Returns("getSafeInsetTop", ToInt(insets.top))
        .Returns("getSafeInsetRight", ToInt(insets.right))
        .Returns("getSafeInsetBottom", ToInt(insets.bottom))
        .Object();
}

JavaObject Window() {
    const JavaObject insets =
        JavaStub(kSystem, "android.view.WindowInsets").Method("getDisplayCutout", DisplayCutout).Object();
    const JavaObject view = JavaStub(kSystem, "android.view.View").Returns("getRootWindowInsets", insets).Object();
    return JavaStub(kSystem, "android.view.Window").Returns("getDecorView", view).Object();
}

JavaObject WindowManager() {
    // getMetrics has nothing to fill in, since a new DisplayMetrics gets its figures from the
    // constructor registered below.
    const JavaObject display = JavaStub(kSystem, "android.view.Display").Accepts({"getMetrics"}).Object();
    return JavaStub(kSystem, "android.view.WindowManager").Returns("getDefaultDisplay", display).Object();
}

JavaObject SystemService(const JavaArgs& args) {
    // Only the audio service exists; any other name gives null. The volume is fixed in the manager
    // returned, so a caller has to ask for the service again to see a change.
    if (args.at(0).As<std::string>() != "audio") return {};
    return JavaStub(kSystem, "android.media.AudioManager")
        .Returns("getStreamVolume", Settings::GetWholeNumber("volume"))
        .Returns("getStreamMaxVolume", kMaxVolume)
        .Object();
}

// Returns the unfinished stub, so that the activity can add its own methods to what it shares with
// the application context.
JavaStub Context(const char* className) {
    return JavaStub(kSystem, className)
        .Method("getPackageName", [] { return Device::Get().bundleIdentifier; })
        .Returns("getPackageManager", PackageManager())
        .Returns("getResources", Resources())
        .Returns("getContentResolver", JavaStub(kSystem, "android.content.ContentResolver").Object())
        .Method("getSystemService", SystemService)
        .Method("startActivity", [](const JavaArgs& args) { StartActivity(args.at(0).As<JavaObject>()); });
}

JavaObject Activity() {
    return Context("android.app.Activity")
        .Returns("getApplicationContext", Context("android.app.Application").Object())
        .Returns("getIntent", LaunchIntent())
        .Returns("getWindow", Window())
        .Returns("getWindowManager", WindowManager())
        .Method("runOnUiThread",
                [](const JavaArgs& args) {
                    // The closure holds the runnable itself, since it may run after the argument
                    // list is gone.
                    RunOnUiThread([runnable = args.at(0).As<JavaObject>()] { runnable.Call("run"); });
                })
        .Object();
}

int SystemSetting(const JavaArgs& args) {
    // The arguments are the resolver, the name and the default. Auto-rotate answers 1 or 0, and
    // any other name gives back the caller's default.
    if (args.at(1).As<std::string>() == "accelerometer_rotation") return Settings::GetBool("auto_rotate");
    return args.at(2).As<int>();
}

void RegisterClasses() {
    JavaStub(kSystem, JavaRuntime::kPlayerClass).Constant("currentActivity", Activity()).Register();
    JavaStub(kSystem, "android.os.Build$VERSION")
        .Field("SDK_INT", [] { return Settings::GetWholeNumber("device.api_level"); })
        .Register();
    JavaStub(kSystem, "android.provider.Settings$System").Method("getInt", SystemSetting).Register();
    // This class and Configuration are registered for their static constants; the instances come
    // from getSystemService and getConfiguration.
    JavaStub(kSystem, "android.media.AudioManager").Constant("STREAM_MUSIC", kMusicStream).Register();
    JavaStub(kSystem, "android.content.res.Configuration")
        .Constant("UI_MODE_NIGHT_MASK", kNightMask)
        .Constant("UI_MODE_NIGHT_YES", kNightYes)
        .Register();
    JavaStub(kSystem, "android.util.DisplayMetrics")
        .Constructor(DisplayMetrics)
        .Field("DENSITY_DEVICE_STABLE", [] { return Settings::GetWholeNumber("device.dpi"); })
        .Register();
}

}  // namespace

// The limits protect the Java side: the volume cannot pass the reported maximum, and a version
// code of up to 2e9 still fits a 32-bit int.
Module ActivityModule() {
    return {.services = {"system", "packages"},
            .settings = {{"dark_mode", "off", "the system's night mode", Settings::Switch()},
                         {"auto_rotate", "off", "the system's auto-rotate switch", Settings::Switch()},
                         {"font_scale", "1", "the system's font scale", Settings::Number(0.5, 2)},
                         {"display_zoom", "1", "the system's display size", Settings::Number(0.5, 2)},
                         {"volume", "10", "the media volume, from 0 to 15", Settings::Number(0, kMaxVolume)},
                         {"version_code", "1", "the package's build number", Settings::Number(1, 2e9)},
                         {"installer", "com.android.vending", "the package of the store that installed the game"},
                         {"installed_apps", "", "the other installed packages, separated by commas"}},
            .install = RegisterClasses};
}

}  // namespace Phone
