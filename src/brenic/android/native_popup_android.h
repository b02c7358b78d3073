/*
 * Offers popups with one to three buttons, a popup with a link and a form with one text box, while
 * the overloads with an image end in RefuseImage. The class adds no fields, so one popup leaves
 * nothing behind for the next.
 */
#pragma once

#include "brenic/tools/native/base_native_popup.h"

namespace Kleb::Brenic::Tools::Internal {

/// Builds alert dialogs on the system's UI thread. Dialogs with an image are not offered.
class NativePopupAndroid : public BaseNativePopup {
public:
    void Show(Text title, Text description, Button button) override;
    // The first button is the positive one and the second the negative one; with three, the middle
    // one is neutral.
    void Show(Text title, Text description, Button first, Button second) override;
    void Show(Text title, Text description, Button first, Button second, Button third) override;
    // OK stays disabled until the text resembles a mail address, so the form does not suit other
    // input.
    void ShowSingleTextBoxForm(Text title, Text description, Text formText, const NativeFormButton& okButton,
                               const NativeFormButton& cancelButton) override;
    void ShowWithLink(Text title, Text description, Text linkLabel, Text linkURL, Button button) override;
    void ShowWithImage(Text, Text, Text, Button) override { RefuseImage(); }
    void ShowWithImage(Text, Text, Text, Button, Button) override { RefuseImage(); }
    void ShowWithImage(Text, Text, Text, Button, Button, Button) override { RefuseImage(); }

private:
    static void RefuseImage();
};

}  // namespace Kleb::Brenic::Tools::Internal
