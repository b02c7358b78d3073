/*
 * Shares text or an image through Android's app chooser. Both overloads build a SEND intent,
 * attach the content as an extra and pass it to StartChooser. An image is first saved to the
 * gallery, because the intent carries its URI and not its bytes.
 */
#include "brenic/android/social_media_manager_android.h"

#include "brenic/android/native_bridge_android.h"
#include "brenic/tools/core_names.h"
#include "brenic/tools/native/native_gallery.h"

namespace Kleb::Brenic::Tools::Internal {
namespace {

constexpr const char* kIntentClass = "android.content.Intent";

JavaObject SendIntent(const char* type) {
    const auto intent = JavaObject::New(kIntentClass);
    intent.Call("setAction", "android.intent.action.SEND");
    intent.Call("setType", type);
    return intent;
}

void StartChooser(const JavaObject& intent, const char* title) {
    const auto chooser =
        NativeBridgeAndroid::CallStaticMethod<JavaObject>(kIntentClass, "createChooser", intent, title);
    NativeBridgeAndroid::HostActivity().Call("startActivity", chooser);
}

}  // namespace

void SocialMediaManagerAndroid::Share(const std::string& text) {
    const JavaObject intent = SendIntent("text/plain");
    intent.Call("putExtra", "android.intent.extra.TEXT", text);
    StartChooser(intent, "Share to");
}

void SocialMediaManagerAndroid::Share(const Bytes& image, const std::string& imageName) {
    // The reference points into the map, so the assignment below also records the URI. An empty
    // entry means not saved yet, so a failed save is tried again next time. Once a name is saved,
    // later bytes under it are ignored.
    std::string& uri = _savedImages[imageName];
    if (uri.empty())
        uri = NativeGallery::SaveImageToGallery(image, static_cast<int>(image.size()), imageName).value_or("");
    if (uri.empty()) return Log::Error(Tag::MEDIA, "Failed to save image to gallery");

    const JavaClass constants(kIntentClass);
    const JavaObject intent = SendIntent("image/png");
    intent.Call("putExtra", constants.GetStatic<std::string>("EXTRA_STREAM"),
                NativeBridgeAndroid::CallStaticMethod<JavaObject>("android.net.Uri", "parse", uri));
    // The receiving app does not own the URI and needs these grants to open it.
    intent.Call("addFlags", constants.GetStatic<int>("FLAG_GRANT_READ_URI_PERMISSION") |
                                constants.GetStatic<int>("FLAG_GRANT_WRITE_URI_PERMISSION"));
    StartChooser(intent, "Share Image");
}

}  // namespace Kleb::Brenic::Tools::Internal
