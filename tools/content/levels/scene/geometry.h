#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace Content {

constexpr double kDegree = std::numbers::pi / 180;

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    double Length() const { return std::hypot(x, y); }
    /// Clockwise, since y points down.
    Point Turned(double degrees) const;
};

using Polygon = std::vector<Point>;

/// An upright rectangle; empty until it includes a point.
struct Box {
    double left = HUGE_VAL;
    double top = HUGE_VAL;
    double right = -HUGE_VAL;
    double bottom = -HUGE_VAL;

    static Box Around(const Polygon& points);
    static Box Around(Point centre, Point size);

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    double Area() const { return Width() * Height(); }
    Point Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    Polygon Corners() const { return {{left, top}, {right, top}, {right, bottom}, {left, bottom}}; }
    double SharedArea(const Box& other) const;
    void Include(const Polygon& points);
};

bool Contains(const Polygon& polygon, Point point);
bool Overlap(const Polygon& a, const Polygon& b);

Polygon Ellipse(Point centre, Point radii);
Polygon RoundedRectangle(const Box& box, double radius);
/// A curve through all the points.
Polygon Smooth(const Polygon& points, bool closed);
/// The border of a strip that follows the line.
Polygon Widen(const Polygon& line, double width);
/// Drops the points of a line that it can do without, straying no further than `tolerance`.
Polygon Simplify(const Polygon& line, double tolerance);

}  // namespace Content
