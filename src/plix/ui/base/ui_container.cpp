#include "plix/ui/base/ui_container.h"

#include <stdexcept>

#include "engine/core/format.h"
#include "plix/ui/widgets/effect_shine.h"

namespace Plix {

void UIContainer::InitWidgets() {
    content->SetActive(false);
    for (UIButton* button : Object()->GetComponentsInChildren<UIButton>(true)) {
        _uiButtons.emplace_back(button);
        button->Init();
        const ButtonName name = button->GetButtonName();
        if (name == ButtonName::LanguageOption) continue;
        if (buttons.contains(name)) throw std::logic_error(Format("\"{}\" has two buttons named {}", Name(), name));
        buttons[name] = button;
    }
    for (UIElement* element : Object()->GetComponentsInChildren<UIElement>(true)) {
        _uiElements.emplace_back(element);
        element->Init();
    }
}

void UIContainer::SetShining(bool shining) const {
    for (const auto& button : _uiButtons) {
        if (!button->effectShine) continue;
        shining ? button->effectShine->StartEffect() : button->effectShine->StopEffect();
    }
}

}  // namespace Plix
