/*
 * Arranges children in rows, stacks or grids and resizes objects to fit their content. The Layout
 * entry points fit the canvases first, then hand groups and fitters to Solve. A group turns its
 * children into cells, measures them as one block, shares out or aligns the spare room, and writes
 * each cell back to its child. Both Arrange and PreferredSize measure through BlockSize, so a
 * fitted group gets the size that its arrangement takes up.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/scene/roster.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Engine {
namespace {

using Direction = LayoutGroup::Direction;

// A working copy of a child's place in the group. Arrange may change `size`; the child itself
// changes only in Put.
struct Cell {
    SceneObject* object;
    Vec2 size;
    float flexible;
    bool joined;
};

std::vector<Cell> CellsOf(const SceneObject& parent, Vec2 parentSize) {
    std::vector<Cell> cells;
    for (SceneObject* child : parent.Children()) {
        const auto* element = child->GetComponent<LayoutElement>();
        if (!child->IsActiveSelf() || (element && element->ignoreLayout)) continue;
        // The size that the anchors give now. Once Put has joined the anchors, the first term is
        // zero and `sizeDelta` alone carries the size into the next pass.
        const Vec2 size = parentSize * (child->anchorMax - child->anchorMin) + child->sizeDelta;
        cells.push_back({child, size, element ? element->flexible : 0, element && element->joinsTheOneBefore});
    }
    return cells;
}

/// `corner` is the cell's top left, measured from the parent's with y down.
void Put(const Cell& cell, Vec2 corner) {
    SceneObject& object = *cell.object;
    object.anchorMin = object.anchorMax = {0, 1};
    object.sizeDelta = cell.size;
    // The anchor is the parent's top left with y up, so the cell's lower left is found first and
    // the pivot's share added. Corner (10, 20), size (100, 40) and a central pivot give (10, -60)
    // + (50, 20) = (60, -40).
    object.anchoredPosition = Vec2(corner.x, -corner.y - cell.size.y) + cell.size * object.pivot;
}

int MainAxis(const LayoutGroup& group) { return group.direction == Direction::Row ? 0 : 1; }

int ColumnsOf(const LayoutGroup& group, float room) {
    if (group.columns > 0) return group.columns;
    // A row of n cells has n - 1 gaps, so one more gap is added to the room before dividing: 320
    // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.01 keeps rounding from
    // losing a column that just fits.
    return std::max(1, FloorToInt((room + group.spacing.x + 0.01f) / (group.cellSize.x + group.spacing.x)));
}

Vec2 BlockSize(const LayoutGroup& group, const std::vector<Cell>& cells, float room) {
    const auto count = static_cast<int>(cells.size());
    if (count == 0) return Vec2(0);
    if (group.direction == Direction::Grid) {
        const int columns = std::min(ColumnsOf(group, room), count);
        // Rows are rounded up: 7 cells in 3 columns take (7 + 2) / 3 = 3.
        return Vec2(columns, (count + columns - 1) / columns) * (group.cellSize + group.spacing) - group.spacing;
    }
    const int along = MainAxis(group);
    Vec2 size(0);
    // The first cell is skipped, as it has no gap before it to lose. The early return for no cells
    // keeps `begin() + 1` valid.
    const auto joined = std::ranges::count_if(cells.begin() + 1, cells.end(), &Cell::joined);
    size[along] = group.spacing[along] * static_cast<float>(count - 1 - joined);
    for (const Cell& cell : cells) {
        // Flexible cells count as nothing here, so that the spare room Arrange works out is all
        // theirs to share.
        size[along] += cell.flexible > 0 ? 0 : cell.size[along];
        size[1 - along] = std::max(size[1 - along], cell.size[1 - along]);
    }
    return size;
}

int DepthOf(const SceneObject* object) { return object ? 1 + DepthOf(object->Parent()) : 0; }

/// Widths flow down the hierarchy, then content sizes flow up, and then everything takes its final place.
void Solve(const std::vector<LayoutGroup*>& groups, const std::vector<SizeFitter*>& fitters) {
    const auto byDepth = [](const auto& components) {
        std::vector<std::pair<int, typename std::decay_t<decltype(components)>::value_type>> sorted;
        for (auto* component : components) sorted.emplace_back(DepthOf(component->Object()), component);
        std::ranges::sort(sorted);
        return sorted;
    };
    const auto outerFirst = byDepth(groups);
    // Outer groups go first because arranging one may resize the groups inside it.
    for (const auto& [depth, group] : outerFirst) group->Arrange();
    bool resized = false;
    const auto sortedFitters = byDepth(fitters);
    // Deepest first, so that an outer fitter measures inner objects already fitted.
    for (auto entry = sortedFitters.rbegin(); entry != sortedFitters.rend(); ++entry) {
        const Vec2 before = entry->second->Object()->sizeDelta;
        entry->second->Fit();
        resized = resized || before != entry->second->Object()->sizeDelta;
    }
    if (!resized) return;
    for (const auto& [depth, group] : outerFirst) group->Arrange();
}

template <class T>
std::vector<T*> EnabledBelow(SceneObject* root) {
    auto components = root->GetComponentsInChildren<T>(true);
    std::erase_if(components, [](T* component) { return !component->IsEnabled(); });
    return components;
}

}  // namespace

void LayoutGroup::OnCreate() { Roster<LayoutGroup>::Join(this); }

Vec2 LayoutGroup::PreferredSize() const {
    const Vec2 size = Object()->Size();
    return BlockSize(*this, CellsOf(*Object(), size), size.x - padding.Total().x) + padding.Total();
}

void LayoutGroup::Arrange() {
    const Vec2 room = Object()->Size() - padding.Total();
    // Alignment has y up and corners have y down, so y is flipped: (0, 1) gathers the cells at the
    // top left.
    const Vec2 gather(alignment.x, 1 - alignment.y);
    const Vec2 origin(padding.left, padding.top);
    std::vector<Cell> cells = CellsOf(*Object(), room + padding.Total());
    const Vec2 spare = room - BlockSize(*this, cells, room.x);

    if (direction == Direction::Grid) {
        const int perRow = ColumnsOf(*this, room.x);
        for (int i = 0; Cell & cell : cells) {
            cell.size = cellSize;
            Put(cell, origin + spare * gather + Vec2(i % perRow, i / perRow) * (cellSize + spacing));
            ++i;
        }
        return;
    }

    const int along = MainAxis(*this);
    float shares = 0;
    for (const Cell& cell : cells) shares += cell.flexible;
    float pen = shares > 0 ? 0 : spare[along] * gather[along];
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        // With 300 of room, a fixed cell of 100, two gaps of 10 and shares of 1 and 3, the spare
        // 180 splits into 45 and 135. When the cells overflow, flexible ones shrink to zero rather
        // than below it.
        if (cell.flexible > 0) cell.size[along] = std::max(spare[along], 0.0f) * cell.flexible / shares;
        if (stretchAcross) cell.size[1 - along] = room[1 - along];
        Vec2 corner = (room - cell.size) * gather;
        corner[along] = pen;
        Put(cell, origin + corner);
        pen += cell.size[along] + (i + 1 < cells.size() && cells[i + 1].joined ? 0 : spacing[along]);
    }
}

void SizeFitter::OnCreate() { Roster<SizeFitter>::Join(this); }

void SizeFitter::Fit() {
    const Vec2 size = Object()->Size();
    Vec2 wanted = size;
    if (const auto* group = GetComponent<LayoutGroup>()) {
        wanted = group->PreferredSize();
    } else if (auto* graphic = GetComponent<Graphic>()) {
        // A width of 0 asks for the content's natural width; otherwise the height is measured at
        // the present width.
        wanted = graphic->PreferredSize(fitWidth ? 0 : size.x);
    }
    wanted = {fitWidth ? wanted.x : size.x, fitHeight ? wanted.y : size.y};
    // Differences this small leave `sizeDelta` alone, which lets Solve skip its second
    // arrangement.
    if (Distance(wanted, size) > 0.01f) Object()->SetSize(wanted);
}

void Layout::Rebuild(SceneObject* root) {
    if (Canvas* canvas = Canvas::RootOf(root)) canvas->Fit();
    Solve(EnabledBelow<LayoutGroup>(root), EnabledBelow<SizeFitter>(root));
}

void Layout::RebuildAll() {
    Canvas::FitAll();
    Solve(Roster<LayoutGroup>::Active(), Roster<SizeFitter>::Active());
}

}  // namespace Engine
