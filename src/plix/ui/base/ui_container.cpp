/*
 * Sets up the widgets below a container and prepares its texts ahead of their first showing.
 * InitWidgets fills the button list that SetShining walks, so it has to run first. PrepareTexts is
 * a coroutine that spreads its work over frames, and it asks EntranceScales for the extra sizes at
 * which a text is drawn while it grows in.
 */
#include "plix/ui/base/ui_container.h"

#include <numbers>
#include <stdexcept>

#include "brenic/core/localization/localization.h"
#include "brenic/core/localization/localized_text.h"
#include "engine/core/format.h"
#include "engine/ui/label.h"
#include "plix/ui/base/ui_transition.h"
#include "plix/ui/theme/ui_resolver.h"
#include "plix/ui/widgets/effect_shine.h"

namespace Plix {

void UIContainer::InitWidgets() {
    content->SetActive(false);
    for (UIButton* button : Object()->GetComponentsInChildren<UIButton>(true)) {
        _uiButtons.emplace_back(button);
        button->Init();
        // Read only after Init, whose EarlyInit sets the name. A language row is kept out of the
        // map but stays in _uiButtons.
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
        // The label may have been destroyed during the wait, so the reference is tested again
        // after each one.
        if (!label) continue;
        // A label that has never been active gets its theme and its text of the language table when it first is; they
        // are the same now.
        if (auto* resolver = label->GetComponent<UIResolver>(); resolver && !resolver->IsCreated()) resolver->Resolve();
        auto* localized = label->GetComponent<BaseLocalizedText>();
        if (localized && !localized->IsCreated()) localized->SetText(Localization::GetText(localized->key));
        co_await label->PrepareOnWorker();
        if (!label) continue;
        const auto* transition = label->Object()->GetComponentInParent<UITransition>();
        for (const float scale : transition ? EntranceScales(*transition) : std::vector<float>{}) {
            co_await NextFrame();
            if (label) label->Prepare(label->text, scale);
        }
    }
}

std::vector<float> UIContainer::EntranceScales(const UITransition& transition) {
    const float shown = transition.Object()->localScale.y;
    // Zero, negative and NaN scales all end here, before the division by `shown`.
    if (!(shown > 0)) return {};
    // Text that is being scaled is drawn in steps half an octave apart, so a scale every half octave meets each step.
    std::vector<float> scales;
    // Starting at 0.6, with an original and a present scale of 1, the list is 0.6 and about 0.85;
    // the next value, 1.2, ends the loop. The start must be above zero, or the scale would never
    // grow.
    for (float scale = transition.EntranceScale(); scale < 1; scale *= std::numbers::sqrt2_v<float>)
        scales.push_back(scale * transition.originalScale.y / shown);
    return scales;
}

void UIContainer::SetShining(bool shining) const {
    for (const auto& button : _uiButtons) {
        if (!button->effectShine) continue;
        shining ? button->effectShine->StartEffect() : button->effectShine->StopEffect();
    }
}

}  // namespace Plix
