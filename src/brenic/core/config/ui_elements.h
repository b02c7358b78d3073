#pragma once

#include "brenic/brenic.h"
#include "engine/scene/scene_object.h"

namespace Kleb::Brenic::Core {

/// The framework's overlay canvas and its standard overlays. Each is made from its template in ResourceData when it is
/// first asked for, and again once it has been destroyed.
class UIElements {
public:
    /// Those of the canvas and the loading blocker; admin mode brings its own.
    static void RegisterTemplates();

    /// The parent of every overlay; it outlives the scene.
    static SceneObject* CanvasTransform();
    static SceneObject* LoadingBlocker();
    static SceneObject* AdminPanelButton();
    /// Starts hidden.
    static SceneObject* AdminPanel();
    static SceneObject* ScreenShotButton();
    static SceneObject* HeaderArea();
};

}  // namespace Kleb::Brenic::Core
