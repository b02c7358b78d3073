/*
 * Plane geometry for outlines and shapes, with y pointing down. Shapes are plain lists of points:
 * a polygon is closed implicitly, from its last point to its first, without repeating a point.
 * Some functions build such lists from a few numbers, others turn one list into another, and the
 * tests compare them. The tests use no tolerance, so outlines that merely touch may fall on either
 * side.
 */
#include "levels/scene/geometry.h"

#include <algorithm>

namespace Content {
namespace {

constexpr int kStepsPerSpan = 16;
constexpr int kStepsPerCorner = 8;

// Positive when b lies clockwise from a, zero when they are parallel: (1, 0) and (0, 1) give 1.
double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

bool SegmentsCross(Point a, Point b, Point c, Point d) {
    // Each segment must have its ends strictly on opposite sides of the other. A zero product,
    // from an end that touches or from segments on one line, is not a crossing.
    return Cross(b - a, c - a) * Cross(b - a, d - a) < 0 && Cross(d - c, a - c) * Cross(d - c, b - c) < 0;
}

}  // namespace

Point Point::Turned(double degrees) const {
    const double sine = std::sin(degrees * kDegree);
    const double cosine = std::cos(degrees * kDegree);
    return {x * cosine - y * sine, x * sine + y * cosine};
}

Box Box::Around(const Polygon& points) {
    Box box;
    box.Include(points);
    return box;
}

Box Box::Around(Point centre, Point size) { return Around(Polygon{centre - size * 0.5, centre + size * 0.5}); }

double Box::SharedArea(const Box& other) const {
    // Each direction is cut off at 0 by itself, because two negative overlaps would multiply to a
    // positive area.
    return std::max(0.0, std::min(right, other.right) - std::max(left, other.left)) *
           std::max(0.0, std::min(bottom, other.bottom) - std::max(top, other.top));
}

void Box::Include(const Polygon& points) {
    for (const Point point : points) {
        *this = {std::min(left, point.x), std::min(top, point.y), std::max(right, point.x), std::max(bottom, point.y)};
    }
}

bool Contains(const Polygon& polygon, Point point) {
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % polygon.size()];
        // Counts the edges that a ray to the right crosses; an odd number means inside. Comparing
        // with > at both ends counts a corner shared by two edges properly, and skips level edges,
        // for which the next line would divide by zero.
        if ((a.y > point.y) == (b.y > point.y)) continue;
        if (point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside;
}

bool Overlap(const Polygon& a, const Polygon& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (SegmentsCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
        }
    }
    // With no crossing edges, the polygons are either apart or one lies within the other, and then
    // a single corner decides. Neither may be empty.
    return Contains(a, b.front()) || Contains(b, a.front());
}

Polygon Ellipse(Point centre, Point radii) {
    // The error of a chord grows with the radius and falls with the square of the step count.
    const int steps = std::max(12, static_cast<int>(56 * std::sqrt(std::max(radii.x, radii.y))));
    Polygon points;
    for (int i = 0; i < steps; ++i) {
        const Point unit = Point{1, 0}.Turned(360.0 * i / steps);
        points.push_back(centre + Point{unit.x * radii.x, unit.y * radii.y});
    }
    return points;
}

Polygon RoundedRectangle(const Box& box, double radius) {
    // A radius beyond half the shorter side would turn the inner box inside out.
    radius = std::min({radius, box.Width() / 2, box.Height() / 2});
    if (radius <= 0) return box.Corners();
    const Box inner{box.left + radius, box.top + radius, box.right - radius, box.bottom - radius};
    Polygon points;
    double start = 180;
    // Relies on Corners starting at the top left and going clockwise. The first arc runs from 180
    // degrees, pointing left, to 270, pointing up, and each later one begins where the last ended.
    for (const Point corner : inner.Corners()) {
        for (int i = 0; i <= kStepsPerCorner; ++i) {
            points.push_back(corner + Point{radius, 0}.Turned(start + 90.0 * i / kStepsPerCorner));
        }
        start += 90;
    }
    return points;
}

Polygon Smooth(const Polygon& points, bool closed) {
    const int count = static_cast<int>(points.size());
    // The curve needs a neighbour on either side of a span. A closed line wraps around for it, and
    // an open one repeats its end point.
    const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    Polygon curve;
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        const Point a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        for (int step = 0; step < kStepsPerSpan; ++step) {
            // Catmull-Rom.
            const double t = static_cast<double>(step) / kStepsPerSpan;
            curve.push_back(b + ((c - a) + ((a * 2 - b * 5 + c * 4 - d) + ((b - c) * 3 + d - a) * t) * t) * (t / 2));
        }
    }
    // Each span stops one step short of its end, which the next span supplies. Only the end of an
    // open line is left over: 3 points give 2 * 16 + 1 = 33.
    if (!closed) curve.push_back(points.back());
    return curve;
}

Polygon Widen(const Polygon& line, double width) {
    Polygon border(line.size() * 2);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The direction at a point runs from its predecessor to its successor, or from the point
        // itself at an end. These two must differ, since their distance is a divisor below.
        const Point along = line[std::min(i + 1, line.size() - 1)] - line[i > 0 ? i - 1 : 0];
        const Point across = Point{-along.y, along.x} * (width / 2 / along.Length());
        border[i] = line[i] + across;
        // One side is filled forwards and the other backwards, so that the border goes around the
        // strip without crossing over.
        border[border.size() - 1 - i] = line[i] - across;
    }
    return border;
}

Polygon Simplify(const Polygon& line, double tolerance) {
    const Point chord = line.back() - line.front();
    const auto stray = [&](Point point) { return std::abs(Cross(chord, point - line.front())) / chord.Length(); };
    const auto furthest = std::ranges::max_element(line, {}, stray);
    // The negated comparison also stops on NaN, which arises when both ends coincide and the chord
    // has no length. A ring thus shrinks to its two ends, and has to be split before it comes
    // here.
    if (!(stray(*furthest) > tolerance)) return {line.front(), line.back()};

    Polygon head = Simplify({line.begin(), furthest + 1}, tolerance);
    const Polygon tail = Simplify({furthest, line.end()}, tolerance);
    // The furthest point ends the head and starts the tail, so one copy is left out.
    head.insert(head.end(), tail.begin() + 1, tail.end());
    return head;
}

}  // namespace Content
