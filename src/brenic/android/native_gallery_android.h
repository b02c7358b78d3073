/*
 * Saves an image to the gallery through a Java helper and returns the address of the saved item as
 * text. It also lets the caller set the screen's width and height.
 */
#pragma once

#include "brenic/android/native_bridge_android.h"
#include "brenic/tools/native/native_gallery.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Tools::Internal {

class NativeGalleryAndroid : public BaseNativeGallery {
public:
    static constexpr const char* JavaClassName = "com.brenic.nativegallery.NativeGallery";

    // The integer parameter is ignored. No activity or a null address gives an empty result, while
    // a Java exception passes through to the caller.
    std::optional<std::string> SaveImageToGallery(const Bytes& imageBytes, int, const std::string& imageName) override {
        const JavaObject& activity = NativeBridgeAndroid::HostActivity();
        if (!activity) return std::nullopt;
        const auto uri = NativeBridgeAndroid::CallStaticMethod<JavaObject>(JavaClassName, "saveImageToGallery",
                                                                           activity, imageBytes, imageName);
        return uri ? std::optional(uri.Call<std::string>("toString")) : std::nullopt;
    }

    void SetScreenResolution(int width, int height) override {
        Screen::Get().width = width;
        Screen::Get().height = height;
    }
};

}  // namespace Kleb::Brenic::Tools::Internal
