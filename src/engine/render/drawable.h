#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace Engine {

class Drawable;
class DrawList;

/// What an object inherits from the components above it about how it is drawn and hit.
struct DrawContext {
    /// The canvas's order, or the sorting group's.
    int sortingOrder = 0;
    /// Tells one sorting group from another; null outside any.
    const Component* sortingGroup = nullptr;
    bool onCanvas = false;
    bool overlay = false;
    /// World units per unit of the canvas at rest.
    float canvasScale = 0;
    float alpha = 1;
    bool blocksRaycasts = true;
    /// In world units.
    std::optional<Rect> clip;
};

/// A component with a say in drawing.
class Visual : public Component {
public:
    Visual() { MarkVisual(); }

    /// Changes the context of its object and all below it.
    virtual void Influence(DrawContext& /*context*/, const Pose& /*pose*/) const {}
    virtual Drawable* AsDrawable() { return nullptr; }

    /// The same as a dynamic cast, which is slow enough to show in every frame: the scene is walked for each touch and
    /// each picture, and most components of most objects are no visuals.
    static Visual* Of(Component* component) {
        return component->IsVisual() ? static_cast<Visual*>(component) : nullptr;
    }
};

/// A component that shows something. Disable it to hide it.
///
/// Everything is drawn by rising sorting order, world objects and canvases alike; equal orders are drawn in the order
/// of the hierarchy.
class Drawable : public Visual {
public:
    Color color;

    /// Adds this component's shapes, given in its object's local units. `rect` is that object's rectangle.
    virtual void Draw(DrawList& list, const Rect& rect) = 0;
    /// Its own sorting order, when it does not follow a canvas.
    virtual std::optional<int> OwnOrder() const { return std::nullopt; }
    virtual bool Catches(Vec2 /*localPoint*/, const Rect& /*rect*/) const { return false; }
    Drawable* AsDrawable() final { return this; }
};

/// A drawable of the world, as opposed to a graphic on a canvas: it has its own sorting order.
class WorldDrawable : public Drawable {
public:
    enum class Masking { None, InsideMask, OutsideMask };

    int sortingOrder = 0;
    /// How the active sprite masks cut it.
    Masking masking = Masking::None;

    std::optional<int> OwnOrder() const override { return sortingOrder; }
};

/// Makes everything below it sort as one thing, at this order; the orders inside only matter among themselves.
class SortingGroup : public Visual {
public:
    int sortingOrder = 0;

    void Influence(DrawContext& context, const Pose&) const override {
        if (context.sortingGroup) return;
        context.sortingGroup = this;
        context.sortingOrder = sortingOrder;
    }
};

}  // namespace Engine
