/*
 * Declares what a platform must provide to show native dialogs, along with the buttons and results
 * that those dialogs use. NativePopup calls BaseNativePopup with texts and buttons, and an
 * implementation can keep the actions in an ActionPack until a MessageState tells which one to
 * run. The placeholder refuses each dialog and runs no action.
 */
#pragma once

#include <string>

#include "brenic/core/listener_control_extensions.h"

namespace Kleb::Brenic::Tools {

struct NativeButton {
    std::string label;
    Action action;
};

struct NativeFormButton {
    std::string label;
    /// Gets the form's text, trimmed.
    Delegate<const std::string&> action;
};

// The numbers do not follow the order of the buttons: Remind is 2 but belongs to the second
// action, and Declined is 1 but belongs to the third.
enum class MessageState { Accepted = 0, Declined = 1, Remind = 2 };

namespace Internal {

/// The platform's side of NativePopup.
class BaseNativePopup {
public:
    using Text = const std::string&;
    using Button = const NativeButton&;

    /// The actions of one dialog.
    template <class... Args>
    struct ActionPack {
        Delegate<Args...> firstAction;
        Delegate<Args...> secondAction;
        Delegate<Args...> thirdAction;

        // At most one action runs, since the three tests exclude each other. State 2 (Remind) runs
        // secondAction, and a number outside the enum runs none.
        void Invoke(MessageState state, Args... args) const {
            if (state == MessageState::Accepted) SafeInvoke(firstAction, args...);
            if (state == MessageState::Remind) SafeInvoke(secondAction, args...);
            if (state == MessageState::Declined) SafeInvoke(thirdAction, args...);
        }
    };

    virtual ~BaseNativePopup() = default;
    // Texts and buttons come as references that may end with the call, so an implementation that
    // answers later has to copy the actions it needs.
    virtual void Show(Text title, Text description, Button button) = 0;
    virtual void Show(Text title, Text description, Button first, Button second) = 0;
    virtual void Show(Text title, Text description, Button first, Button second, Button third) = 0;
    virtual void ShowSingleTextBoxForm(Text title, Text description, Text formText, const NativeFormButton& okButton,
                                       const NativeFormButton& cancelButton) = 0;
    virtual void ShowWithLink(Text title, Text description, Text linkLabel, Text linkURL, Button button) = 0;
    // NativePopup deletes the file at imagePath as soon as this returns, so the image must be read
    // during the call.
    virtual void ShowWithImage(Text title, Text description, Text imagePath, Button first) = 0;
    virtual void ShowWithImage(Text title, Text description, Text imagePath, Button first, Button second) = 0;
    virtual void ShowWithImage(Text title, Text description, Text imagePath, Button first, Button second,
                               Button third) = 0;
};

class NativePopupPlaceholder : public BaseNativePopup {
public:
    void Show(Text, Text, Button) override { Refuse(); }
    void Show(Text, Text, Button, Button) override { Refuse(); }
    void Show(Text, Text, Button, Button, Button) override { Refuse(); }
    void ShowSingleTextBoxForm(Text, Text, Text, const NativeFormButton&, const NativeFormButton&) override {
        Refuse();
    }
    void ShowWithLink(Text, Text, Text, Text, Button) override { Refuse(); }
    void ShowWithImage(Text, Text, Text, Button) override { Refuse(); }
    void ShowWithImage(Text, Text, Text, Button, Button) override { Refuse(); }
    void ShowWithImage(Text, Text, Text, Button, Button, Button) override { Refuse(); }

private:
    static void Refuse();
};

}  // namespace Internal
}  // namespace Kleb::Brenic::Tools
