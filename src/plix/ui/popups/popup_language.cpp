/*
 * Builds one row per available language when the popup is set up, then keeps one of them
 * highlighted. Opening goes back to the game's language and scrolls to its row a frame later. A
 * tap on a row clears all highlights, selects that row, rewrites the title and the select button
 * in its language and scrolls to it. The game's language itself changes only when the select
 * button is tapped, which reads the popup's currentSelection.
 */
#include "plix/ui/popups/popup_language.h"

#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

namespace Localization = SDKManager::Localization;

/// A row this near to the middle, as a share of the viewport's height, stays where it is.
constexpr float kNearEnough = 0.2f;
constexpr float kScrollTime = 0.5f;

}  // namespace

void PopupLanguage::EarlyInit() {
    SetPopupIdentity(PopupName::Language, CanvasName::BackgroundClosable);
    for (const Language language : Localization::GetAvailableLanguages()) {
        SceneObject* row = Templates::Instantiate(buttonLanguageOptionTemplate, scrollViewContent);
        row->name = EnumName(language);
        buttonLanguageOptions.emplace_back(row->RequireComponent<ButtonLanguageOption>())->Init(this, language);
    }
}

void PopupLanguage::OnOpenStart() {
    // A highlight that was left without being applied is forgotten here. From now on
    // currentSelection follows the taps, while currentLanguage stays until the next opening.
    currentLanguage = currentSelection = Localization::GetLanguage();
    // A scroll left from the last opening would go on moving the content after the reset.
    Tweens::Kill(scrollViewContent);
    scrollViewContent->anchoredPosition = Vec2(0);
    UpdatePopupContent(currentLanguage);
    DeSelectAll();
    StartSequence(SelectCurrentLanguage());
}

Sequence PopupLanguage::SelectCurrentLanguage() {
    // By then the rows have been laid out.
    co_await NextFrame();
    for (const auto& row : buttonLanguageOptions) {
        if (row->languageOption == currentLanguage) CenterSelectedItem(row->Select());
    }
}

void PopupLanguage::DeSelectAll() {
    for (const auto& row : buttonLanguageOptions) row->DeSelect();
}

// Takes both words in the given language instead of the game's, which has not changed yet.
void PopupLanguage::UpdatePopupContent(Language language) {
    popupNameText->text = Localization::GetText("LanguageWord", language);
    selectButtonName->text = Localization::GetText("Select", language);
}

void PopupLanguage::CenterSelectedItem(const SceneObject* selectedItem) {
    // Positions are read next, so the layout has to be up to date first.
    Layout::Rebuild(viewport);
    const float rowY = viewport->ToLocal(selectedItem->Position()).y;
    if (std::abs(rowY) <= viewport->Size().y * kNearEnough) return;
    const float limit = scrollViewContent->Size().y / 2;
    Tweens::Kill(scrollViewContent);
    // Moving the content by -rowY brings the row to the middle, within half the content's height
    // either way. In a viewport 1000 high, a row at -300 is beyond the 200 that are near enough,
    // so content at 0 goes to 300; if the content is only 400 high, it stops at 200.
    Tweens::AnchoredMoveY(scrollViewContent, Clamp(scrollViewContent->anchoredPosition.y - rowY, -limit, limit),
                          kScrollTime);
}

void ButtonLanguageOption::Init(PopupLanguage* popup, Language language) {
    languageName->text = Localization::GetLanguageNameInOwnAlphabet(language);
    languageOption = language;
    popupLanguage = popup;
}

// Leaves the other rows as they are, so DeSelectAll has to come first to keep a single highlight.
SceneObject* ButtonLanguageOption::Select() {
    selectionOutline->SetActive(true);
    checkCircle->SetActive(true);
    popupLanguage->currentSelection = languageOption;
    popupLanguage->UpdatePopupContent(languageOption);
    return Object();
}

void ButtonLanguageOption::DeSelect() {
    selectionOutline->SetActive(false);
    checkCircle->SetActive(false);
}

void ButtonLanguageOption::OnClick() {
    popupLanguage->DeSelectAll();
    popupLanguage->CenterSelectedItem(Select());
}

void ButtonSelect::OnClick() {
    const auto& popup = UIManager::PopupAs<PopupLanguage>(PopupName::Language);
    // Nothing has changed, so the popup closes through its own close button and the game is not
    // refreshed.
    if (popup.currentSelection == Localization::GetLanguage()) {
        return popup.buttons.at(ButtonName::PopupClose)->ExternalOnlyOnClick();
    }
    Localization::SetLanguage(popup.currentSelection);
    UIManager::Instance()->RefreshTheGame();
}

}  // namespace Plix
