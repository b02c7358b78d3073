#pragma once

#include "brenic/tools/native/base_native_popup.h"

namespace Engine {
struct Bitmap;
}

namespace Kleb::Brenic::Tools {

/// The operating system's own dialogs. Every call returns at once; the pressed button's action runs later, on the main
/// thread. The back key closes any dialog but the form, without an action.
class NativePopup {
public:
    using Text = const std::string&;
    using Button = const NativeButton&;

    static void Prompt(Text title, Text description, Button button);
    static void Prompt(Text title, Text description, Button first, Button second);
    static void Prompt(Text title, Text description, Button first, Button second, Button third);
    /// Every occurrence of `linkLabel` in the description becomes a link.
    static void Prompt(Text title, Text description, Text linkLabel, Text linkURL, Button button);

    static void PromptWithImage(Text title, Text description, const Bitmap& image, Button first);
    static void PromptWithImage(Text title, Text description, const Bitmap& image, Button first, Button second);
    static void PromptWithImage(Text title, Text description, const Bitmap& image, Button first, Button second,
                                Button third);

    /// Asks for a mail address; OK can be pressed only while the text looks like one.
    static void PromptForm(Text title, Text description, Text formText, const NativeFormButton& okButton,
                           const NativeFormButton& cancelButton);
};

}  // namespace Kleb::Brenic::Tools
