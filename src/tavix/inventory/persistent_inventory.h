#pragma once

#include "tavix/inventory/inventory.h"

namespace Kleb::Tavix::Inventory {

/// Keeps each amount in the preference store, as ten digits under "<prefix>.<key>". An absent amount is 0, and one that
/// is not a number throws whenever the item is used.
class PersistentInventory : public Inventory {
protected:
    virtual std::string KeyPrefix() const = 0;

    void PostAddToItem(Item& item) override;
    void PostCreateItem(Item& item) override;
    std::string PlainKey(const Item& item) const { return KeyPrefix() + "." + item.key(); }
};

/// Also keeps the expiry of each durable item, under "<prefix>.<key>.Expr", and honours the pairings with them.
class DurablePersistentInventory : public PersistentInventory {
protected:
    void AddInternal(const ItemType& type, int diff, const std::string& reason) override;
    bool HasInternal(const ItemType& type) override { return Get(type) > 0 || IsPairActive(type); }
    void PostAddToItem(Item& item) override;
    void PostCreateItem(Item& item) override;

private:
    bool IsPairActive(const ItemType& type);
};

}  // namespace Kleb::Tavix::Inventory
