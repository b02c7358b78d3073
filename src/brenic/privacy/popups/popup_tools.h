#pragma once

#include "brenic/brenic.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/selectable.h"

namespace Kleb::Brenic::Privacy::Internal {

/// Those of the consent popup, the privacy notice and the pre-permission popups.
void RegisterPrivacyTemplates();

/// Makes the project's own template, or the framework's when that is "". The popup goes on the framework's canvas,
/// unless it is a custom one with a canvas of its own.
SceneObject* CreatePopup(const std::string& customTemplate, const std::string& defaultTemplate);
/// Forgets the popup, and destroys it after the click that closed it.
void DismissPopup(Ref<SceneObject>& popup);
/// Has the button play the sound, and then act.
void BindButton(Button* button, AudioSource* clickSound, Action action);

}  // namespace Kleb::Brenic::Privacy::Internal
