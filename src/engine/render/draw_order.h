#pragma once

#include <algorithm>
#include <cstdint>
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
/// Some objects of the scene and the ancestors that lead to them, for a walk that leaves out the rest. It holds as
/// long as the hierarchy keeps its shape.
class SceneParts {
public:
    /// A child on the way to the objects, whether it is one of them, and where the ways down from it are listed.
    struct Way {
        const SceneObject* child;
        bool isPart;
        std::uint32_t firstBelow = 0;
        std::uint32_t countBelow = 0;
    };

    explicit SceneParts(std::span<SceneObject* const> objects);

    bool Holds(const SceneObject* object) const { return std::ranges::binary_search(_objects, object); }
    /// The objects and their ancestors: all that a walk of the parts may pass.
    std::span<const SceneObject* const> Passed() const { return _passed; }
    /// The children of an object that are parts or lead to them, in the order of the hierarchy. A walk follows only
    /// these, and so passes over the rest without looking at each.
    std::span<const Way> WaysDown(const SceneObject& object) const;
    /// The same for the child of that way, without looking it up: a walk goes down from way to way.
    std::span<const Way> WaysDown(const Way& way) const {
        return std::span(_ways).subspan(way.firstBelow, way.countBelow);
    }

private:
    /// Where the ways down from an object start, and how many there are.
    struct Below {
        const SceneObject* object;
        std::uint32_t first;
        std::uint32_t count;
    };

    std::vector<const SceneObject*> _objects;
    std::vector<const SceneObject*> _passed;
    /// The ways down from each object side by side, so that a walk reads them in few loads.
    std::vector<Way> _ways;
    /// By the object.
    std::vector<Below> _below;
};

/// Only what the objects of these parts draw themselves, and passes `keep` when that is given, in the same order, with
/// the same poses and contexts. The rest of the scene is not walked, which spares the hit tests most of the world.
std::vector<Placed> InDrawOrder(const Camera* camera, const SceneParts& parts,
                                const std::function<bool(const Placed&)>& keep = {});

/// Whether the camera's picture takes in that object: within what the camera only sees, and under no layer that it
/// ignores. Without a camera, everything.
bool Sees(const Camera* camera, const SceneObject& object);

}  // namespace Engine
