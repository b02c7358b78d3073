/*
 * Turns a rendered illustration into the outline and centre that an Item carries. The picture
 * becomes a mask of inked cells, which is grown by a slack, walked around and simplified into a
 * polygon. The centre is picked from the ungrown ink. Both then go from cells to units around the
 * stamp's centre.
 */
#include "levels/scene/outline.h"

#include <algorithm>
#include <array>

namespace Content {
namespace {

constexpr double kCellsPerUnit = 40;
// All in cells. The slack forgives a finger that just misses.
constexpr int kSlack = 3;
constexpr int kWidestSlack = 14;
constexpr double kTolerance = 1.2;
constexpr double kThickEnough = 6;

struct Cell {
    int x = 0;
    int y = 0;

    bool operator==(const Cell&) const = default;
    Cell operator+(Cell other) const { return {x + other.x, y + other.y}; }
    Point Centre() const { return {x + 0.5, y + 0.5}; }
};

/// Which cells of a picture are inked. Its border is always clear.
class Mask {
public:
    explicit Mask(Picture picture) : _picture(std::move(picture)) {}

    bool Has(Cell cell) const { return _picture.At(cell.x, cell.y) >> 31; }
    Point Middle() const { return {_picture.width / 2.0, _picture.height / 2.0}; }

    std::vector<Cell> Cells() const {
        std::vector<Cell> cells;
        for (int y = 0; y < _picture.height; ++y) {
            for (int x = 0; x < _picture.width; ++x) {
                if (Has({x, y})) cells.push_back({x, y});
            }
        }
        return cells;
    }

    // Reads the cells of the ungrown mask, so the growth does not feed on itself. At radius 3, the
    // row two above a cell gets a reach of 2, so 5 cells. The ink needs at least `radius` clear
    // cells around it.
    Mask Grown(int radius) const {
        Mask grown = *this;
        for (const Cell cell : Cells()) {
            for (int y = -radius; y <= radius; ++y) {
                const int reach = static_cast<int>(std::sqrt(radius * radius - y * y));
                std::fill_n(&grown._picture.At(cell.x - reach, cell.y + y), 2 * reach + 1, ~0u);
            }
        }
        return grown;
    }

    /// The distance to the nearest clear cell, up to `limit`.
    double Thickness(Cell cell, int limit) const {
        double nearest = limit;
        for (int y = -limit; y <= limit; ++y) {
            for (int x = -limit; x <= limit; ++x) {
                if (!Has(cell + Cell{x, y})) nearest = std::min(nearest, std::hypot(x, y));
            }
        }
        return nearest;
    }

private:
    Picture _picture;
};

/// Walks clockwise around the topmost patch of ink.
Polygon Border(const Mask& mask) {
    constexpr std::array<Cell, 8> kAround{{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    const Cell start = mask.Cells().front();
    Polygon border;
    Cell cell = start;
    std::size_t heading = 0;
    do {
        border.push_back(cell.Centre());
        // Turns back a quarter, then sweeps clockwise to the first inked neighbour, which keeps
        // the clear side on the left. The sweep ends only at ink, so the cell must have a
        // neighbour; growing provides one.
        heading = (heading + 6) % kAround.size();
        while (!mask.Has(cell + kAround[heading])) heading = (heading + 1) % kAround.size();
        cell = cell + kAround[heading];
    } while (cell != start);
    return border;
}

/// Widens the slack until separate patches of ink have run together.
Polygon BorderOfAll(const Mask& ink) {
    const std::vector<Cell> cells = ink.Cells();
    // Border follows a single patch, so ink outside it calls for more slack. Patches side by side
    // join across 6 clear cells at slack 3 and across 28 at slack 14, where the border is returned
    // even if ink remains outside.
    for (int slack = kSlack;; ++slack) {
        const Polygon border = Border(ink.Grown(slack));
        const auto inside = [&](Cell cell) { return Contains(border, cell.Centre()); };
        if (slack == kWidestSlack || std::ranges::all_of(cells, inside)) return border;
    }
}

Point WeightedCentre(const Mask& ink) {
    const std::vector<Cell> cells = ink.Cells();
    Point centroid;
    for (const Cell cell : cells) centroid = centroid + cell.Centre() * (1.0 / static_cast<double>(cells.size()));
    std::vector<double> scores;
    for (const Cell cell : cells) {
        // One cell of thickness outweighs three of distance: thickness 6 scores 18 and thickness 2
        // scores 6, so the thicker cell wins until it lies 12 cells further out.
        scores.push_back(3 * ink.Thickness(cell, kThickEnough) - (cell.Centre() - centroid).Length());
    }
    return cells[std::ranges::max_element(scores) - scores.begin()].Centre();
}

}  // namespace

void TraceOutline(Item& item, Illustrations& illustrations) {
    // The margin holds the widest growth and 2 clear cells more, so neither Grown nor Border
    // reaches past the picture.
    const Mask ink(illustrations.Render(item.stamp, kCellsPerUnit, kWidestSlack + 2));
    const auto local = [&](Point point) { return (point - ink.Middle()) * (1 / kCellsPerUnit); };
    item.outline = Simplify(BorderOfAll(ink), kTolerance);
    item.outline.pop_back();
    for (Point& point : item.outline) point = local(point);
    item.weightedCentre = local(WeightedCentre(ink));
}

}  // namespace Content
