#pragma once

#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/local_server.h"

namespace Server {

/// What the settings' keys for remote values begin with.
constexpr std::string_view kRemotePrefix = "remote.";

using RemoteEntries = std::vector<std::pair<std::string, std::string>>;

/// The remote answer's entries: the table's in its order, each with the settings' value where they hold one, then the
/// keys that only the settings hold, in their order. Each setting costs one look-up in the table, a number of key
/// comparisons that grows with the logarithm of its size. The key is made from a name and turned back into one
/// explicitly, so that a key whose comparisons are counted can stand in for the name.
template <class Key, class Less>
RemoteEntries MergeRemoteValues(std::map<Key, std::string, Less> table, const SettingMap& settings) {
    RemoteEntries added;
    // The remote keys lie side by side in the settings, which are sorted.
    for (auto setting = settings.lower_bound(std::string(kRemotePrefix));
         setting != settings.end() && setting->first.starts_with(kRemotePrefix); ++setting) {
        std::string name = setting->first.substr(kRemotePrefix.size());
        if (const auto known = table.find(Key(name)); known != table.end()) {
            known->second = setting->second;
        } else {
            added.emplace_back(std::move(name), setting->second);
        }
    }
    RemoteEntries entries;
    entries.reserve(table.size() + added.size());
    for (auto& [key, value] : table) entries.emplace_back(std::string(key), std::move(value));
    std::move(added.begin(), added.end(), std::back_inserter(entries));
    return entries;
}

}  // namespace Server
