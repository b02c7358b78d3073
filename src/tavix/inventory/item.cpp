/*
 * Keeps one list of the classes named through ItemType::Of, so that Find can look them up by full
 * name and Create can make their items.
 */
#include "tavix/inventory/item.h"

#include <algorithm>
#include <vector>

#include "engine/core/static.h"

namespace Kleb::Tavix::Inventory {
namespace {

struct KnownTypes {
    std::vector<ItemType> types;
};

}  // namespace

void ItemType::Publish(const ItemType& type) {
    auto& types = Static<KnownTypes>().types;
    if (std::ranges::count(types, type) == 0) types.push_back(type);
}

std::optional<ItemType> ItemType::Find(std::string_view fullName) {
    for (const ItemType& type : Static<KnownTypes>().types) {
        if (type._key.FullName() == fullName) return type;
    }
    return std::nullopt;
}

void ItemType::RequireItem() const {
    // Of sets _create only for concrete classes derived from Item, so an empty one marks any other
    // class.
    if (!_create)
        throw std::invalid_argument(_key.FullName() + " is not a inventory item. Derive it from BaseInventoryItem.");
}

std::unique_ptr<Item> ItemType::Create() const {
    RequireItem();
    return _create();
}

}  // namespace Kleb::Tavix::Inventory
