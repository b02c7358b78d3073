#pragma once

#include "engine/core/ordered_map.h"
#include "tavix/inventory/item.h"
#include "tavix/inventory/item_logger.h"

namespace Kleb::Tavix::Inventory {

class TransferInventory;

template <class T>
concept ItemClass = std::derived_from<T, Item> && !std::same_as<T, Item>;

/// Amounts of goods, keyed by the goods' classes. An item is created, and loaded, when it is first used.
class Inventory {
public:
    /// Hears the change that was asked for, and the resulting amount.
    using Listener = Delegate<int, int>;
    using Transferred = std::shared_ptr<TransferInventory>;

    virtual ~Inventory() = default;

    int Get(const ItemType& type) { return ItemOf(type).amount; }
    bool Has(const ItemType& type) { return HasInternal(type); }
    /// Keeps the amount within the item's bounds.
    void Add(const ItemType& type, int diff, const std::string& reason = "");
    void ForceAdd(const ItemType& type, int diff, const std::string& reason = "");
    /// To the item's default amount.
    void Reset(const ItemType& type, const std::string& reason = "") { ResetInternal(type, reason); }
    /// Prepares a move; nothing changes until TransferInventory::To, for which this inventory must still exist.
    Transferred Transfer(const ItemType& type, int diff);
    /// Everything above the default amount: of one item, or of all that have been used so far.
    Transferred TransferAll(const ItemType& type);
    Transferred TransferAll();
    void AddListener(const ItemType& type, const Listener& listener);
    void RemoveListener(const ItemType& type, const Listener& listener);

    // The same, with the class as a type, or by its full name.
    // clang-format off
    template <ItemClass T> int Get() { return Get(ItemType::Of<T>()); }
    template <ItemClass T> bool Has() { return Has(ItemType::Of<T>()); }
    template <ItemClass T> void Add(int diff, const std::string& reason = "") { Add(ItemType::Of<T>(), diff, reason); }
    template <ItemClass T> void ForceAdd(int diff, const std::string& reason = "") { ForceAdd(ItemType::Of<T>(), diff, reason); }
    template <ItemClass T> void Reset(const std::string& reason = "") { Reset(ItemType::Of<T>(), reason); }
    template <ItemClass T> Transferred Transfer(int diff) { return Transfer(ItemType::Of<T>(), diff); }
    template <ItemClass T> Transferred TransferAll() { return TransferAll(ItemType::Of<T>()); }
    template <ItemClass T> void AddListener(const Listener& listener) { AddListener(ItemType::Of<T>(), listener); }
    template <ItemClass T> void RemoveListener(const Listener& listener) { RemoveListener(ItemType::Of<T>(), listener); }

    int Get(std::string_view name) { return Get(Specified(name)); }
    bool Has(std::string_view name) { return Has(Specified(name)); }
    void Add(std::string_view name, int diff, const std::string& reason = "") { Add(Named(name), diff, reason); }
    void ForceAdd(std::string_view name, int diff, const std::string& reason = "") { ForceAdd(Named(name), diff, reason); }
    void Reset(std::string_view name, const std::string& reason = "") { Reset(Named(name), reason); }
    Transferred Transfer(std::string_view name, int diff) { return Transfer(Named(name), diff); }
    Transferred TransferAll(std::string_view name) { return TransferAll(Named(name)); }
    void AddListener(std::string_view name, const Listener& listener) { AddListener(Named(name), listener); }
    void RemoveListener(std::string_view name, const Listener& listener) { RemoveListener(Named(name), listener); }
    // clang-format on

protected:
    virtual ItemLogger* logger() { return nullptr; }
    virtual void AddInternal(const ItemType& type, int diff, const std::string& reason);
    virtual void PostAddToItem(Item& item) = 0;
    virtual void ResetInternal(const ItemType& type, const std::string& reason);
    virtual bool HasInternal(const ItemType& type) { return Get(type) > 0; }
    virtual void PostCreateItem(Item& item) = 0;

    Item& ItemOf(const ItemType& type);

private:
    friend class TransferInventory;

    // Both throw for an unknown name, each with its own error.
    static ItemType Specified(std::string_view name);
    static ItemType Named(std::string_view name);
    void Change(const ItemType& type, int diff, int min, int max, const std::string& reason);

    OrderedMap<ItemType, std::unique_ptr<Item>> storeItemDict;
    OrderedMap<ItemType, Event<int, int>> _valueChangeListeners;
};

/// Stores nothing.
class TemporaryInventory : public Inventory {
protected:
    void PostAddToItem(Item&) override {}
    void PostCreateItem(Item&) override {}
};

/// Amounts on their way from one inventory to another.
class TransferInventory final : public TemporaryInventory {
public:
    /// Takes the amounts from the source and gives them to the destination, each by its own rules.
    void To(Inventory& destination, const std::string& reason = "");

private:
    friend class Inventory;
    explicit TransferInventory(Inventory& source) : _source(source) {}

    Inventory& _source;
};

}  // namespace Kleb::Tavix::Inventory
