/*
 * Holds the out-of-line parts of the flat geometry, number conversion and colour parsing. The
 * functions keep no state, and they give odd input a defined result: conversions saturate, a
 * near-zero vector normalises to zero, a collapsed mapping inverts to zero and malformed colour
 * text yields nothing.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Engine {
namespace {

template <class T>
T Saturate(double value) {
    using Limits = std::numeric_limits<T>;
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    // The largest 64-bit integer rounds up to 2^63 as a double, so equality must saturate too;
    // casting that value would overflow.
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<T>(value);
}

Vec2 Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vec2 Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

}  // namespace

int ToInt(double value) { return Saturate<int>(value); }

std::int64_t ToLong(double value) { return Saturate<std::int64_t>(value); }

// The tolerance grows with the values: about 0.001 near 1000, while zero matches only zero.
bool Approximately(float a, float b) { return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b)); }

Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vec2(0);
}

Vec2 UnitVector(float degrees) {
    return {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)};
}

// Rectangles that lie apart give a maximum below the minimum, which IsEmpty reports: x from 0 to 2
// and from 5 to 8 gives 5 to 2.
Rect Rect::Intersection(const Rect& other) const { return {Max(min, other.min), Min(max, other.max)}; }

Rect Rect::Including(Vec2 point) const { return {Min(min, point), Max(max, point)}; }

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    const Vec2 right = degrees == 0 ? Vec2(1, 0) : UnitVector(degrees);
    return {right * scale.x, Vec2(-right.y, right.x) * scale.y, position};
}

Rect Affine::Bounds(const Rect& rect) const {
    // Growth starts at a mapped corner, because a default Rect would pull the zero point into the
    // result.
    const Vec2 corner = Point(rect.min);
    return Rect{corner, corner}
        .Including(Point(rect.max))
        .Including(Point({rect.min.x, rect.max.y}))
        .Including(Point({rect.max.x, rect.min.y}));
}

Affine Affine::Inverse() const {
    const float determinant = Determinant();
    if (!std::isnormal(determinant)) return {Vec2(0), Vec2(0), Vec2(0)};
    Affine inverse{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant};
    // Undoing the mapping takes the origin away before the axes are inverted, so the new origin is
    // the old one, negated and passed through the inverted axes.
    inverse.origin = -inverse.Vector(origin);
    return inverse;
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    const std::size_t digits = text.size() <= 4 ? 1 : 2;
    if (text.size() != 3 * digits && text.size() != 4 * digits) return std::nullopt;
    float channels[] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size() / digits; ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        // Each digit of the channel must be consumed, so "1G" fails instead of reading as 1. For
        // "#F80" the channels become 15/15, 8/15 and 0, and opacity stays 1.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        channels[i] = static_cast<float>(value) / (digits == 1 ? 0xF : 0xFF);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Engine
