#pragma once

#include "engine/scene/component.h"

namespace Engine {

class DrawList;

/// A component that shows something. Disable it to hide it.
///
/// Everything is drawn by rising sorting order, world objects and canvases alike; equal orders are drawn in the order
/// of the hierarchy.
class Drawable : public Component {
public:
    Color color;

    /// Adds this component's shapes, given in its object's local units. `rect` is that object's rectangle.
    virtual void Draw(DrawList& list, const Rect& rect) = 0;
};

/// A drawable of the world, as opposed to a graphic on a canvas: it has its own sorting order.
class WorldDrawable : public Drawable {
public:
    enum class Masking { None, InsideMask, OutsideMask };

    int sortingOrder = 0;
    /// How the active sprite masks cut it.
    Masking masking = Masking::None;
};

/// Makes everything below it sort as one thing, at this order; the orders inside only matter among themselves.
class SortingGroup : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace Engine
