/*
 * Checks a finished scene against the rules for a level, and puts its items in order. FindFaults
 * gathers every fault instead of stopping at the first, so one run shows them all; it tests each
 * item alone, then against the backdrop and the items before it. SpreadItems changes only the
 * order of the items, which none of the rules depends on except in how the faults are worded and
 * listed.
 */
#include "levels/scene/rules.h"

#include <algorithm>
#include <array>
#include <set>

#include <fmt/format.h>

namespace Content {
namespace {

constexpr std::size_t kItemCount = 30;
constexpr int kFewestProps = 150;
constexpr double kRounding = 0.001;
constexpr Box kItemArea{0.1, 0.6, kPictureSize.x - 0.1, kPictureSize.y - 0.2};
// The lower corners are kept free for buttons.
constexpr std::array<Box, 2> kButtons{{{0, 21.6, 2.4, 24}, {14.1, 21.6, 16.5, 24}}};

std::set<std::string> IllustrationsInBackdrop(const Scene& scene) {
    std::set<std::string> names;
    const auto collect = [&](const std::vector<Mark>& marks) {
        for (const Mark& mark : marks) {
            if (const auto* stamp = std::get_if<Stamp>(&mark)) names.insert(stamp->name);
        }
    };
    collect(scene.ground);
    for (const Prop& prop : scene.props) collect(prop.marks);
    return names;
}

void CheckPlace(const Item& item, std::vector<std::string>& faults) {
    const std::string& name = item.stamp.name;
    const Polygon outline = item.stamp.Place(item.outline);
    const Box bounds = Box::Around(outline);
    // The box is inside when it shares its whole area with the item area. A box of 1 by 1 that
    // sticks out by 0.05 shares 0.95 and is reported; the rounding lets through a loss of up to
    // 0.001.
    if (bounds.SharedArea(kItemArea) < bounds.Area() - kRounding) faults.push_back(name + " leaves the picture");
    if (std::ranges::any_of(kButtons, [&](const Box& button) { return Overlap(outline, button.Corners()); })) {
        faults.push_back(name + " lies under a button");
    }
    const double extent = std::max(item.stamp.size.x, item.stamp.size.y);
    if (extent < kSmallestItem - kRounding || extent > kLargestItem + kRounding) {
        faults.push_back(fmt::format("{} is {:.2f} across, not {} to {}", name, extent, kSmallestItem, kLargestItem));
    }
    // Both are in the stamp's own space, so neither needs placing first.
    if (!Contains(item.outline, item.weightedCentre)) faults.push_back(name + " has its centre outside its outline");
}

}  // namespace

std::vector<std::string> FindFaults(const Scene& scene) {
    std::vector<std::string> faults;
    if (scene.items.size() != kItemCount) {
        faults.push_back(fmt::format("has {} items, not {}", scene.items.size(), kItemCount));
    }
    if (scene.propCount < kFewestProps) {
        faults.push_back(fmt::format("has {} props, fewer than {}", scene.propCount, kFewestProps));
    }
    const std::set<std::string> backdrop = IllustrationsInBackdrop(scene);
    for (auto item = scene.items.begin(); item != scene.items.end(); ++item) {
        const std::string& name = item->stamp.name;
        CheckPlace(*item, faults);
        if (backdrop.contains(name)) faults.push_back(name + " is also a prop");
        if (std::ranges::any_of(scene.props, [&](const Prop& prop) { return item->Covers(prop); })) {
            faults.push_back(name + " covers a face");
        }
        // Looking only at earlier items takes each pair once and never compares an item with
        // itself. Three items of one name still give three faults, one for each pair.
        for (auto other = scene.items.begin(); other != item; ++other) {
            if (other->stamp.name == name) faults.push_back(name + " is repeated");
            if (Overlap(item->stamp.Place(item->outline), other->stamp.Place(other->outline))) {
                faults.push_back(name + " overlaps " + other->stamp.name);
            }
        }
    }
    return faults;
}

void SpreadItems(Scene& scene) {
    std::vector<Item>& items = scene.items;
    // Items before `next` are settled. Each pass swaps in the remaining item with the most room,
    // so the room must be worked out afresh as `next` moves on. A count beyond the list leaves the
    // order as it is.
    for (auto next = items.begin() + std::min<std::size_t>(scene.orderedItems, items.size()); next != items.end();
         ++next) {
        const auto room = [&](const Item& item) {
            // The edges count as neighbours too, or every level would begin with its four corners.
            const Point at = item.stamp.centre;
            // An item at (1, 1) gets at most 2 * 1 + 2 = 4 from the edges, while one at the middle
            // of the picture gets up to 18.5.
            double nearest = 2 * std::min({at.x, at.y, kPictureSize.x - at.x, kPictureSize.y - at.y}) + 2;
            for (auto chosen = items.begin(); chosen != next; ++chosen) {
                nearest = std::min(nearest, (chosen->stamp.centre - at).Length());
            }
            return nearest;
        };
        std::iter_swap(next, std::ranges::max_element(next, items.end(), {}, room));
    }
}

}  // namespace Content
