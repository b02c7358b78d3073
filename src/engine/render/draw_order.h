#pragma once

#include <functional>
#include <span>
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
/// Only what lies at or below these objects, and passes `keep` when that is given, in the same order, with the same
/// poses and contexts. The rest of the scene is not walked, which spares the hit tests most of the world.
std::vector<Placed> InDrawOrder(const Camera* camera, std::span<SceneObject* const> subtrees,
                                const std::function<bool(const Placed&)>& keep = {});

}  // namespace Engine
