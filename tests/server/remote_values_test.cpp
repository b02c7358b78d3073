#include "server/remote_values.h"

#include <bit>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/format.h"

namespace {

using Engine::Format;

/// Orders as `std::less` does, and counts its calls.
struct CountedLess {
    std::size_t* comparisons;
    bool operator()(const std::string& left, const std::string& right) const {
        ++*comparisons;
        return left < right;
    }
};

TEST(RemoteValues, MergingLargeSettingsIntoALargeTableCostsALogarithmOfItInComparisonsForEachSetting) {
    constexpr int kKeys = 100'000;
    // Names of one length, whose order is that of their numbers.
    const auto name = [](int key) { return Format("k{}", kKeys + key); };
    std::size_t comparisons = 0;
    std::map<std::string, std::string, CountedLess> table(CountedLess{&comparisons});
    for (int key = 0; key < kKeys; ++key) table.emplace(name(key), "table");
    // The second half of the table's keys, and as many that it lacks; around them keys that are no remote keys.
    Server::SettingMap settings = {{"country", "FR"}, {"remotely", "no"}, {"server.latency", "0"}};
    for (int key = kKeys / 2; key < kKeys + kKeys / 2; ++key) settings["remote." + name(key)] = std::to_string(key);

    comparisons = 0;
    const Server::RemoteEntries entries = Server::MergeRemoteValues(std::move(table), settings);
    const std::size_t perSetting = comparisons / kKeys;
    // A tree's depth is at most twice the logarithm of its size, and a found key is compared once more.
    EXPECT_LE(perSetting, 2 * std::bit_width(unsigned{kKeys}) + 1);

    ASSERT_EQ(entries.size(), kKeys + kKeys / 2);
    for (int key = 0; key < kKeys + kKeys / 2; ++key) {
        const auto& [entry, value] = entries[key];
        ASSERT_EQ(entry, name(key));
        ASSERT_EQ(value, key < kKeys / 2 ? "table" : std::to_string(key)) << entry;
    }
}

}  // namespace
