#pragma once

namespace Content {

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const Colour&) const = default;

    /// Lighter, or darker when `percent` is negative. As in a painting, light is warm and shade is cool.
    Colour Lit(double percent) const {
        const double t = percent / 100;
        if (t < 0) return {red * (1 + t), green * (1 + t * 1.05), blue * (1 + t * 0.8), alpha};
        return {red + (1 - red) * t, green + (1 - green) * t, blue + (1 - blue) * t * 0.85, alpha};
    }
    Colour Faded(double opacity) const { return {red, green, blue, alpha * opacity}; }
};

}  // namespace Content
