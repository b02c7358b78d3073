#include "brenic/tools/support/help_center.h"

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/tracking/connection_listener.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/tools/support/faq_controller.h"
#include "brenic/tools/support/faq_ui_controller.h"
#include "engine/scene/scenes.h"
#include "platform/deployment.h"

namespace Kleb::Brenic::Tools {
namespace {

using GameData::RemoteConfigManager;

struct State {
    HelpCenterConfig config;
    bool isFaqActive = false;
    /// On the root of the open panel.
    Ref<FaqController> faqController;
    std::vector<MailInfo> extraContactUsInfo;
};

}  // namespace

HelpCenterConfig::HelpCenterConfig()
    : emailAddress(Platform::Deployment::Get().supportMail),
      vipEmailAddress(Platform::Deployment::Get().vipSupportMail) {}

void HelpCenterConfig::DescribeJson(JsonFields& fields) {
    fields("faqEnabled", faqEnabled, JsonAlias{"faq_enabled"});
    fields("emailAddress", emailAddress, JsonAlias{"mail"});
    fields("vipEmailAddress", vipEmailAddress, JsonAlias{"vip_mail"});
}

void HelpCenter::Init() {
    SetConfig();
    RemoteConfigManager::AddFetchListener(Delegate<bool>([](bool succeeded) {
        if (succeeded) SetConfig();
    }));
}

void HelpCenter::SetConfig() {
    State& state = Static<State>();
    const auto& data = Core::BrenicData::Instance();
    state.config = RemoteConfigManager::GetJsonClass("BRX_help_center_config", HelpCenterConfig());
    state.isFaqActive = state.config.faqEnabled && !data.ZendeskURL.empty() && !data.ZendeskAppID.empty() &&
                        !data.ZendeskClientID.empty();
}

const HelpCenterConfig& HelpCenter::Config() { return Static<State>().config; }
bool HelpCenter::IsFAQActive() { return Static<State>().isFaqActive; }

InitialisationStatus HelpCenter::FAQStatus() {
    const Ref<FaqController>& controller = Static<State>().faqController;
    return controller ? controller->Status() : InitialisationStatus::NotInitialised;
}

void HelpCenter::GetSupport(const std::string& additionalBody, std::vector<MailInfo> extraInfo) {
    Static<State>().extraContactUsInfo = std::move(extraInfo);
    IsFAQActive() && Core::ConnectionListener::Reachable() ? OpenFAQPopup() : ContactUs("", additionalBody);
}

void HelpCenter::ContactUs(const std::string& topic, const std::string& additionalBody) {
    MailSender::ContactUs(topic, additionalBody, Static<State>().extraContactUsInfo);
}

void HelpCenter::OpenFAQPopup() {
    Ref<FaqController>& controller = Static<State>().faqController;
    if (controller) return;
    SceneObject* panel =
        Templates::Instantiate(Core::ResourceData::Instance().FaqPanel, Core::UIElements::CanvasTransform());
    controller = panel->RequireComponent<FaqController>();
    const auto& data = Core::BrenicData::Instance();
    controller->Init(data.ZendeskURL, data.ZendeskAppID, data.ZendeskClientID, &OnFaqInitRequestCompleted,
                     &CloseFAQPopup, [](const std::string& topic) { ContactUs(topic, ""); });
}

void HelpCenter::OnFaqInitRequestCompleted() {
    if (FAQStatus() == InitialisationStatus::Initialised) {
        GameData::Analytics::LogEvent("help_center_attempt", {{"type", "faq"}});
        Static<State>().faqController->GetComponent<FaqUIController>()->OpenHelpCenter(true);
    } else if (FAQStatus() == InitialisationStatus::Failed) {
        GameData::Analytics::LogEvent("help_center_attempt", {{"type", "email"}});
        ContactUs("", "");
        CloseFAQPopup();
    }
}

void HelpCenter::CloseFAQPopup() {
    State& state = Static<State>();
    if (!state.faqController) return;
    state.extraContactUsInfo.clear();
    std::exchange(state.faqController, {})->Object()->Destroy();
}

}  // namespace Kleb::Brenic::Tools
