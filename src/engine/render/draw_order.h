#pragma once

#include <vector>

#include "engine/render/drawable.h"

namespace Engine {

class Camera;

/// A drawable with all that its place in the hierarchy says about it.
struct Placed {
    Drawable* drawable;
    Pose pose;
    DrawContext context;
    /// Overlay or not, the outer order, where the group stands, the order inside it, and where the drawable stands.
    std::tuple<bool, int, int, int, std::size_t> rank;
};

/// Everything that a camera sees, back to front, with the overlays last. Without a camera there are only the overlays.
/// Drawing and hit tests share this, so that what is on top is what gets the touch.
std::vector<Placed> InDrawOrder(const Camera* camera);

/// Whether the camera's picture takes in that object: within what the camera only sees, and under no layer that it
/// ignores. Without a camera, everything.
bool Sees(const Camera* camera, const SceneObject& object);

}  // namespace Engine
