#include "brenic/tools/bundles/asset_bundle_manager.h"

#include "brenic/core/base_mono_manager.h"
#include "brenic/core/config/developer_data.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/tools/bundles/bundle_table.h"
#include "brenic/tools/core_names.h"
#include "engine/assets/bundle_cache.h"
#include "engine/net/http.h"
#include "engine/runtime/device.h"
#include "engine/storage/files.h"
#include "engine/time/time.h"
#include "platform/deployment.h"

namespace Kleb::Brenic::Tools {
namespace {

using Internal::BundleData;
using Internal::BundleTable;
using Text = AssetBundleManager::Text;
using BundlePointer = std::shared_ptr<Bundle>;

constexpr int kRetrySeconds = 10;

struct State {
    AssetBundleConfig config;
    BundleTable table;
    std::map<std::string, BundlePointer> loadedBundles;
    /// The callbacks that wait for each download, through all its retries.
    std::map<std::string, Event<BundlePointer>> activeDownloads;
};

BundleTable& Table() { return Static<State>().table; }
std::string UrlOf(Text path) { return Files::Combine(Static<State>().config.server_url, path); }
bool IsCached(Text path, Text hash) { return BundleData::IsValidHash(hash) && BundleCache::Has(path, hash); }
BundlePointer Keep(Text name, BundlePointer bundle) {
    return Static<State>().loadedBundles.emplace(name, std::move(bundle)).first->second;
}

void MarkUsed(Text name) {
    if (BundleData* record = Table().Edit(name)) record->LastUsage = BundleData::Today();
}

BundlePointer UseLoaded(Text name) {
    const auto found = Static<State>().loadedBundles.find(name);
    if (found == Static<State>().loadedBundles.end()) return nullptr;
    MarkUsed(name);
    return found->second;
}

/// The hash of the bundle's file, which is the one just above the type tree's; nothing when the server did not answer.
Task<std::optional<std::string>> FetchHash(std::string path) {
    const HttpResponse response = co_await Http::Get(UrlOf(path) + ".manifest");
    if (!response.IsSuccess()) {
        Log::Warning(Tag::ASSET, "Couldn't download hash: " + response.error);
        co_return std::nullopt;
    }
    constexpr std::string_view kLabel = "Hash: ";
    const std::vector<std::string> lines = Split(response.Text(), "\n");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t label = lines[i - 1].find(kLabel);
        if (label != std::string::npos && lines[i].starts_with("  TypeTreeHash:"))
            co_return lines[i - 1].substr(label + kLabel.size());
    }
    co_return "";
}

bool CheckHash(Text hash) {
    if (!BundleData::IsValidHash(hash)) Log::Error(Tag::ASSET, "Couldn't parse hash: " + hash);
    return BundleData::IsValidHash(hash);
}

Task<BundleCache::Result> FetchVersion(std::string path, std::string hash) {
    const BundleCache::Result result = co_await BundleCache::Fetch(UrlOf(path), path, hash);
    if (!result.error.empty()) Log::Warning(Tag::ASSET, "Couldn't download: " + result.error);
    co_return result;
}

/// Drops the record unless it leads to a bundle.
Task<BundlePointer> LoadRecorded(std::string name, std::string path) {
    const std::string hash = Table().Find(name)->Hash;
    if (IsCached(path, hash)) {
        Log::Info(Tag::ASSET, Format("Retrieved from cache: {} hash: {}", name, hash));
        MarkUsed(name);
        if (const BundlePointer bundle = (co_await FetchVersion(path, hash)).bundle) co_return Keep(name, bundle);
    }
    Table().Drop(name);
    co_return nullptr;
}

/// Nothing when another attempt is worth making; null when it is not.
Task<std::optional<BundlePointer>> Download(std::string name, std::string folder) {
    const double start = Time::RealtimeSinceStartup();
    const std::string path = BundleTable::GetPath(name, folder);
    const std::optional<std::string> hash = co_await FetchHash(path);
    if (!hash) co_return std::nullopt;
    if (!CheckHash(*hash)) co_return nullptr;

    const auto [bundle, error] = co_await FetchVersion(path, *hash);
    if (!error.empty()) co_return std::nullopt;
    Log::Info(Tag::ASSET,
              Format("Asset bundle downloaded in {}s", static_cast<float>(Time::RealtimeSinceStartup() - start)));
    if (!bundle) co_return nullptr;
    Table().Put(name, {folder, *hash, BundleData::Today(), BundleData::Today()});
    co_return Keep(name, bundle);
}

Sequence FetchAssetBundleAsync(std::string name, std::string folder, int retryCount,
                               AssetBundleManager::Callback callback) {
    const std::string startLine = "Asset bundle started downloading: " + name;
    Log::Info(Tag::ASSET, startLine);
    if (Table().Find(name)) {
        if (const BundlePointer bundle = co_await LoadRecorded(name, BundleTable::GetPath(name, folder)))
            co_return SafeInvoke(callback, bundle);
    }

    auto& downloads = Static<State>().activeDownloads;
    const bool isUnderWay = downloads.contains(name);
    downloads[name] += callback;
    if (isUnderWay) co_return Log::Warning(Tag::ASSET, "Already downloading: " + name);

    std::optional<BundlePointer> outcome = co_await Download(name, folder);
    for (int retryStep = 1; !outcome && retryStep <= retryCount; ++retryStep) {
        Log::Warning(Tag::ASSET, Format("Retry download in {} * {} seconds", kRetrySeconds, retryStep));
        co_await WaitForSecondsRealtime(static_cast<float>(kRetrySeconds * retryStep));
        Log::Info(Tag::ASSET, startLine);
        outcome = co_await Download(name, folder);
    }
    const auto entry = downloads.extract(name);
    if (outcome && *outcome) SafeInvoke(entry.mapped(), *outcome);
}

BundlePointer FetchAssetBundleSyncFromCache(Text name, Text folder) {
    Log::Info(Tag::ASSET, "Started fetching bundle from cache: " + name);
    const std::string path = BundleTable::GetPath(name, folder);
    const std::string hash = Table().Find(name)->Hash;
    const BundlePointer bundle = IsCached(path, hash) ? BundleCache::Open(path, hash) : nullptr;
    if (!bundle) {
        Table().Drop(name);
        return nullptr;
    }
    MarkUsed(name);
    Log::Info(Tag::ASSET, Format("Retrieved from cache :{} hash: {}", name, hash));
    return Keep(name, bundle);
}

Sequence Refresh(std::string name, BundleData record) {
    const std::string path = BundleTable::GetPath(name, record.Folder);
    const std::optional<std::string> hash = co_await FetchHash(path);
    if (!hash) co_return;
    if (*hash != record.Hash) {
        if (!CheckHash(*hash) || !(co_await FetchVersion(path, *hash)).bundle) co_return;
        BundleTable::ClearVersion(path, record.Hash);
    }
    if (BundleData* current = Table().Edit(name)) {
        current->Hash = *hash;
        current->LastRefresh = BundleData::Today();
    }
}

Sequence RefreshHashtableCoroutine(bool forced) {
    const AssetBundleConfig& config = Static<State>().config;
    // By name, since loads add and remove records while this waits.
    for (const std::string& name : Table().Names()) {
        const BundleData* record = Table().Find(name);
        if (!record) continue;
        const double unusedDays = (DateTime::Now() - record->GetLastUsage()).TotalDays();
        const bool isInUse = unusedDays <= config.refresh_limit;
        const bool isDue = (DateTime::Now() - record->GetLastRefresh()).TotalDays() >= config.refresh_interval;
        if (!isInUse && unusedDays > config.expiration_time && !record->isPersistent) {
            Table().Drop(name);
        } else if (forced || (isInUse && isDue)) {
            co_await Refresh(name, *record);
        }
    }
}

void SetPersistent(Text name, bool persistent) {
    const BundleData* record = Table().Find(name);
    if (!record) return Log::Info(Tag::ASSET, "Bundle not found: " + name);
    if (record->isPersistent == persistent)
        return Log::Info(Tag::ASSET, Format("Bundle already {}persistent: {}", persistent ? "" : "non-", name));
    Table().Edit(name)->isPersistent = persistent;
}

}  // namespace

