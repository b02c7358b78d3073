#pragma once

#include <vector>

#include "brenic/tools/bundles/bundle_data.h"
#include "engine/core/ordered_map.h"

namespace Kleb::Brenic::Tools::Internal {

/// The records of the cached bundles by name, and the clearing of their versions from the engine's cache.
class BundleTable {
public:
    using Text = const std::string&;

    /// What a bundle is called on the server and in the engine's cache.
    static std::string GetPath(Text bundleName, Text folder);

    /// Empties the engine's cache and the stored table when the developer's text has changed.
    static void CheckForceInvalidateHash(Text invalidateHash);
    /// Says whether the number differs from the last one seen.
    static bool CheckForceRefreshHash(int refreshHash);

    /// Skips the stored entries that cannot be read.
    void LoadHashtable();
    /// Writes the table, if it has changed, when the application pauses.
    void SaveHashtable(bool pauseStatus);

    std::vector<std::string> Names() const;
    const BundleData* Find(Text bundleName) const { return _records.Find(bundleName); }
    /// Null when there is no such record. The table counts as changed.
    BundleData* Edit(Text bundleName);
    void Put(Text bundleName, BundleData record);
    /// Removes the record, if there is one, and clears its version.
    void Drop(Text bundleName);

    /// A version that the engine does not clear is noted, and tried once more at the next start.
    static void ClearVersion(Text path, Text hash);
    static void RetryUncleared();

private:
    OrderedMap<std::string, BundleData> _records;
    bool _hasChanged = false;
};

}  // namespace Kleb::Brenic::Tools::Internal
