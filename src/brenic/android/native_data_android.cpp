/*
 * Answers questions about the device, the screen and the installed package, for the most part by
 * short chains of Java calls that start at the host activity. Nothing is cached here. Failures
 * differ by method: file measurements log and give 0, the safe area and the installer name fall
 * back to a default, and methods without a catch, such as GetVersionCode, let the Java exception
 * reach the caller. The update check is asynchronous and answers through the main thread
 * dispatcher.
 */
#include "brenic/android/native_data_android.h"

#include "brenic/android/native_bridge_android.h"
#include "brenic/tools/core_names.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Tools::Internal {
namespace {

using Core::Store;
using Platform::JavaException;

constexpr float kTabletInches = 7;
constexpr float kSmallTabletInches = 6;
constexpr float kPhoneAspect = 2;
// The system has getDisplayCutout only from this API level on.
constexpr int kFirstApiWithCutouts = 28;
// Must equal UPDATE_AVAILABLE of Play's UpdateAvailability. Any other state, such as an update
// already in progress, counts as no update.
constexpr int kUpdateAvailable = 2;

/// The object that a chain of getters leads to from the host activity.
JavaObject FromActivity(std::initializer_list<const char*> getters) {
    JavaObject object = NativeBridgeAndroid::HostActivity();
    // Each getter is called without arguments on the result of the one before, so the order of the
    // names is the path.
    for (const char* getter : getters) object = object.Call<JavaObject>(getter);
    return object;
}

const std::string& PackageName() { return Device::Get().bundleIdentifier; }
JavaObject Configuration() { return FromActivity({"getResources", "getConfiguration"}); }
// Gives 1 above normal, 0 at normal and -1 below: 420 against 440 gives -1.
int CompareTo(auto value, auto normal) { return (value > normal) - (value < normal); }

template <class T>
T Measure(const char* method, const char* what) {
    try {
        // JNI finds a method by its return type too, so T has to match the Java declaration:
        // 64-bit for sizes, int for the key count.
        return NativeBridgeAndroid::CallStaticMethod<T>("com.brenic.nativefilemanager.NativeFileManager", method,
                                                        NativeBridgeAndroid::Context());
    } catch (const JavaException& error) {
        Log::Error(Tag::DATA, Format("Failed to get {}: {}", what, error.what()));
        return 0;
    }
}

float MeasureBytes(const char* method, const char* what) {
    // A float holds whole numbers exactly only up to 16,777,216, so larger byte counts are
    // rounded.
    return static_cast<float>(Measure<std::int64_t>(method, what));
}

void LogUpdateError(const JavaException& error) {
    Log::Error(Tag::DATA, Format("Error checking for updates: {}", error.what()));
}

bool OffersUpdate(const JavaObject& task) {
    try {
        // getResult throws on a task that failed, so success is tested first.
        if (task.Call<bool>("isSuccessful")) {
            Log::Info(Tag::DATA, "Update check successful");
            return task.Call<JavaObject>("getResult").Call<int>("updateAvailability") == kUpdateAvailable;
        }
        Log::Error(Tag::DATA, "Update check failed");
    } catch (const JavaException& error) {
        LogUpdateError(error);
    }
    return false;
}

}  // namespace

std::string NativeDataAndroid::GetVersionCode() {
    // The 0 asks for no optional sections; the version code is filled in without them.
    const auto info = FromActivity({"getPackageManager"}).Call<JavaObject>("getPackageInfo", PackageName(), 0);
    return ToText(info.Get<int>("versionCode"));
}

std::string NativeDataAndroid::GetStoreURL() { return PlayStorePage(PackageName()); }

bool NativeDataAndroid::GetIsTablet() {
    const auto metrics = JavaObject::New("android.util.DisplayMetrics");
    FromActivity({"getWindowManager", "getDefaultDisplay"}).Call("getMetrics", metrics);
    const Vec2 size = Screen::Get().Size();
    // Pixels divided by dots per inch on each axis give inches. A screen of 1600 x 2560 at 320 dpi
    // is 5 x 8 inches, a diagonal of about 9.4, and with an aspect of 1.6 it counts as a tablet.
    const float diagonal = Length(size / Vec2(metrics.Get<float>("xdpi"), metrics.Get<float>("ydpi")));
    if (diagonal >= kTabletInches && std::max(size.x, size.y) / std::min(size.x, size.y) < kPhoneAspect) return true;
    // Smaller or longer screens can still pass by model name, from 6 inches up. The leading space
    // in each word demands a word start, so "x tab 8" matches and "notepad" does not.
    const std::string model = ToLower(Device::Get().model);
    return diagonal >= kSmallTabletInches &&
           (Contains(model, " pad") || Contains(model, " tab") || Contains(model, " matepad"));
}

bool NativeDataAndroid::GetIsDarkModeOn() {
    const JavaClass modes("android.content.res.Configuration");
    // uiMode packs several settings into one number, and the mask leaves only the night bits. An
    // undefined night mode counts as light.
    return (Configuration().Get<int>("uiMode") & modes.GetStatic<int>("UI_MODE_NIGHT_MASK")) ==
           modes.GetStatic<int>("UI_MODE_NIGHT_YES");
}

// A font scale of 1.15 gives 1, and 0.85 gives -1.
int NativeDataAndroid::GetFontSize() { return CompareTo(Configuration().Get<float>("fontScale"), 1.0f); }

