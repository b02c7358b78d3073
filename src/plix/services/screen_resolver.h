#pragma once

#include "engine/render/camera.h"
#include "plix/plix.h"

namespace Plix {

enum class UIGroup;

/// Fits the camera, which is one of its children, to tall and to wide screens.
class ScreenResolver : public Component, public SingleInstance<ScreenResolver> {
public:
    /// Markers around the area that a level may occupy.
    Ref<SceneObject> rightSide, leftSide, topSide, bottomSide;
    Ref<Camera> cam;
    /// The screen is tall enough to be taken for one with a notch.
    bool hasNotch = false;

    void Init();
    void Resolve();

    /// How far the elements of that group move on this screen, in canvas units.
    Vec2 GetScreenResolverOffset(UIGroup uiGroup) const;
    float GetMaxLevelWidth() const { return rightSide->Position().x - leftSide->Position().x; }
    float GetMaxLevelHeight() const { return topSide->Position().y - bottomSide->Position().y; }
    bool HasNotch() const { return hasNotch; }
    static bool IsDefaultIphone();

protected:
    void OnCreate() override { SetInstance(this); }
};

}  // namespace Plix
