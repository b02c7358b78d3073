#pragma once

#include <variant>

#include "brenic/brenic.h"
#include "engine/scene/component.h"
#include "platform/services/help_center_sdk.h"

namespace Kleb::Brenic::Tools {

class FaqController;
class FaqHelpCenter;

/// A kind of page of the help center.
struct FaqScreen {
    enum class Screen { HelpCenter = 0, ArticleList = 1, Article = 2, Empty = 3 };
    enum class ScreenType { HelpCenter = 0, None = 1 };

    Screen screen = Screen::Empty;
    ScreenType screenType = ScreenType::None;

    static const FaqScreen MyHelpCenter, ArticleListScreen, ArticleScreen, Empty;
};

/// A page that was shown, with what it takes to load it again.
struct FaqScreenRecord {
    Ref<SceneObject> ScreenGO;
    FaqScreen screen;
    /// The section's id for a list, and the article for an article.
    std::variant<std::monostate, std::int64_t, Platform::HelpArticle> Parameter;
    std::string SectionName;
};

/// The help center's back stack, and the buttons that move through it.
class FaqUIController : public Component {
public:
    Ref<FaqHelpCenter> faqHelpCenter;
    bool useAndroidBackButton = true;
    std::string embededVideoString;

    /// While the panel is wired, and after each start of the SDK.
    void InitWithErrorHandler(FaqController* controller);
    void Init(FaqController* controller, const Platform::HelpSettings& settings);

    void OpenHelpCenter(bool onStart);
    void AddScreenBackState(FaqScreenRecord record) { _backState.push_back(std::move(record)); }
    const std::vector<FaqScreenRecord>& BackState() const { return _backState; }
    /// Shows the container when there is a page to go back to.
    void ShowBackButton(SceneObject* container) const { container->SetActive(_backState.size() > 1); }

    void BackButton();
    void CloseButton();
    void RefreshPage();
    /// Whether the SDK is ready; when it is not, starts it again.
    bool ZendeskInitCheck();

protected:
    void Update() override;

private:
    void GoBack();
    void Reload(const FaqScreenRecord& page);

    Ref<FaqController> _faqController;
    /// The last is the current page.
    std::vector<FaqScreenRecord> _backState;
};

}  // namespace Kleb::Brenic::Tools
