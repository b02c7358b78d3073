/*
 * Lets code written against Android's Intent and Uri classes run here, by registering stubs for
 * both. An intent's setters write into a JSON object that its field "json" returns as text, and
 * StartActivity parses that text to decide what to do. Choosers go to NativeShare; other intents
 * end in OpenUrl, which Device also uses for addresses.
 */
#include "phone/system/intents.h"

#include "engine/core/format.h"
#include "engine/core/workers.h"
#include "engine/runtime/device.h"
#include "phone/kit/toast.h"
#include "phone/modules.h"
#include "platform/services/native_share.h"

namespace Phone {
namespace {

constexpr Service kIntents("intents");
constexpr Service kUrls("urls");
constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kChooser = "android.intent.action.CHOOSER";

// Accepts a Java string or an object with a field "text", such as a Uri from MakeUri. A plain null
// reads as empty text, while a null JavaObject or a number throws JavaException.
std::string TextOf(const JavaValue& value) {
    const auto* object = std::get_if<JavaObject>(&value.Value());
    return object ? object->Get<std::string>("text") : value.As<std::string>();
}

/// What was put into the intent can be read from its field "json".
JavaObject MakeIntent(Json initial) {
    // The setters and the "json" field each capture this pointer, so they see the same state and
    // keep it alive after the function returns.
    const auto state = std::make_shared<Json>(std::move(initial));
    JavaStub intent(kIntents, kIntentClass);
    // The lowered name is the key: "setAction" writes "action" and "setData" writes "data".
    for (const std::string part : {"Action", "Type", "Package", "Data"}) {
        intent.Method("set" + part,
                      [state, key = ToLower(part)](const JavaArgs& args) { (*state)[key] = TextOf(args.at(0)); });
    }
    // The three accepted calls leave nothing in the state. Extras lie beside "action" and "data"
    // in the same flat object, under their full names. Dumping with `replace` substitutes invalid
    // UTF-8 instead of throwing.
    return intent.Accepts({"addCategory", "setFlags", "addFlags"})
        .Method("putExtra", [state](const JavaArgs& args) { (*state)[TextOf(args.at(0))] = TextOf(args.at(1)); })
        .Field("json", [state] { return state->dump(-1, ' ', false, Json::error_handler_t::replace); })
        .Object();
}

Json ContentOf(const JavaObject& intent) { return Json::parse(intent.Get<std::string>("json")); }

JavaObject NewIntent(const JavaArgs& args) {
    // Starting from an object matters for an intent made without arguments: a default Json is
    // null, and value() in StartActivity would throw on it.
    Json initial = Json::object();
    if (args.size() > 0) initial["action"] = TextOf(args[0]);
    if (args.size() > 1) initial["data"] = TextOf(args[1]);
    return MakeIntent(initial);
}

JavaObject CreateChooser(const JavaArgs& args) {
    // The chooser starts as a copy of the wrapped intent, so its extras stay at the top level
    // where StartActivity reads them. Its action is overwritten, and the wrapped intent itself is
    // unchanged.
    Json chooser = ContentOf(args.at(0).As<JavaObject>());
    chooser["action"] = kChooser;
    chooser["title"] = TextOf(args.at(1));
    return MakeIntent(chooser);
}

// There is no other application here to open an address with, so the player is only told.
void OpenUrl(const std::string& url) {
    kUrls.Enter("open", {{"url", url}});
    // The attempt is recorded before this point, so a failing one is still logged but shows no
    // toast.
    if (kUrls.Fails("open")) return;
    ShowToast(url.starts_with("mailto:") ? "This phone would now open its mail application."
                                         : "This phone would now open " + url);
}

void RegisterClasses() {
    Device::Get().openUrl = &OpenUrl;
    JavaStub(kIntents, "android.net.Uri")
        .Method("parse", [](const JavaArgs& args) { return MakeUri(TextOf(args.at(0))); })
        .Method("fromParts",
                [](const JavaArgs& args) { return MakeUri(TextOf(args.at(0)) + ":" + TextOf(args.at(1))); })
        .Register();
    JavaStub(kIntents, kIntentClass)
        .Constructor(NewIntent)
        .Method("createChooser", CreateChooser)
        .Constant("EXTRA_STREAM", "android.intent.extra.STREAM")
        .Constant("FLAG_GRANT_READ_URI_PERMISSION", 1)
        .Constant("FLAG_GRANT_WRITE_URI_PERMISSION", 2)
        .Constant("FLAG_ACTIVITY_NEW_TASK", 0x10000000)
        .Register();
}

}  // namespace

JavaObject MakeUri(const std::string& text) {
    return JavaStub(kIntents, "android.net.Uri").Constant("text", text).Returns("toString", text).Object();
}

void StartActivity(const JavaObject& intent) {
    const Json content = ContentOf(intent);
    kIntents.Enter("start", content);
    // An intent for one application fails when that application is missing.
    if (kIntents.Fails("start") && content.contains("package"))
        throw JavaException("android.content.ActivityNotFoundException");
    // Without "data" the address is empty text.
    if (content.value("action", "") != kChooser) return OpenUrl(content.value("data", ""));
    // The bridge may be used from any thread, so sharing is posted to the main one. The content is
    // captured by value because the task can run after this function has returned.
    PostToMainThread([content] {
        NativeShare::Get().Share(
            {.text = content.value("android.intent.extra.TEXT", ""), .title = content.value("title", "")});
    });
}

Module IntentsModule() { return {.services = {"intents", "urls"}, .install = RegisterClasses}; }

}  // namespace Phone
