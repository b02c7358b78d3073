#pragma once

#include "engine/math/math.h"

namespace Engine {

/// Where an object lies in its parent. Every object has a rectangle; that of a plain world object is empty, which
/// makes `anchoredPosition` simply the local position of its children.
struct Placement {
    /// From the anchors to the pivot.
    Vec2 anchoredPosition{0};
    /// What is added to the distance between the anchors to give the size.
    Vec2 sizeDelta{0};
    /// Fractions of the parent's rectangle, from its bottom left.
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    /// The local origin, as a fraction of the own rectangle.
    Vec2 pivot{0.5f};
    Vec2 localScale{1};
    float localRotation = 0;
};

/// A placement worked out: the rectangle in local units, and the way from those into the world.
struct Pose {
    Rect rect;
    Affine toWorld;

    /// Where, in this pose's local units, a child's `anchoredPosition` is measured from.
    Vec2 AnchorOf(const Placement& child) const {
        return rect.At(child.anchorMin + (child.anchorMax - child.anchorMin) * child.pivot);
    }

    Pose Place(const Placement& child) const {
        const Vec2 size = rect.Size() * (child.anchorMax - child.anchorMin) + child.sizeDelta;
        const Vec2 position = AnchorOf(child) + child.anchoredPosition;
        return {{-size * child.pivot, size - size * child.pivot},
                toWorld * Affine::From(position, child.localRotation, child.localScale)};
    }
};

}  // namespace Engine
