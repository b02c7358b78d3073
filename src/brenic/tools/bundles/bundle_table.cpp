/*
 * Holds the bundle records in memory, reads them from the preferences and writes them back on a
 * pause if they were marked as changed. Dropping a record also clears its version from the
 * engine's cache; a version that stays there is listed in the preferences for another try. The
 * forced invalidation touches stored data only, so it belongs before LoadHashtable: records
 * already in memory would outlive it and could be saved again.
 */
#include "brenic/tools/bundles/bundle_table.h"

#include "brenic/core/json/brenic_json.h"
#include "brenic/tools/core_names.h"
#include "engine/assets/bundle_cache.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Tools::Internal {
namespace {

constexpr const char* kTableKey = "BRX.AssetBundle.Hashtable";
constexpr const char* kUnclearedKey = "BRX.AssetBundle.Uncleared";
constexpr const char* kRefreshHashKey = "BRX.AssetBundle.RefreshHash";
constexpr const char* kInvalidateHashKey = "BRX.AssetBundle.InvalidateHash";

}  // namespace

std::string BundleTable::GetPath(Text bundleName, Text folder) { return Files::Combine(folder, bundleName); }

void BundleTable::CheckForceInvalidateHash(Text invalidateHash) {
    if (Prefs::GetString(kInvalidateHashKey) == invalidateHash) return;
    Prefs::SetString(kInvalidateHashKey, invalidateHash);
    BundleCache::ClearAll();
    Prefs::DeleteKey(kTableKey);
    Prefs::DeleteKey(kUnclearedKey);
}

bool BundleTable::CheckForceRefreshHash(int refreshHash) {
    if (Prefs::GetInt(kRefreshHashKey) == refreshHash) return false;
    // Stored at once, so a new number answers true a single time.
    Prefs::SetInt(kRefreshHashKey, refreshHash);
    return true;
}

void BundleTable::LoadHashtable() {
    const std::string stored = Prefs::GetString(kTableKey);
    if (stored.empty()) return;
    try {
        for (const auto& [name, text] : BrenicJson::Deserialize(stored).DictValue()) {
            if (const auto record = BundleData::Parse(text.StringValue())) _records[name] = *record;
        }
    } catch (const JsonError& error) {
        Log::Error(Tag::ASSET, error.what());
    }
}

void BundleTable::SaveHashtable(bool pauseStatus) {
    // The pause is tested first, so a call with false leaves the flag set for the next pause.
    if (!pauseStatus || !std::exchange(_hasChanged, false)) return;
    JsonMap texts;
    for (const auto& [name, record] : _records) texts[name] = record.ToText();
    Prefs::SetString(kTableKey, BrenicJson::Serialize(texts));
}

std::vector<std::string> BundleTable::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, record] : _records) names.push_back(name);
    return names;
}

BundleData* BundleTable::Edit(Text bundleName) {
    // Marked before the caller writes through the pointer, as that write cannot be seen here; an
    // unknown name leaves the flag alone.
    _hasChanged |= _records.contains(bundleName);
    return _records.Find(bundleName);
}

void BundleTable::Put(Text bundleName, BundleData record) {
    _records[bundleName] = std::move(record);
    _hasChanged = true;
}

void BundleTable::Drop(Text bundleName) {
    const BundleData* record = Edit(bundleName);
    if (!record) return;
    // Path and hash are read from the record, so this goes before the erase that destroys it.
    ClearVersion(GetPath(bundleName, record->Folder), record->Hash);
    _records.erase(bundleName);
}

void BundleTable::ClearVersion(Text path, Text hash) {
    if (!BundleData::IsValidHash(hash) || BundleCache::Clear(path, hash)) return;
    const std::string earlier = Prefs::GetString(kUnclearedKey);
    // One version to a line: path a with hash H, then b with K, gives "a|H\nb|K".
    Prefs::SetString(kUnclearedKey, Format("{}{}{}|{}", earlier, earlier.empty() ? "" : "\n", path, hash));
}

void BundleTable::RetryUncleared() {
    for (const std::string& line : Split(Prefs::GetString(kUnclearedKey), "\n")) {
        const std::vector<std::string> fields = Split(line, "|");
        // The result is not looked at and the list is emptied afterwards, so a version that fails
        // again is forgotten.
        if (fields.size() > 1 && BundleData::IsValidHash(fields[1])) BundleCache::Clear(fields[0], fields[1]);
    }
    Prefs::SetString(kUnclearedKey, "");
}

}  // namespace Kleb::Brenic::Tools::Internal
