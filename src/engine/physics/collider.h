#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {

/// An area, in its object's local units, that physics queries find while it is active and enabled.
class Collider : public Component {
public:
    /// The closed outlines in local units. They may be concave.
    virtual std::vector<std::vector<Vec2>> Outlines() const = 0;

    bool Contains(Vec2 worldPoint) const;
    /// The point itself when it is inside.
    Vec2 ClosestPoint(Vec2 worldPoint) const;
    Rect WorldBounds() const;

protected:
    void OnCreate() override;
};

class BoxCollider : public Collider {
public:
    Vec2 offset{0};
    Vec2 size{1};

    std::vector<std::vector<Vec2>> Outlines() const override;
};

class PolygonCollider : public Collider {
public:
    std::vector<std::vector<Vec2>> paths;

    std::vector<std::vector<Vec2>> Outlines() const override { return paths; }
};

/// Queries see objects where they are at this moment, and answer in the order in which the colliders were created.
namespace Physics {

std::vector<Collider*> OverlapPoint(Vec2 worldPoint, std::string_view layer);
std::vector<Collider*> OverlapCircle(Vec2 worldCenter, float radius, std::string_view layer);

}  // namespace Physics
}  // namespace Engine