void AssetBundleConfig::DescribeJson(JsonFields& fields) {
    fields("server_url", server_url);
    fields("expiration_time", expiration_time);
    fields("refresh_interval", refresh_interval);
    fields("refresh_limit", refresh_limit);
    fields("force_refresh_hash", force_refresh_hash);
}

void AssetBundleManager::Init() {
    const auto& developer = Core::DeveloperData::Instance();
    if (!developer.AssetBundleManagerActive) return;
    AssetBundleConfig& config = Static<State>().config =
        GameData::RemoteConfigManager::GetJsonClass("BRX_asset_bundle", AssetBundleConfig());
    if (config.server_url.empty()) config.server_url = Platform::Deployment::Get().bundleServerUrl;
    config.server_url =
        Files::Combine(config.server_url, Device::Get().platform == RuntimePlatform::IOS ? "ios" : "android");

    BundleTable::CheckForceInvalidateHash(developer.AssetBundleHash);
    Table().LoadHashtable();
    Core::BaseMonoManager::AddPauseListener({&Table(), &BundleTable::SaveHashtable});
    BundleTable::RetryUncleared();
    CoroutineManager::Invoke(RefreshHashtableCoroutine(BundleTable::CheckForceRefreshHash(config.force_refresh_hash)));
}

void AssetBundleManager::LoadAsync(Text bundleName, Text folder, Callback callback, int retryCount) {
    if (const BundlePointer loaded = UseLoaded(bundleName)) {
        SafeInvoke(callback, loaded);
        return Log::Info(Tag::ASSET, "Retrieved from cache: " + bundleName);
    }
    CoroutineManager::Invoke(FetchAssetBundleAsync(bundleName, folder, retryCount, std::move(callback)));
}

