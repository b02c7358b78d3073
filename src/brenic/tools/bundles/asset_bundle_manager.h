#pragma once

#include "brenic/brenic.h"
#include "engine/assets/bundle.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Tools {

/// The remote record "BRX_asset_bundle". Spans are days.
struct AssetBundleConfig {
    /// The deployment's content server when empty.
    std::string server_url;
    /// Without use, before a bundle is dropped.
    int expiration_time = 30;
    int refresh_interval = 7;
    /// Without use, before a bundle is no longer refreshed.
    int refresh_limit = 14;
    /// Changing it refreshes every bundle once.
    int force_refresh_hash = 0;

    void DescribeJson(JsonFields& fields);
};

/// Bundles from the content server. Each is downloaded once, checked against the server's manifest now and then, and
/// dropped when it has long been unused. A bundle is known by its name alone; nothing unloads one.
class AssetBundleManager {
public:
    using Text = const std::string&;
    using Callback = Delegate<std::shared_ptr<Bundle>>;

    /// Does nothing unless DeveloperData switches the service on.
    static void Init();

    /// Retries wait 10, 20, 30... real seconds. After the last failure nobody is called.
    static void LoadAsync(Text bundleName, Text folder, Callback callback, int retryCount = 0);
    /// Never goes to the network; null when the bundle is not in the cache.
    static std::shared_ptr<Bundle> LoadSyncFromCache(Text bundleName, Text folder);
    /// For a Sprite or a std::string. Null while the bundle is not cached, which starts its download unless
    /// `onlyFromCache`.
    template <class T>
    static std::shared_ptr<T> GetAsset(Text assetName, Text bundleName, Text folder, bool onlyFromCache = false,
                                       int retryCount = 0);

    static bool IsBundleDownloaded(Text bundleName);
    static void SetBundlePersistent(Text bundleName);
    static void SetBundleNonPersistent(Text bundleName);
    /// A bundle that is loaded stays so for this run.
    static void ClearCachedBundle(Text bundleName);
};

}  // namespace Kleb::Brenic::Tools
