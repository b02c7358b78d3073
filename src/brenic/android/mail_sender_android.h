#pragma once

#include "brenic/tools/native/base_mail_sender.h"

namespace Kleb::Brenic::Tools::Internal {

/// Android opens a "mailto:" address like any other.
class MailSenderAndroid : public BaseMailSender {};

}  // namespace Kleb::Brenic::Tools::Internal
