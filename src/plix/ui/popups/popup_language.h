#pragma once

#include <string>
#include <vector>

#include "brenic/core/localization/language.h"
#include "engine/ui/label.h"
#include "plix/ui/base/ui_popup.h"

namespace Plix {

using Kleb::Brenic::Core::Language;
class ButtonLanguageOption;

/// Lists the languages, each in its own script. The title and the select button follow the highlighted one, so that a
/// player who cannot read the current language still finds the way.
class PopupLanguage : public UIPopup {
public:
    /// The name of a row's template.
    std::string buttonLanguageOptionTemplate;
    std::vector<Ref<ButtonLanguageOption>> buttonLanguageOptions;
    Ref<SceneObject> scrollViewContent;
    Ref<SceneObject> viewport;
    Ref<Label> popupNameText;
    Ref<Label> selectButtonName;
    Language currentLanguage{};
    Language currentSelection{};

    void DeSelectAll();
    void UpdatePopupContent(Language language);
    void CenterSelectedItem(const SceneObject* selectedItem);

protected:
    void EarlyInit() override;
    void OnOpenStart() override;

private:
    Sequence SelectCurrentLanguage();
};

/// One row of the list.
class ButtonLanguageOption : public NamedButton<ButtonName::LanguageOption> {
public:
    Ref<Label> languageName;
    Language languageOption{};
    Ref<SceneObject> selectionOutline;
    Ref<SceneObject> checkCircle;
    Ref<PopupLanguage> popupLanguage;

    void Init(PopupLanguage* popup, Language language);
    /// Gives the row's object.
    SceneObject* Select();
    void DeSelect();
    void OnClick() override;
};

/// Applies the highlighted language, and rebuilds the main menu in it.
class ButtonSelect : public NamedButton<ButtonName::Select> {
public:
    void OnClick() override;
};

}  // namespace Plix
