/*
 * Paints whole levels into PNG files, either many on one sheet or a single one with its outlines
 * marked. Both ways go through PaintLevel, which composes the same layers directly on a canvas
 * instead of making a bundle. The rules are checked only after the PNG is saved, so that order
 * must stay if faulty levels are to remain visible.
 */
#include "levels/output/preview.h"

#include <algorithm>

#include "levels/output/canvas.h"
#include "levels/output/publisher.h"

namespace Content {
namespace {

constexpr std::size_t kMostColumns = 6;
constexpr double kSheetWidth = 2400;
constexpr double kGutter = 0.3;
constexpr double kSharpest = 150;
constexpr Colour kMarking{1, 0, 0.8};

Canvas PaintLevel(const Scene& scene, double pixelsPerUnit, Illustrations& illustrations) {
    Canvas canvas({0, 0, kPictureSize.x, kPictureSize.y}, pixelsPerUnit, illustrations);
    canvas.PaintBackdrop(scene);
    // All shadows come before the first item, so that no shadow darkens a neighbour that was
    // painted earlier.
    for (const Item& item : scene.items) canvas.PaintShadow(item);
    for (const Item& item : scene.items) canvas.Paint(item.stamp);
    return canvas;
}

}  // namespace

void DrawSheet(const Project& project, const std::vector<std::string>& ids, const std::filesystem::path& png) {
    const std::size_t columns = std::min(kMostColumns, ids.size());
    // Rounds up: 8 levels in 6 columns need (8 + 5) / 6 = 2 rows.
    const std::size_t rows = (ids.size() + columns - 1) / columns;
    const auto corner = [](std::size_t column, std::size_t row) {
        return Point{(kPictureSize.x + kGutter) * static_cast<double>(column),
                     (kPictureSize.y + kGutter) * static_cast<double>(row)};
    };
    // The corner just past the last cell includes one gutter too many in each direction.
    const Point size = corner(columns, rows) - Point{kGutter, kGutter};
    const double pixelsPerUnit = kSheetWidth / size.x;

    std::vector<Scene> scenes(ids.size());
    // Sized in advance, so that each worker writes only to its own slot and no lock is needed.
    std::vector<Picture> pictures(ids.size(), Picture(0, 0));
    InParallel(ids.size(), [&](std::size_t i) {
        // One for each level, because measuring a drawing stores the result inside the object,
        // which threads must not do at the same time.
        Illustrations illustrations(project.Icons());
        scenes[i] = project.Compose(ids[i], illustrations);
        pictures[i] = PaintLevel(scenes[i], pixelsPerUnit, illustrations).ToPicture();
    });

    Illustrations none(project.Icons());
    Canvas sheet({0, 0, size.x, size.y}, pixelsPerUnit, none);
    for (std::size_t i = 0; i < ids.size(); ++i) sheet.Paint(pictures[i], corner(i % columns, i / columns));
    sheet.SavePng(png);
    InParallel(ids.size(), [&](std::size_t i) { RequireRules(scenes[i], project.SourceFile(ids[i])); });
}

void DrawOutlines(const Project& project, const std::string& id, const std::filesystem::path& png) {
    Illustrations illustrations(project.Icons());
    const Scene scene = project.Compose(id, illustrations);
    Canvas canvas = PaintLevel(scene, kSharpest, illustrations);
    for (const Item& item : scene.items) {
        Polygon outline = item.stamp.Place(item.outline);
        // Repeats the first corner, so that the drawn line returns to where it began.
        outline.push_back(outline.front());
        canvas.Paint(Shape{.points = outline, .colour = kMarking, .lineWidth = 0.03});
        canvas.Paint(Shape{.points = item.stamp.Place(Ellipse(item.weightedCentre, {0.06, 0.06})), .colour = kMarking});
    }
    canvas.SavePng(png);
    RequireRules(scene, project.SourceFile(id));
}

}  // namespace Content
