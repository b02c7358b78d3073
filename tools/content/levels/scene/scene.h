#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "levels/scene/colour.h"
#include "levels/scene/geometry.h"

// What a level's source comes down to. Lengths are world units from the picture's top left corner, y down.
namespace Content {

constexpr Point kPictureSize{16.5, 24};
constexpr Colour kShadowColour{0.12, 0.08, 0.22, 0.42};

/// A filled polygon, or a line when it has a `lineWidth`.
struct Shape {
    Polygon points;
    Colour colour;
    /// The colour at the bottom, for a gradient.
    std::optional<Colour> lowerColour;
    double lineWidth = 0;
    /// Fades out from the centre.
    bool soft = false;
};

/// An illustration from the installed set.
struct Stamp {
    std::string name;
    Point centre;
    /// Of the inked part, before tilting.
    Point size;
    /// Degrees, clockwise.
    double tilt = 0;
    bool mirrored = false;
    /// Degrees around the colour wheel.
    int hue = 0;
    /// How far to the right of the centre it touches the ground; a broom stands on its corner.
    double footOffset = 0;

    /// From the stamp's own space, whose origin is its centre, to the picture.
    Polygon Place(Polygon points) const {
        for (Point& point : points) point = centre + point.Turned(tilt);
        return points;
    }
    Box Bounds() const { return Box::Around(centre, size); }
};

/// The patch of shade under something that stands upright.
inline Shape ContactShadow(const Stamp& stamp) {
    const Point foot = stamp.centre + Point{stamp.mirrored ? -stamp.footOffset : stamp.footOffset, stamp.size.y * 0.47};
    const double width = stamp.size.x - 1.5 * std::abs(stamp.footOffset);
    const Point radii{width * 0.62, 0.08 + width * 0.09};
    return {.points = Ellipse(foot, radii), .colour = kShadowColour, .soft = true};
}

/// Marks between these two show only inside the polygon.
struct BeginClip {
    Polygon points;
};
struct EndClip {};

using Mark = std::variant<Shape, Stamp, BeginClip, EndClip>;

/// Something that stands in the picture, and hides whatever has a smaller depth.
struct Prop {
    double depth = 0;
    Box bounds;
    std::vector<Mark> marks;
    /// No item may cover these.
    Polygon faces;
};

enum class Pose { Resting, Lying, Floating };

/// Something to find.
struct Item {
    Stamp stamp;
    Pose pose = Pose::Resting;
    /// Both in the stamp's own space.
    Polygon outline;
    Point weightedCentre;

    /// Whether it hides one of the prop's faces.
    bool Covers(const Prop& prop) const {
        const Polygon reach = Box::Around(stamp.centre, stamp.size + Point{0.3, 0.3}).Corners();
        return std::ranges::any_of(prop.faces, [&](Point face) { return Contains(reach, face); });
    }
};

struct Scene {
    std::vector<std::string> tags;
    int decoyPercentage = 25;
    /// How many items keep the place in the order that the source gives them.
    int orderedItems = 1;

    /// Painted first, in this order.
    std::vector<Mark> ground;
    std::vector<Prop> props;
    /// Counts the props that stand on other props too.
    int propCount = 0;
    std::vector<Item> items;
};

}  // namespace Content
