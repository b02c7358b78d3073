#include "plix/ui/base/ui_container.h"

#include <stdexcept>

#include "brenic/core/localization/localization.h"
#include "brenic/core/localization/localized_text.h"
#include "engine/core/format.h"
#include "engine/ui/label.h"
#include "plix/ui/theme/ui_resolver.h"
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

Sequence UIContainer::PrepareTexts() {
    using namespace Kleb::Brenic::Core;
    std::vector<Ref<Label>> labels;
    for (Label* label : content->GetComponentsInChildren<Label>(true)) labels.emplace_back(label);
    for (const Ref<Label>& label : labels) {
        co_await NextFrame();
        if (!label) continue;
        // A label that has never been active gets its theme and its text of the language table when it first is; they
        // are the same now.
        if (auto* resolver = label->GetComponent<UIResolver>(); resolver && !resolver->IsCreated()) resolver->Resolve();
        auto* localized = label->GetComponent<BaseLocalizedText>();
        if (localized && !localized->IsCreated()) localized->SetText(Localization::GetText(localized->key));
        label->Prepare();
    }
}

void UIContainer::SetShining(bool shining) const {
    for (const auto& button : _uiButtons) {
        if (!button->effectShine) continue;
        shining ? button->effectShine->StartEffect() : button->effectShine->StopEffect();
    }
}

}  // namespace Plix
