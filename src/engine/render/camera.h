#pragma once

#include <array>
#include <optional>

#include "engine/core/future.h"
#include "engine/render/bitmap.h"
#include "engine/scene/component.h"
#include "engine/time/sequence.h"

namespace Engine {

/// A 3x3 matrix, row by row, that mixes the red, green and blue of everything a camera shows.
using ColorMatrix = std::array<float, 9>;

/// Looks at the world from its object's position. The main camera draws the screen; others only draw when asked.
class Camera : public Component {
public:
    /// Half the visible height, in world units.
    float orthographicSize = 5;
    Color background = Color::Black();
    bool isMain = false;
    /// When set, the camera sees only this subtree, wherever that lies. Give it a layer that the main camera ignores.
    Ref<SceneObject> onlySees;
    /// Objects on these layers are hidden from this camera, with all that is below them.
    std::vector<std::string> ignoredLayers;
    std::optional<ColorMatrix> colorCorrection;

    /// The newest active main camera, or null.
    static Camera* Main();

    /// The part of the world that it shows on the screen, or in a picture of that size.
    Rect View() const;
    Rect View(Vec2 pixels) const;
    float Aspect() const;
    Vec2 ScreenToWorld(Vec2 screenPoint) const;
    Vec2 WorldToScreen(Vec2 worldPoint) const;

    /// Draws what the camera sees into an off-screen target of that size, now, and reads it back.
    Bitmap Capture(int width, int height);
    /// The same over the next frames, without a target of its own: a band of rows of a piece a frame, each drawn
    /// through the screen's own surface before the screen is drawn there. The scene should stay as it is until the
    /// picture is done.
    Task<Bitmap> CaptureLater(int width, int height);

protected:
    void OnCreate() override;
};

/// Draws the whole screen, overlays included, as it stands now, and reads it back.
Bitmap CaptureScreen();

}  // namespace Engine
