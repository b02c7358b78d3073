#include "brenic/startup/framework.h"

#include "brenic/admin/admin_templates.h"
#include "brenic/core/config/brenic_data.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/monetization/bottom_area/bottom_area.h"
#include "brenic/monetization/mediation/module_reflection_helper.h"
#include "brenic/privacy/popups/popup_tools.h"
#include "brenic/startup/initializer.h"
#include "brenic/startup/load_timer.h"
#include "brenic/tools/templates/tool_templates.h"
#include "engine/runtime/application.h"

namespace Kleb::Brenic {

void Framework::DeclareSettings() { BrenicData::DeclareSettings(); }

void Framework::Install() {
    using Tools::Misc::LoadTimer;
    UIElements::RegisterTemplates();
    Admin::RegisterAdminTemplates();
    Tools::RegisterToolTemplates();
    Monetization::BottomArea::RegisterTemplates();
    Privacy::Internal::RegisterPrivacyTemplates();
    Monetization::Internal::RegisterMediationModules();

    Application::At(LoadPoint::BeforeSplash) += &LoadTimer::Start;
    Application::At(LoadPoint::BeforeSplash) += &Initializer::SplashInitializeSystems;
    Application::At(LoadPoint::BeforeFirstScene) += &Initializer::EarlyInitializeSystems;
    Application::At(LoadPoint::AfterFirstScene) += &LoadTimer::Stop;
    Application::At(LoadPoint::AfterFirstScene) += &Initializer::LateInitializeSystems;
}

}  // namespace Kleb::Brenic
