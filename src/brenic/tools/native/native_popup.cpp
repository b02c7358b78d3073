/*
 * Passes each kind of prompt to the BaseNativePopup that ReflectionHelper supplies. Plain, link
 * and form prompts go straight through. Prompts with an image take a detour, because the
 * platform's side accepts a file path and not a Bitmap: the picture is written as a temporary PNG,
 * shown and deleted again.
 */
#include "brenic/tools/native/native_popup.h"

#include "brenic/tools/core_names.h"
#include "engine/render/bitmap.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"

namespace Kleb::Brenic::Tools {
namespace {

Internal::BaseNativePopup& Instance() { return ReflectionHelper::Service<Internal::BaseNativePopup>(); }

// The name is fixed, so each image prompt writes to the same path. That works only because the
// file is needed no longer than the call that shows it.
std::string SaveImageToTempFile(const Bitmap& image) {
    const std::string path = Files::Combine(Paths::Get().persistentData, "temp_popup_image.png");
    Files::WriteBytes(path, image.EncodePng());
    return path;
}

// Serves one, two or three buttons; the size of the pack selects the matching overload of the
// service.
void ShowWithImage(const std::string& title, const std::string& description, const Bitmap& image,
                   const auto&... buttons) {
    const std::string path = SaveImageToTempFile(image);
    Instance().ShowWithImage(title, description, path, buttons...);
    // Deletes the file when the call returns, not when the dialog closes, so the service must have
    // loaded it by then.
    Files::Delete(path);
}

}  // namespace

// Only logs. The buttons are dropped, so code that waits for an action is never continued by the
// placeholder.
void Internal::NativePopupPlaceholder::Refuse() {
    Log::Info(Tag::NATIVE, "Native popup is not supported on this platform");
}

void NativePopup::Prompt(Text title, Text description, Button button) { Instance().Show(title, description, button); }

void NativePopup::Prompt(Text title, Text description, Button first, Button second) {
    Instance().Show(title, description, first, second);
}

void NativePopup::Prompt(Text title, Text description, Button first, Button second, Button third) {
    Instance().Show(title, description, first, second, third);
}

void NativePopup::Prompt(Text title, Text description, Text linkLabel, Text linkURL, Button button) {
    Instance().ShowWithLink(title, description, linkLabel, linkURL, button);
}

void NativePopup::PromptWithImage(Text title, Text description, const Bitmap& image, Button first) {
    ShowWithImage(title, description, image, first);
}

void NativePopup::PromptWithImage(Text title, Text description, const Bitmap& image, Button first, Button second) {
    ShowWithImage(title, description, image, first, second);
}

void NativePopup::PromptWithImage(Text title, Text description, const Bitmap& image, Button first, Button second,
                                  Button third) {
    ShowWithImage(title, description, image, first, second, third);
}

void NativePopup::PromptForm(Text title, Text description, Text formText, const NativeFormButton& okButton,
                             const NativeFormButton& cancelButton) {
    Instance().ShowSingleTextBoxForm(title, description, formText, okButton, cancelButton);
}

}  // namespace Kleb::Brenic::Tools
