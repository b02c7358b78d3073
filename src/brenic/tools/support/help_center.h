#pragma once

#include "brenic/tools/support/initialisation_status.h"
#include "brenic/tools/support/mail_sender.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Tools {

/// The remote record "BRX_help_center_config". Both addresses start as the deployment's.
struct HelpCenterConfig {
    HelpCenterConfig();

    bool faqEnabled = false;
    std::string emailAddress;
    std::string vipEmailAddress;

    void DescribeJson(JsonFields& fields);
};

/// The way to support: a panel of help articles or, when that is off or out of reach, the support mail.
class HelpCenter {
public:
    static void Init();
    static const HelpCenterConfig& Config();
    static bool IsFAQActive();
    static InitialisationStatus FAQStatus();

    /// `extraInfo` goes into any mail that follows, until the panel closes.
    static void GetSupport(std::vector<MailInfo> extraInfo = {}) { GetSupport("", std::move(extraInfo)); }
    static void GetSupport(const std::string& additionalBody, std::vector<MailInfo> extraInfo);
    static void ContactUs(const std::string& topic, const std::string& additionalBody);

    static void OpenFAQPopup();
    static void CloseFAQPopup();

private:
    static void SetConfig();
    static void OnFaqInitRequestCompleted();
};

}  // namespace Kleb::Brenic::Tools