int NativeDataAndroid::GetDisplaySize() {
    // The stable density is the one the device shipped with, so the result tells whether the user
    // has made the display larger or smaller.
    return CompareTo(FromActivity({"getResources", "getDisplayMetrics"}).Get<int>("densityDpi"),
                     JavaClass("android.util.DisplayMetrics").GetStatic<int>("DENSITY_DEVICE_STABLE"));
}

Store NativeDataAndroid::GetPackageSource() {
    // An installer outside the list, or the empty name left by a failed lookup, ends as Unknown.
    const std::string installer = GetInstallerPackageName();
    if (installer == "com.android.vending") return Store::PlayStore;
    if (installer == "com.amazon.venezia") return Store::Amazon;
    if (installer == "com.huawei.appmarket") return Store::Huawei;
    if (installer == "com.sec.android.app.samsungapps") return Store::Samsung;
    if (installer == "com.xiaomi.market") return Store::Xiaomi;
    return Store::Unknown;
}

std::string NativeDataAndroid::GetInstallerPackageName() {
    std::string name;
    try {
        const JavaObject packages = FromActivity({"getPackageManager"});
        try {
            // getInstallSourceInfo exists from API level 30. On older systems the call throws and
            // the inner catch asks the older way; if that throws as well, the outer catch logs it
            // and the name stays empty.
            name = packages.Call<JavaObject>("getInstallSourceInfo", PackageName())
                       .Call<std::string>("getInitiatingPackageName");
            Console::Log("Initiating package name: " + name);
        } catch (const JavaException&) {
            // Older systems have only this call.
            name = packages.Call<std::string>("getInstallerPackageName", PackageName());
            Console::Log("Installer package name: " + name);
        }
    } catch (const JavaException& error) {
        Console::Log(Format("Failed to get store info: {}", error.what()));
    }
    return name;
}

void NativeDataAndroid::GetIsUpdateAvailableAsync(Delegate<bool> callback) {
    // The task is taken out of args while the listener runs, because args is only a reference to
    // the caller's data. Reading the task's result waits for the main thread.
    const auto onComplete = [callback](const std::string&, const JavaArgs& args) {
        MainThreadDispatcher::Enqueue(
            [callback, task = args.at(0).As<JavaObject>()] { SafeInvoke(callback, OffersUpdate(task)); });
    };
    try {
        NativeBridgeAndroid::CallStaticMethod<JavaObject>(
            "com.google.android.play.core.appupdate.AppUpdateManagerFactory", "create",
            NativeBridgeAndroid::HostActivity())
            .Call<JavaObject>("getAppUpdateInfo")
            .Call("addOnCompleteListener",
                  JavaObject::Proxy("com.google.android.gms.tasks.OnCompleteListener", onComplete));
    } catch (const JavaException& error) {
        LogUpdateError(error);
        // A failure to start the check is answered through the same queue as a normal result.
        MainThreadDispatcher::Enqueue([callback] { SafeInvoke(callback, false); });
    }
}

Rect NativeDataAndroid::GetSafeArea() {
    const Rect whole = Screen::Get().Area();
    try {
        if (JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT") < kFirstApiWithCutouts) return whole;
        const JavaObject cutout =
            FromActivity({"getWindow", "getDecorView", "getRootWindowInsets", "getDisplayCutout"});
        if (!cutout) {
            Console::Log("Display cutout is null");
            return whole;
        }
        const auto inset = [&](const std::string& side) {
            // Completes the getter's name, so "Left" calls getSafeInsetLeft. The insets are in
            // pixels, like the screen area they shrink.
            return static_cast<float>(cutout.Call<int>("getSafeInset" + side));
        };
        return Insets{inset("Left"), inset("Top"), inset("Right"), inset("Bottom")}.Shrink(whole);
    } catch (const JavaException&) {
        // A Java failure is treated like a screen without a cutout, and is not logged.
        return whole;
    }
}

PixelSize NativeDataAndroid::GetScreenSize() { return {Screen::Get().width, Screen::Get().height}; }

float NativeDataAndroid::GetPlayerPrefsFileSize() {
    return MeasureBytes("getPlayerPrefsFileSize", "PlayerPrefs file size");
}
float NativeDataAndroid::GetAllPlayerPrefsFileSize() {
    return MeasureBytes("getAllPlayerPrefsFileSize", "all PlayerPrefs file size");
}
int NativeDataAndroid::GetPlayerPrefsCount() { return Measure<int>("getPlayerPrefsKeyCount", "PlayerPrefs count"); }
float NativeDataAndroid::GetAppSize() { return MeasureBytes("getAppSize", "app size"); }
float NativeDataAndroid::GetDataSize() { return MeasureBytes("getDataSize", "data size"); }
float NativeDataAndroid::GetCacheSize() { return MeasureBytes("getCacheSize", "cache size"); }

int NativeDataAndroid::GetSoundLevel() {
    const auto audio = NativeBridgeAndroid::HostActivity().Call<JavaObject>("getSystemService", "audio");
    const int stream = JavaClass("android.media.AudioManager").GetStatic<int>("STREAM_MUSIC");
    const int volume = audio.Call<int>("getStreamVolume", stream);
    const int maximum = audio.Call<int>("getStreamMaxVolume", stream);
    // Multiplying first keeps the integer division useful: 7 of 15 gives 700 / 15 = 46, while 7 /
    // 15 would give 0. A maximum of 0 would divide by zero, so it reports 0.
    return maximum == 0 ? 0 : volume * 100 / maximum;
}

}  // namespace Kleb::Brenic::Tools::Internal
