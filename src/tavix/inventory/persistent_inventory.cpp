/*
 * Loads and saves items as text in the preference store. A counted item keeps its amount there,
 * while DurablePersistentInventory treats the amount of a durable item as minutes that
 * PostAddToItem moves into the expiry.
 */
#include "tavix/inventory/persistent_inventory.h"

#include <algorithm>

#include "engine/storage/prefs.h"
#include "engine/time/packed_date_time.h"
#include "tavix/servicelocator/types/value_text.h"

namespace Kleb::Tavix::Inventory {
namespace {

// Enough for the magnitude of any int, 2147483648 at most, so the padding length can't go below
// zero.
constexpr std::size_t kStoredDigits = 10;

template <class T>
T Stored(const std::string& key) {
    return ServiceLocator::Convert<T>(Prefs::GetString(key, "0"));
}

void SetExpiry(DurableItem& item, DateTime expiry) {
    item.expirationDate = expiry;
    Prefs::SetString(item.finalKey, ToText(PackDateTime(expiry)));
}

}  // namespace

void PersistentInventory::PostCreateItem(Item& item) {
    item.finalKey = PlainKey(item);
    item.amount = Stored<int>(item.finalKey);
}

void PersistentInventory::PostAddToItem(Item& item) {
    // Widened first, since the lowest int has no positive counterpart. An amount of -42 is stored
    // as -0000000042.
    const std::string digits = ToText(std::abs(std::int64_t{item.amount}));
    Prefs::SetString(item.finalKey,
                     (item.amount < 0 ? "-" : "") + std::string(kStoredDigits - digits.size(), '0') + digits);
}

void DurablePersistentInventory::PostCreateItem(Item& item) {
    auto* durable = dynamic_cast<DurableItem*>(&item);
    if (!durable) return PersistentInventory::PostCreateItem(item);
    const std::string plainKey = PlainKey(item);
    item.finalKey = plainKey + ".Expr";
    durable->expirationDate = UnpackDateTime(Stored<std::int64_t>(item.finalKey)).value();

    // Older versions stored the minutes left under the plain key.
    if (!Prefs::HasKey(plainKey)) return;
    SetExpiry(*durable, DateTime::Now().AddMinutes(Stored<int>(plainKey)));
    // Without this, each load would grant the minutes again, counted from the current time.
    Prefs::DeleteKey(plainKey);
}

void DurablePersistentInventory::PostAddToItem(Item& item) {
    auto* durable = dynamic_cast<DurableItem*>(&item);
    if (!durable) return PersistentInventory::PostAddToItem(item);
    // Counts from the later of expiry and now: 30 minutes added at 12:00 give 12:40 if the expiry
    // was 12:10, and 12:30 if it had passed. The amount returns to 0, so the next add brings only
    // its own minutes.
    SetExpiry(*durable, std::max(durable->expirationDate, DateTime::Now()).AddMinutes(std::exchange(item.amount, 0)));
}

void DurablePersistentInventory::AddInternal(const ItemType& type, int diff, const std::string& reason) {
    // ForceAdd is not held back by an active pair, as it calls Change directly.
    if (diff >= 0 || !IsPairActive(type)) PersistentInventory::AddInternal(type, diff, reason);
}

bool DurablePersistentInventory::IsPairActive(const ItemType& type) {
    const auto* paired = dynamic_cast<const IDurablePaired*>(&ItemOf(type));
    return paired && dynamic_cast<DurableItem&>(ItemOf(paired->durableItemPair())).expirationDate > DateTime::Now();
}

}  // namespace Kleb::Tavix::Inventory
