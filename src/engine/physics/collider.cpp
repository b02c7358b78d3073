/*
 * Answers point and circle queries against the outlines of active colliders. Query filters a list
 * from the roster by layer and by a geometric test. The geometry all runs over ForEachEdge, which
 * transforms the corners anew on each call, so no world position is kept that could go stale.
 */
#include "engine/physics/collider.h"

#include <limits>
#include <optional>

#include "engine/scene/roster.h"

namespace Engine {
namespace {

/// Calls `visit` with the ends of every edge, in world units.
template <class F>
void ForEachEdge(const Collider& collider, F visit) {
    const Affine toWorld = collider.Object()->WorldPose().toWorld;
    for (const auto& outline : collider.Outlines()) {
        for (std::size_t i = 0; i < outline.size(); ++i) {
            // The remainder closes the outline: of four corners, the last edge runs from 3 to 0.
            visit(toWorld.Point(outline[i]), toWorld.Point(outline[(i + 1) % outline.size()]));
        }
    }
}

template <class F>
std::vector<Collider*> Query(std::string_view layer, F test) {
    auto colliders = Roster<Collider>::Active();
    std::erase_if(colliders,
                  [&](Collider* collider) { return collider->Object()->layer != layer || !test(*collider); });
    return colliders;
}

}  // namespace

void Collider::OnCreate() { Roster<Collider>::Join(this); }

bool Collider::Contains(Vec2 point) const {
    bool inside = false;
    ForEachEdge(*this, [&](Vec2 a, Vec2 b) {
        // Even-odd rule: each edge crossed to the right of the point flips the answer, so an
        // outline within another cuts a hole. The uneven comparison counts a shared corner once
        // and skips level edges, which would divide by zero.
        const bool spans = (a.y > point.y) != (b.y > point.y);
        if (spans && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) inside = !inside;
    });
    return inside;
}

Vec2 Collider::ClosestPoint(Vec2 point) const {
    if (Contains(point)) return point;
    // Stays infinite without edges, so an empty collider is outside every finite circle.
    Vec2 closest(std::numeric_limits<float>::infinity());
    ForEachEdge(*this, [&](Vec2 a, Vec2 b) {
        // Projects the point onto the edge: for (0,0) to (4,0) and point (1,3), 4 of 16 gives a
        // quarter, hence (1,0).
        const Vec2 candidate = Lerp(a, b, InverseLerp(0, Dot(b - a, b - a), Dot(point - a, b - a)));
        if (Distance(candidate, point) < Distance(closest, point)) closest = candidate;
    });
    return closest;
}

Rect Collider::WorldBounds() const {
    std::optional<Rect> bounds;
    // Each corner starts exactly one edge, so the starts suffice.
    ForEachEdge(*this, [&](Vec2 a, Vec2) { bounds = bounds ? bounds->Including(a) : Rect{a, a}; });
    return bounds.value_or(Rect());
}

std::vector<std::vector<Vec2>> BoxCollider::Outlines() const {
    const Rect box = Rect::Around(offset, size);
    return {{box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}}};
}

std::vector<Collider*> Physics::OverlapPoint(Vec2 point, std::string_view layer) {
    return Query(layer, [&](const Collider& collider) { return collider.Contains(point); });
}

std::vector<Collider*> Physics::OverlapCircle(Vec2 center, float radius, std::string_view layer) {
    return Query(layer,
                 [&](const Collider& collider) { return Distance(collider.ClosestPoint(center), center) <= radius; });
}

}  // namespace Engine
