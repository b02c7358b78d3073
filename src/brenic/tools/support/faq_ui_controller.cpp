#include "brenic/tools/support/faq_ui_controller.h"

#include "brenic/tools/support/faq_controller.h"
#include "brenic/tools/support/faq_help_center.h"
#include "engine/input/input.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Tools {

const FaqScreen FaqScreen::MyHelpCenter{Screen::HelpCenter, ScreenType::HelpCenter};
const FaqScreen FaqScreen::ArticleListScreen{Screen::ArticleList, ScreenType::HelpCenter};
const FaqScreen FaqScreen::ArticleScreen{Screen::Article, ScreenType::HelpCenter};
const FaqScreen FaqScreen::Empty{Screen::Empty, ScreenType::None};

void FaqUIController::InitWithErrorHandler(FaqController* controller) {
    _faqController = controller;
    faqHelpCenter->InitWithErrorHandler(controller, this);
    embededVideoString = controller->Texts().Text("usdk_help_center_article_view_media");
}

void FaqUIController::Init(FaqController* controller, const Platform::HelpSettings& settings) {
    controller->ErrorHandler().Guard([&] {
        InitWithErrorHandler(controller);
        faqHelpCenter->Init(settings);
    });
}

void FaqUIController::OpenHelpCenter(bool onStart) { faqHelpCenter->OpenHelpCenter(onStart); }

void FaqUIController::BackButton() {
    _faqController->ErrorHandler().Guard([this] { GoBack(); });
}

void FaqUIController::GoBack() {
    const bool isReady = ZendeskInitCheck();
    if (_backState.size() < 2) return _backState.clear();
    const FaqScreen current = _backState.back().screen;
    _backState.pop_back();
    if (!isReady) return;

    // The page pushes itself again as it loads.
    const FaqScreenRecord target = std::move(_backState.back());
    _backState.pop_back();
    constexpr auto kBrowser = FaqScreen::ScreenType::HelpCenter;
    if (current.screenType == kBrowser && target.screen.screenType != kBrowser)
        faqHelpCenter->Object()->SetActive(false);
    Reload(target);
}

void FaqUIController::Reload(const FaqScreenRecord& page) {
    using enum FaqScreen::Screen;
    if (page.screen.screen == Empty) return;
    faqHelpCenter->OpenMainHelpCenter();
    if (page.screen.screen == HelpCenter) faqHelpCenter->ShowArticlesWindowCached();
    if (page.screen.screen == ArticleList)
        faqHelpCenter->LoadArticlesFromSection(std::get<std::int64_t>(page.Parameter), page.SectionName);
    if (page.screen.screen == Article)
        faqHelpCenter->LoadIndividualArticle(std::get<Platform::HelpArticle>(page.Parameter));
}

void FaqUIController::CloseButton() {
    _faqController->ErrorHandler().Guard([this] {
        _backState.clear();
        faqHelpCenter->Object()->SetActive(false);
        _faqController->ShutDown();
    });
}

void FaqUIController::RefreshPage() {
    if (!Device::Get().IsOnline()) return _faqController->ErrorHandler().HandleError();
    AddScreenBackState({nullptr, FaqScreen::Empty});
    BackButton();
}

bool FaqUIController::ZendeskInitCheck() {
    if (_faqController->Status() == InitialisationStatus::Initialised) return true;
    _faqController->InitImmediate();
    return false;
}

void FaqUIController::Update() {
    if (!useAndroidBackButton || Device::Get().platform != RuntimePlatform::Android) return;
    if (_backState.empty() || !Input::WasKeyPressed(Input::kBackKey)) return;
    _backState.size() > 1 ? BackButton() : CloseButton();
}

}  // namespace Kleb::Brenic::Tools
