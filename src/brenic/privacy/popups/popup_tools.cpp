/*
 * Creates, closes and wires up the privacy popups for the managers that show them.
 */
#include "brenic/privacy/popups/popup_tools.h"

#include "brenic/core/config/ui_elements.h"
#include "brenic/core/coroutine_manager.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"

namespace Kleb::Brenic::Privacy::Internal {

SceneObject* CreatePopup(const std::string& customTemplate, const std::string& defaultTemplate) {
    const bool isCustom = !customTemplate.empty();
    SceneObject* popup =
        Templates::Instantiate(isCustom ? customTemplate : defaultTemplate, UIElements::CanvasTransform());
    // A canvas can't be drawn on its own terms under another one, so this popup becomes a root
    // object, and is then kept when the scene changes.
    if (isCustom && popup->GetComponent<Canvas>()) {
        popup->SetParent(nullptr, false);
        popup->KeepAcrossScenes();
    }
    return popup;
}

void DismissPopup(Ref<SceneObject>& popup) {
    // The reference is cleared at once, so a second call finds null and does nothing, while the
    // object itself goes later.
    SceneObject* closed = std::exchange(popup, nullptr);
    if (closed) CoroutineManager::InvokeAfterSecondsRealtime({closed, &SceneObject::Destroy}, 0);
}

void BindButton(Button* button, AudioSource* clickSound, Action action) {
    if (clickSound) button->onClick += {clickSound, &AudioSource::Play};
    button->onClick += std::move(action);
}

}  // namespace Kleb::Brenic::Privacy::Internal
