/*
 * Turns a mail draft into a mailto address and has the device open it.
 */
#include "brenic/tools/native/base_mail_sender.h"

#include "engine/core/format.h"
#include "engine/net/http.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Tools::Internal {

void BaseMailSender::SendMail(const std::string& email, const std::string& subject, const std::string& body) {
    // Each part is escaped by itself, so an "&" in the subject cannot start a new field.
    Device::Get().openUrl(
        Format("mailto:{}?subject={}&body={}", Http::Escape(email), Http::Escape(subject), Http::Escape(body)));
}

}  // namespace Kleb::Brenic::Tools::Internal
