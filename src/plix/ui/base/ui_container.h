#pragma once

#include <vector>

#include "engine/core/ordered_map.h"
#include "plix/ui/base/ui_button.h"
#include "plix/ui/base/ui_element.h"

namespace Plix {

class UITransition;

/// What canvases and popups have in common: a content that is switched on and off, and the widgets in it.
class UIContainer : public Component {
public:
    /// Active from the start of an opening to the end of a closing. It has a CanvasGroup.
    Ref<SceneObject> content;
    /// Filled at set-up. The rows of the language list are left out, since they share one name.
    OrderedMap<ButtonName, Ref<UIButton>> buttons;
    /// Filled by the builder.
    OrderedMap<UIElementName, Ref<SceneObject>> uiElements;

    /// Has workers lay out the texts of the content, one after the other, and draw their glyphs, so that the first
    /// frame of an opening does not do it for all of them at once.
    Sequence PrepareTexts();

protected:
    /// Hides the content, and sets up every button and element below. Throws when two buttons share a name.
    void InitWidgets();
    void SetShining(bool shining) const;

    std::vector<Ref<UIButton>> _uiButtons;
    std::vector<Ref<UIElement>> _uiElements;

private:
    /// The scales, as factors on its present one, through which a text passes as its transition grows it in.
    static std::vector<float> EntranceScales(const UITransition& transition);
};

}  // namespace Plix
