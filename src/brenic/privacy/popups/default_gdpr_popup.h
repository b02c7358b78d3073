#pragma once

#include <array>

#include "brenic/privacy/popups/popup_tools.h"

namespace Kleb::Brenic::Privacy {

/// The three pages of the framework's consent popup: the question, the explanation and the two choices. Either choice
/// counts as consent. Outside the first scene it is in privacy mode, and opens on the choices.
class DefaultGdprPopup : public Component {
public:
    /// What the template hands over.
    struct View {
        std::array<Ref<SceneObject>, 3> pages;
        Ref<AudioSource> clickSound;
        /// The first of each stands for both of the others.
        std::array<Ref<Button>, 3> consentButtons;
        std::array<Ref<SceneObject>, 3> consentTicks;
        Ref<Button> supportButton;
        Ref<Button> playButton;
        Ref<Button> saveButton;
        Ref<Button> learnMoreButton;
        Ref<Button> settingsButton;
        Ref<Button> changeButton;
        Ref<Button> page3BackButton;
        Ref<Button> iUnderstandButton;
        Ref<Button> privacyPolicyButton;
    };

    explicit DefaultGdprPopup(View view) : _view(std::move(view)) {}

protected:
    void OnStart() override;

private:
    enum Page : std::size_t { kQuestion, kExplanation, kChoices };

    void BindButtons();
    bool HasAnyConsent() const { return _consent1Value || _consent2Value; }
    void SetConsent(bool first, bool second);
    void GoToPage(Page page);
    void GoBack();

    View _view;
    bool _consent1Value = true;
    bool _consent2Value = true;
    Page _currentPageIndex = kQuestion;
    bool _privacyMode = false;
};

}  // namespace Kleb::Brenic::Privacy
