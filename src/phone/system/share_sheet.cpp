/*
 * Answers share requests with a sheet that offers Messages, Mail and Cancel, and reports the
 * outcome through the request's callback. Share records the request and leaves the answer to the
 * main thread, where it either reports Unknown or shows the sheet. The sheet's buttons lead to
 * Deliver or to the cancel action.
 */
#include "engine/core/format.h"
#include "engine/storage/files.h"
#include "phone/kit/service.h"
#include "phone/kit/system_sheet.h"
#include "phone/modules.h"
#include "platform/services/native_share.h"

namespace Phone {
namespace {

constexpr Service kShare("share");

/// The receiving application keeps its copies in the phone's folder "shared".
void Deliver(const ShareRequest& request, const std::string& target) {
    for (const std::string& file : request.files) {
        // A missing file is skipped without changing the result. Only the name is kept, so
        // "a/x.png" and "b/x.png" have the same destination.
        if (Files::Exists(file)) Files::Copy(file, StoragePath("shared/" + Files::NameOf(file)));
    }
    kShare.Record("shared", {{"target", target}});
    request.callback(ShareResult::Shared, target);
}

void ShowSheet(const ShareRequest& request) {
    std::string message = request.text;
    for (const std::string& file : request.files) message += Format("\n<b>{}</b>", Files::NameOf(file));
    // The Cancel button and the back action share this, so backing out also gives the caller an
    // answer. The request is captured by value because the sheet outlasts this call.
    const Action cancel = [request] { request.callback(ShareResult::NotShared, std::nullopt); };
    SystemSheet::Show(
        {.name = "ShareSheet",
         .title = request.title,
         .message = message,
         .buttons = {{"ShareToMessages", "Messages", [request] { Deliver(request, "com.example.messages"); }},
                     {"ShareToMail", "Mail", [request] { Deliver(request, "com.example.mail"); }},
                     {"ShareCancel", "Cancel", cancel}},
         .style = Sheet::Style::Bottom,
         .onBack = cancel,
         .pausesApplication = true});
}

class ShareSheet : public NativeShare {
    void Share(ShareRequest request) override {
        kShare.Enter(
            "share",
            {{"files", request.files}, {"subject", request.subject}, {"text", request.text}, {"title", request.title}});
        // Whether the share fails is decided when the answer runs, not when Share is called.
        kShare.AnswerOnMainThread("share", [request] {
            kShare.Fails("share") ? request.callback(ShareResult::Unknown, std::nullopt) : ShowSheet(request);
        });
    }
};

}  // namespace

Module ShareSheetModule() {
    return {.services = {"share"}, .install = [] { NativeShare::Provide(std::make_unique<ShareSheet>()); }};
}

}  // namespace Phone
