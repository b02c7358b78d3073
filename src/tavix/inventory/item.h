#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/date_time.h"
#include "tavix/servicelocator/exceptions.h"

namespace Kleb::Tavix::Inventory {

/// One kind of good in one inventory. Each kind is a class, derived from ConsumableItem or DurableItem.
class Item {
public:
    virtual ~Item() = default;

    virtual std::string key() const = 0;
    virtual int maxAmount() const { return std::numeric_limits<int>::max(); }
    virtual int minAmount() const { return 0; }
    virtual int defaultAmount() const { return 0; }

    int amount = 0;
    /// The preference key, in a persistent inventory.
    std::string finalKey;

private:
    friend class ConsumableItem;
    friend class DurableItem;
    Item() = default;
};

/// A good that is counted.
class ConsumableItem : public Item {};

/// A good that lasts: adding to it adds minutes.
class DurableItem : public Item {
public:
    DateTime expirationDate;
};

/// A class as a value. Naming a class through Of also makes it known by its full name.
class ItemType {
public:
    template <class T>
    static ItemType Of() {
        ItemType type(typeid(T));
        if constexpr (std::is_base_of_v<Item, T> && !std::is_abstract_v<T>)
            type._create = [] { return std::make_unique<T>(); };
        Publish(type);
        return type;
    }
    static std::optional<ItemType> Find(std::string_view fullName);

    /// Throws std::invalid_argument unless the class is an item.
    void RequireItem() const;
    std::unique_ptr<Item> Create() const;
    bool operator==(const ItemType& other) const { return _key == other._key; }

private:
    explicit ItemType(ServiceLocator::TypeKey key) : _key(key) {}
    static void Publish(const ItemType& type);

    ServiceLocator::TypeKey _key;
    std::function<std::unique_ptr<Item>()> _create;
};

/// Only the changes of such items are logged.
struct ILoggable {
    virtual ~ILoggable() = default;
    virtual std::string itemId() const = 0;
};

/// While its durable partner is active, such an item counts as present and is not used up.
struct IDurablePaired {
    virtual ~IDurablePaired() = default;
    virtual ItemType durableItemPair() const = 0;
};

}  // namespace Kleb::Tavix::Inventory
