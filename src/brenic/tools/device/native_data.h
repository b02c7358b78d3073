#pragma once

#include "brenic/core/reflection_helper.h"
#include "brenic/tools/device/base_native_data.h"

namespace Kleb::Brenic::Tools {

/// Facts about the device and the installation. Most are asked of the system anew at each read.
class NativeData {
public:
    /// The build number of the installed package.
    static std::string VersionCode() { return Instance().VersionCode(); }
    static std::string StoreURL() { return Instance().StoreURL(); }
    static Core::Store InstallSource() { return Instance().GetPackageSource(); }
    static std::string InstallerPackageName() { return Instance().InstallerPackageName(); }
    /// Answers on the main thread; false after any failure.
    static void GetIsUpdateAvailableAsync(Delegate<bool> callback) { Instance().GetIsUpdateAvailableAsync(callback); }

    static bool IsTablet() { return Instance().IsTablet(); }
    static bool IsDarkModeOn() { return Instance().GetIsDarkModeOn(); }
    /// Both give -1, 0 or 1 for smaller than, equal to or larger than the default.
    static int FontSize() { return Instance().GetFontSize(); }
    static int DisplaySize() { return Instance().GetDisplaySize(); }
    /// In pixels from the bottom left.
    static Rect SafeArea() { return Instance().GetSafeArea(); }
    static PixelSize ScreenSize() { return Instance().GetScreenSize(); }
    /// The media volume in percent.
    static int SoundLevel() { return Instance().GetSoundLevel(); }

    // Sizes are bytes. What cannot be measured is 0.
    static float PlayerPrefsFileSize() { return Instance().GetPlayerPrefsFileSize(); }
    static float AllPlayerPrefsFileSize() { return Instance().GetAllPlayerPrefsFileSize(); }
    static int PlayerPrefsCount() { return Instance().GetPlayerPrefsCount(); }
    static float AppSize() { return Instance().GetAppSize(); }
    static float DataSize() { return Instance().GetDataSize(); }
    static float CacheSize() { return Instance().GetCacheSize(); }
    static float SubstitutePlayerPrefsFileSize() { return Instance().GetSubstitutePlayerPrefsFileSize(); }
    static int SubstitutePlayerPrefsCount() { return Instance().GetSubstitutePlayerPrefsCount(); }

private:
    static Internal::BaseNativeData& Instance() {
        return Core::Internal::ReflectionHelper::Service<Internal::BaseNativeData>();
    }
};

}  // namespace Kleb::Brenic::Tools