BundlePointer AssetBundleManager::LoadSyncFromCache(Text bundleName, Text folder) {
    if (!IsBundleDownloaded(bundleName)) return nullptr;
    const BundlePointer loaded = UseLoaded(bundleName);
    if (!loaded) return FetchAssetBundleSyncFromCache(bundleName, folder);
    Log::Info(Tag::ASSET, "Retrieved previously loaded bundle:" + bundleName);
    return loaded;
}

template <class T>
std::shared_ptr<T> AssetBundleManager::GetAsset(Text assetName, Text bundleName, Text folder, bool onlyFromCache,
                                                int retryCount) {
    const BundlePointer bundle = LoadSyncFromCache(bundleName, folder);
    if (!bundle) {
        if (!onlyFromCache) CoroutineManager::Invoke(FetchAssetBundleAsync(bundleName, folder, retryCount, {}));
        return nullptr;
    }
    if constexpr (std::same_as<T, Sprite>) {
        if (const Sprite sprite = bundle->FindSprite(assetName)) return std::make_shared<Sprite>(sprite);
    } else if (const std::string* text = bundle->FindText(assetName)) {
        return std::make_shared<std::string>(*text);
    }
    Log::Warning(Tag::ASSET, Format("Couldn't find {} in {}", assetName, bundleName));
    return nullptr;
}

template std::shared_ptr<Sprite> AssetBundleManager::GetAsset(Text, Text, Text, bool, int);
template std::shared_ptr<std::string> AssetBundleManager::GetAsset(Text, Text, Text, bool, int);

bool AssetBundleManager::IsBundleDownloaded(Text bundleName) { return Table().Find(bundleName) != nullptr; }
void AssetBundleManager::SetBundlePersistent(Text bundleName) { SetPersistent(bundleName, true); }
void AssetBundleManager::SetBundleNonPersistent(Text bundleName) { SetPersistent(bundleName, false); }
void AssetBundleManager::ClearCachedBundle(Text bundleName) { Table().Drop(bundleName); }

}  // namespace Kleb::Brenic::Tools
