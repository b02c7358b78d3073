/*
 * Changes item amounts and passes each change to the storage hook, the logger and the listeners.
 * Add, Reset and transfers go through the virtual AddInternal, where a subclass can step in, while
 * ForceAdd goes straight to Change with the full int range. A transfer is itself an inventory,
 * which collects amounts until To passes them on.
 */
#include "tavix/inventory/inventory.h"

#include "engine/math/math.h"
#include "tavix/tools/safe_listener_extensions.h"

namespace Kleb::Tavix::Inventory {
namespace {

using Limits = std::numeric_limits<int>;

// Subtracts as doubles, which hold the difference of two ints exactly; in int, 0 minus the lowest
// int would overflow.
int Difference(int a, int b) { return ToInt(static_cast<double>(a) - b); }

// Negative below the default. At amount 3 and default 5 it is -2, which a transfer with minimum 0
// clamps to 0, so nothing moves.
int Surplus(const Item& item) { return Difference(item.amount, item.defaultAmount()); }

}  // namespace

ItemType Inventory::Specified(std::string_view name) {
    if (auto type = ItemType::Find(name)) return *type;
    throw std::invalid_argument("Couldn't find specified item type");
}

ItemType Inventory::Named(std::string_view name) {
    if (auto type = ItemType::Find(name)) return *type;
    throw std::out_of_range(Format("Could not load type '{}'.", name));
}

Item& Inventory::ItemOf(const ItemType& type) {
    if (const auto* known = storeItemDict.Find(type)) return **known;
    auto item = type.Create();
    // Runs before the item is stored: if loading throws, no half-made item stays behind and the
    // next use tries again.
    PostCreateItem(*item);
    return *(storeItemDict[type] = std::move(item));
}

void Inventory::Add(const ItemType& type, int diff, const std::string& reason) {
    type.RequireItem();
    AddInternal(type, diff, reason);
}

void Inventory::AddInternal(const ItemType& type, int diff, const std::string& reason) {
    if (diff != 0) Change(type, diff, ItemOf(type).minAmount(), ItemOf(type).maxAmount(), reason);
}

void Inventory::ForceAdd(const ItemType& type, int diff, const std::string& reason) {
    type.RequireItem();
    if (diff != 0) Change(type, diff, Limits::min(), Limits::max(), reason);
}

void Inventory::Change(const ItemType& type, int diff, int min, int max, const std::string& reason) {
    Item& item = ItemOf(type);
    // Summed in 64 bits, so it can't wrap before the clamping. With amount 8, diff 5 and max 10
    // the amount becomes 10, and listeners hear 5 and 10.
    const std::int64_t sum = std::int64_t{item.amount} + diff;
    item.amount = sum < min ? min : sum > max ? max : static_cast<int>(sum);
    // Comes before the log and the listeners, which read the amount that this hook leaves behind.
    PostAddToItem(item);
    const auto* loggable = dynamic_cast<const ILoggable*>(&item);
    if (logger() && loggable) logger()->Log(loggable->itemId(), diff, item.amount, reason);
    if (const auto* listeners = _valueChangeListeners.Find(type)) {
        Tools::SafeListenerExtensions::SafeInvoke(*listeners, diff, item.amount);
    }
}

void Inventory::ResetInternal(const ItemType& type, const std::string& reason) {
    AddInternal(type, Difference(ItemOf(type).defaultAmount(), Get(type)), reason);
}

Inventory::Transferred Inventory::Transfer(const ItemType& type, int diff) {
    Transferred transfer(new TransferInventory(*this));
    transfer->Add(type, diff);
    return transfer;
}

Inventory::Transferred Inventory::TransferAll(const ItemType& type) { return Transfer(type, Surplus(ItemOf(type))); }

Inventory::Transferred Inventory::TransferAll() {
    Transferred transfer(new TransferInventory(*this));
    for (const auto& [type, item] : storeItemDict) transfer->Add(type, Surplus(*item));
    return transfer;
}

void Inventory::AddListener(const ItemType& type, const Listener& listener) {
    type.RequireItem();
    _valueChangeListeners[type] += listener;
}

void Inventory::RemoveListener(const ItemType& type, const Listener& listener) {
    type.RequireItem();
    auto* listeners = _valueChangeListeners.Find(type);
    if (!listeners) return;
    *listeners -= listener;
    if (listeners->IsEmpty()) _valueChangeListeners.erase(type);
}

void TransferInventory::To(Inventory& destination, const std::string& reason) {
    // The amounts stay in the transfer, so a second call would move them again.
    for (const auto& [type, item] : storeItemDict) {
        _source.AddInternal(type, Difference(0, item->amount), reason);
        destination.AddInternal(type, item->amount, reason);
    }
}

}  // namespace Kleb::Tavix::Inventory
