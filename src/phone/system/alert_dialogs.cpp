/*
 * Shows Android alert dialogs as system sheets. The builder's calls gather a Dialog on the UI
 * thread, and show sends a copy to the main thread, which alone touches the sheet. Clicks and
 * typed text travel back to the UI thread before any Java listener hears of them. A shared slot,
 * filled once the sheet is up, lets buttons and the text box reach it later.
 */
#include <regex>

#include "engine/core/workers.h"
#include "phone/kit/java_stub.h"
#include "phone/kit/system_sheet.h"
#include "phone/kit/ui_thread.h"
#include "phone/modules.h"

namespace Phone {
namespace {

constexpr Service kDialogs("dialogs");

// Pairs Android's number for a button with the name used both for the builder's setter and for the
// sheet's button.
struct ButtonKind {
    int which;
    std::string name;
};
const ButtonKind kButtonKinds[] = {{-1, "Positive"}, {-3, "Neutral"}, {-2, "Negative"}};

/// The shown sheet, which only the main thread touches.
using SheetSlot = std::shared_ptr<Ref<SystemSheet>>;

// The slot is looked at on the main thread when the change runs; while it is empty, the change is
// dropped.
void WithSheet(const SheetSlot& slot, std::function<void(SystemSheet&)> change) {
    PostToMainThread([=] {
        if (*slot) change(**slot);
    });
}

// Gives the text twice: toString serves the game's calls, and the text constant is what setMessage
// reads.
JavaObject Text(const char* className, const std::string& text) {
    return JavaStub(kDialogs, className).Constant("text", text).Returns("toString", text).Object();
}

JavaObject FromHtml(const JavaArgs& args) {
    // Matches only anchors whose sole attribute is a double-quoted href. The lazy group ends at
    // the nearest closing tag, so two links in one line stay separate. Everything else in the text
    // passes unchanged.
    static const std::regex kAnchor(R"re(<a href="([^"]*)">(.*?)</a>)re");
    return Text("android.text.Spanned", std::regex_replace(args.at(0).As<std::string>(), kAnchor,
                                                           R"(<link="$1"><color=#3D6BF2><u>$2</u></color></link>)"));
}

/// Belongs to the UI thread.
class EditText : public JavaPeer {
public:
    std::string ClassName() const override { return "android.widget.EditText"; }

    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        kDialogs.Enter(method);
        if (method == "getText") return Text("android.text.Editable", _text);
        if (method == "addTextChangedListener") _watcher = args.at(0).As<JavaObject>();
        if (method == "setText") {
            Edit(args.at(0).As<std::string>());
            // Takes a copy of the text, because the change runs on the main thread while _text
            // belongs to the UI thread.
            WithSheet(sheet, [text = _text](SystemSheet& shown) { shown.SetText(text); });
        }
        return {};
    }

    void Edit(const std::string& text) {
        // Stored before the watcher is called, so getText gives the new text from inside the
        // callback.
        _text = text;
        if (_watcher) _watcher.Call("afterTextChanged", Text("android.text.Editable", text));
    }

    // Starts as an empty slot of its own, so setText works before the box is in a dialog; SetView
    // swaps in the dialog's slot.
    SheetSlot sheet = std::make_shared<Ref<SystemSheet>>();

private:
    std::string _text;
    JavaObject _watcher;
};

/// What a builder has gathered, on the UI thread.
struct Dialog {
    // An onBack that holds a function, even an idle one, makes the dialog cancelable;
    // setCancelable(false) puts an empty Action here.
    Sheet sheet{.name = "AlertDialog", .onBack = [] {}};
    SheetSlot shown = std::make_shared<Ref<SystemSheet>>();
};

JavaObject ButtonOf(const SheetSlot& shown, int which) {
    const auto* kind = std::ranges::find(kButtonKinds, which, &ButtonKind::which);
    // A number that is none of the three kinds gives a null button.
    if (kind == std::end(kButtonKinds)) return {};
    const auto setEnabled = [=](const JavaArgs& args) {
        WithSheet(shown, [=, enabled = args.at(0).As<bool>()](SystemSheet& sheet) {
            sheet.SetButtonEnabled(kind->name, enabled);
        });
    };
    return JavaStub(kDialogs, "android.widget.Button").Method("setEnabled", setEnabled).Object();
}

JavaObject Create(const std::shared_ptr<Dialog>& dialog) {
    const auto show = [dialog] {
        if (!kDialogs.Hangs("show"))
            PostToMainThread([copy = *dialog] { *copy.shown = SystemSheet::Show(copy.sheet); });
    };
    return JavaStub(kDialogs, "android.app.AlertDialog")
        .Accepts({"setCanceledOnTouchOutside"})
        .Method(
            "setCancelable",
            [dialog](const JavaArgs& args) { dialog->sheet.onBack = args.at(0).As<bool>() ? Action([] {}) : Action(); })
        .Method("getButton", [dialog](const JavaArgs& args) { return ButtonOf(dialog->shown, args.at(0).As<int>()); })
        .Method("show", show)
        .Object();
}

void SetView(Dialog& dialog, const JavaObject& view) {
    // Throws std::bad_cast for a view that is not an EditText. The handler below captures the view
    // as well, to keep the box behind the reference alive.
    auto& textBox = dynamic_cast<EditText&>(view.Peer());
    textBox.sheet = dialog.shown;
    dialog.sheet.onTextChanged = [view, &textBox](const std::string& text) {
        // Typed text goes to Edit and not through setText, which would send it back to the sheet
        // it came from.
        RunOnUiThread([view, &textBox, text] { textBox.Edit(text); });
    };
}

JavaObject NewBuilder() {
    const auto dialog = std::make_shared<Dialog>();
    JavaStub builder(kDialogs, "android.app.AlertDialog$Builder");
    for (const ButtonKind& kind : kButtonKinds) {
        // Buttons are added in the order the game calls the setters, not in that of the table.
        builder.Method("set" + kind.name + "Button", [dialog, kind](const JavaArgs& args) {
            const auto click = [listener = args.at(1).As<JavaObject>(), kind] {
                listener.Call("onClick", nullptr, kind.which);
            };
            dialog->sheet.buttons.push_back(
                {kind.name, args.at(0).As<std::string>(), [click] { RunOnUiThread(click); }});
        });
    }
    return builder
        .Method("setTitle", [dialog](const JavaArgs& args) { dialog->sheet.title = args.at(0).As<std::string>(); })
        .Method("setMessage",
                [dialog](const JavaArgs& args) {
                    dialog->sheet.message = args.at(0).As<JavaObject>().Get<std::string>("text");
                })
        .Method("setView", [dialog](const JavaArgs& args) { SetView(*dialog, args.at(0).As<JavaObject>()); })
        .Method("create", [dialog] { return Create(dialog); })
        .Object();
}

void RegisterClasses() {
    JavaStub(kDialogs, "android.text.Html").Method("fromHtml", FromHtml).Register();
    JavaStub(kDialogs, "android.app.AlertDialog$Builder").Constructor(NewBuilder).Register();
    JavaStub(kDialogs, "android.widget.EditText")
        .Constructor([] { return JavaObject(std::make_shared<EditText>()); })
        .Register();
}

}  // namespace

Module AlertDialogsModule() { return {.services = {"dialogs"}, .install = RegisterClasses}; }

}  // namespace Phone
