#pragma once

#include <string>
#include <vector>

#include "brenic/brenic.h"

namespace Kleb::Brenic::Tools {

/// An extra line for the support mail.
struct MailInfo {
    std::string Label;
    std::string Value;

    std::string ToText() const { return Label + ": " + Value; }
};

/// Opens the player's mail application on a support mail: their own text on top, and facts about the device below.
class MailSender {
public:
    static void ContactUs(const std::string& topic, const std::string& additionalBody = "",
                          const std::vector<MailInfo>& extraInfo = {});

    static void LogSupportMailId();
    static std::string GetContactUsEmailBasedOnGameAndUserClass();
    /// The year's last digit, then month and day: "40102".
    static std::string GetFormattedLastSaveDate();
};

}  // namespace Kleb::Brenic::Tools
