#pragma once

#include <string>

#include "brenic/brenic.h"

namespace Kleb::Brenic::Tools::Internal {

/// Opens the player's mail application on a draft.
class BaseMailSender {
public:
    virtual ~BaseMailSender() = default;
    virtual void SendMail(const std::string& email, const std::string& subject, const std::string& body);
};

class MailSenderPlaceholder : public BaseMailSender {};

}  // namespace Kleb::Brenic::Tools::Internal
