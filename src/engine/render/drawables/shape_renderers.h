#pragma once

#include <vector>

#include "engine/render/drawable.h"

namespace Engine {

/// A line through points in its object's local units.
class LineRenderer : public WorldDrawable {
public:
    std::vector<Vec2> points;
    /// In world units, whatever the scale.
    float width = 0.05f;
    bool loop = false;

    void Draw(DrawList& list, const Rect& rect) override;
};

/// A ring that stays sharp at any scale. The ring is `color`, with a line of `outlineColor` along both edges.
/// Thicknesses are fractions of the diameter and grow inwards: a ring 0.5 thick is a disc. With a huge radius and a
/// thick ring it darkens everything but a round hole.
class RingRenderer : public WorldDrawable {
public:
    /// The outer radius, in local units.
    float radius = 0.5f;
    float ringThickness = 0.1f;
    float outlineThickness = 0;
    Color outlineColor = Color::Black();

    void Draw(DrawList& list, const Rect& rect) override;
};

}  // namespace Engine
