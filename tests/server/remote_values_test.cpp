#include "server/remote_values.h"

#include <bit>
#include <compare>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/format.h"

namespace {

using Engine::Format;

/// A name whose every comparison is counted, however it is compared: a look-up that scans the table with `==` counts
/// as one that walks the tree with `<`. It does not turn into a name unasked, so that no comparison can go uncounted.
struct CountedKey {
    static inline std::size_t comparisons = 0;
    std::string name;

    explicit CountedKey(std::string text) : name(std::move(text)) {}
    explicit operator std::string() const { return name; }
    bool operator==(const CountedKey& other) const {
        ++comparisons;
        return name == other.name;
    }
    std::strong_ordering operator<=>(const CountedKey& other) const {
        ++comparisons;
        return name <=> other.name;
    }
};

TEST(RemoteValues, MergingLargeSettingsIntoALargeTableCostsALogarithmOfItInComparisonsForEachSetting) {
    constexpr int kKeys = 100'000;
    // Names of one length, whose order is that of their numbers.
    const auto name = [](int key) { return Format("k{}", kKeys + key); };
    std::map<CountedKey, std::string, std::less<>> table;
    for (int key = 0; key < kKeys; ++key) table.emplace(name(key), "table");
    // The second half of the table's keys, and as many that it lacks; around them keys that are no remote keys.
    Server::SettingMap settings = {{"country", "FR"}, {"remotely", "no"}, {"server.latency", "0"}};
    for (int key = kKeys / 2; key < kKeys + kKeys / 2; ++key) settings["remote." + name(key)] = std::to_string(key);

    CountedKey::comparisons = 0;
    const Server::RemoteEntries entries = Server::MergeRemoteValues(std::move(table), settings);
    const std::size_t perSetting = CountedKey::comparisons / kKeys;
    // A tree's depth is at most twice the logarithm of its size, and a found key is compared once more; a scan of the
    // table costs thousands. Every path from a tree's root to its leaves holds at least half of the logarithm, so a
    // setting that is not looked up in the table at all shows too.
    const int logarithm = std::bit_width(unsigned{kKeys});
    EXPECT_LE(perSetting, 2 * logarithm + 1);
    EXPECT_GE(perSetting, logarithm / 2);

    ASSERT_EQ(entries.size(), kKeys + kKeys / 2);
    for (int key = 0; key < kKeys + kKeys / 2; ++key) {
        const auto& [entry, value] = entries[key];
        ASSERT_EQ(entry, name(key));
        ASSERT_EQ(value, key < kKeys / 2 ? "table" : std::to_string(key)) << entry;
    }
}

}  // namespace
