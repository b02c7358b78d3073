/*
 * Builds alert dialogs on Android's UI thread and sends the button presses back through the main
 * thread dispatcher. The Show overloads describe their buttons in a Dialog and their actions in an
 * ActionPack ordered positive, neutral, negative, and ShowPlain hands both to Open. The text form
 * also goes through Open, with an edit box added, and WatchText then ties its OK button to the
 * content of the box.
 */
#include "brenic/android/native_popup_android.h"

#include <regex>

#include "brenic/android/native_bridge_android.h"
#include "brenic/tools/core_names.h"

namespace Kleb::Brenic::Tools::Internal {
namespace {

constexpr const char* kPositive = "setPositiveButton";
constexpr const char* kNeutral = "setNeutralButton";
constexpr const char* kNegative = "setNegativeButton";
// The system's own number for the positive button, by which WatchText finds OK.
constexpr int kPositiveButtonId = -1;
constexpr int kMailAddressInput = 32;
// No address is longer, and the pattern is costly on long text.
constexpr std::size_t kLongestAddress = 320;

struct Dialog {
    std::string title;
    std::string description;
    /// The builder's method and the label of each button.
    std::vector<std::pair<const char*, std::string>> buttons;
};

void RunOnUiThread(std::function<void()> work) {
    NativeBridgeAndroid::HostActivity().Call("runOnUiThread", JavaObject::Runnable(std::move(work)));
}

/// On the UI thread, where `onClosed` is called too.
JavaObject Open(const Dialog& content, std::function<void(MessageState)> onClosed, const JavaObject& textBox = {}) {
    // The description is parsed as HTML: tags act as markup, which ShowWithLink relies on, and
    // plain line breaks turn into spaces.
    const auto message =
        NativeBridgeAndroid::CallStaticMethod<JavaObject>("android.text.Html", "fromHtml", content.description, 0);
    const auto builder = JavaObject::New("android.app.AlertDialog$Builder", NativeBridgeAndroid::HostActivity());
    builder.Call("setTitle", content.title);
    builder.Call("setMessage", message);
    if (textBox) builder.Call("setView", textBox);

    // The bitwise complement turns -1, -2 and -3 into 0, 1 and 2, that is positive, negative and
    // neutral. MessageState has to keep this order, which is not the order of the actions in an
    // ActionPack.
    const auto onClick = JavaObject::Proxy("android.content.DialogInterface$OnClickListener",
                                           [onClosed](const std::string&, const JavaArgs& args) {
                                               // The system numbers its buttons -1, -2 and -3.
                                               onClosed(static_cast<MessageState>(~args.at(1).As<int>()));
                                           });
    for (const auto& [method, label] : content.buttons) builder.Call(method, label, onClick);

    const auto dialog = builder.Call<JavaObject>("create");
    // A tap outside does not close the dialog. The back key still closes a plain one, without
    // running a button's action; the text form blocks that too.
    dialog.Call("setCanceledOnTouchOutside", false);
    if (textBox) dialog.Call("setCancelable", false);
    dialog.Call("show");
    return dialog;
}

void ShowPlain(Dialog content, BaseNativePopup::ActionPack<> actions) {
    // Everything is captured by copy, because the UI thread may build the dialog after ShowPlain
    // has returned.
    RunOnUiThread([=] {
        Open(content, [actions](MessageState state) { MainThreadDispatcher::Enqueue([=] { actions.Invoke(state); }); });
    });
}

// Used both for the check and for the text given to the actions, so the two see the same trimmed
// value.
std::string TrimmedText(const JavaObject& editable) {
    return std::string(Trim(editable.Call<std::string>("toString")));
}

bool LooksLikeMailAddress(const std::string& text) {
    static const std::regex kPattern(R"(([A-Z]|[a-z]|[0-9]).*@([A-Z]|[a-z]).*\..*)");
    return text.size() <= kLongestAddress && std::regex_search(text, kPattern);
}

void WatchText(const JavaObject& dialog, const JavaObject& textBox, const std::string& formText) {
    // A dialog has its buttons only once it is shown, so this must run after Open.
    const auto okButton = dialog.Call<JavaObject>("getButton", kPositiveButtonId);
    const auto validate = [okButton](const std::string& method, const JavaArgs& args) {
        // The proxy receives all three methods of TextWatcher, and only this one passes the
        // editable text as its first argument.
        if (method != "afterTextChanged") return;
        const std::string text = TrimmedText(args.at(0).As<JavaObject>());
        const bool isValid = LooksLikeMailAddress(text);
        Log::Info(Tag::NATIVE, "Text changed: " + text);
        Log::Info(Tag::NATIVE, Format("Is valid: {}", isValid));
        okButton.Call("setEnabled", isValid);
    };
    // The order matters: with the listener in place and OK disabled, setText triggers the check,
    // so a valid prefilled address enables OK at once.
    textBox.Call("addTextChangedListener", JavaObject::Proxy("android.text.TextWatcher", validate));
    okButton.Call("setEnabled", false);
    textBox.Call("setText", formText);
}

}  // namespace

void NativePopupAndroid::Show(Text title, Text description, Button button) {
    // The neutral and negative actions stay empty, as there are no such buttons.
    ShowPlain({title, description, {{kPositive, button.label}}}, {button.action});
}

void NativePopupAndroid::Show(Text title, Text description, Button first, Button second) {
    // The second button is the negative one, so its action goes into the third place and the
    // neutral place stays empty.
    ShowPlain({title, description, {{kPositive, first.label}, {kNegative, second.label}}},
              {first.action, {}, second.action});
}

void NativePopupAndroid::Show(Text title, Text description, Button first, Button second, Button third) {
    ShowPlain({title, description, {{kPositive, first.label}, {kNeutral, second.label}, {kNegative, third.label}}},
              {first.action, second.action, third.action});
}

void NativePopupAndroid::ShowWithLink(Text title, Text description, Text linkLabel, Text linkURL, Button button) {
    // Each occurrence of the label in the description becomes a link; if the label does not occur
    // there, the popup shows no link.
    Show(title, ReplaceAll(description, linkLabel, Format("<a href=\"{}\">{}</a>", linkURL, linkLabel)), button);
}

void NativePopupAndroid::ShowSingleTextBoxForm(Text title, Text description, Text formText,
                                               const NativeFormButton& okButton, const NativeFormButton& cancelButton) {
    const Dialog content{title, description, {{kPositive, okButton.label}, {kNegative, cancelButton.label}}};
    const ActionPack<Text> actions{okButton.action, {}, cancelButton.action};
    // The copy capture copies what reference parameters refer to as well, so the form text
    // outlives this call.
    RunOnUiThread([=] {
        const auto textBox = JavaObject::New("android.widget.EditText", NativeBridgeAndroid::HostActivity());
        textBox.Call("setInputType", kMailAddressInput);
        const auto onClosed = [=](MessageState state) {
            // The text is read in the capture, still on the UI thread at the moment of the press;
            // only the action waits for the main thread. Cancel passes the text on too.
            MainThreadDispatcher::Enqueue(
                [=, text = TrimmedText(textBox.Call<JavaObject>("getText"))] { actions.Invoke(state, text); });
        };
        const JavaObject dialog = Open(content, onClosed, textBox);
        // The dialog is already on the screen here, so a failure to watch the text is logged and
        // the form stays open.
        try {
            WatchText(dialog, textBox, formText);
        } catch (const Platform::JavaException& error) {
            Log::Error(Tag::NATIVE, error.what());
        }
    });
}

// Android's dialogs have no picture form, so a popup with an image shows nothing and none of its buttons' actions run.
void NativePopupAndroid::RefuseImage() { Log::Error(Tag::NATIVE, "ShowWithImage is not implemented in this platform"); }

}  // namespace Kleb::Brenic::Tools::Internal
