/*
 * Tests the download, caching, refresh and expiry of asset bundles against a simulated server
 * folder. Publish writes the zip that the server offers, Load asks for it and collects the text
 * inside, and later launches pass a number of days to age the cache. Because the note's text
 * differs between versions, a test can tell from it which version was served. Tests that damage
 * stored state do so after Install and before the next start.
 */
#include "brenic/core/config/developer_data.h"
#include "brenic/tools/bundles/asset_bundle_manager.h"
#include "brenic/tools/tools_fixture.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "support/zip.h"

namespace Kleb::Brenic::Tools {
namespace {

using Manager = AssetBundleManager;

class BundleCaching : public ToolsTest {
protected:
    BundleCaching() { Publish("first"); }

    // Writes to the same path each time, so a new text replaces the server's bundle while a cached
    // copy keeps the old one.
    void Publish(const std::string& text) {
        Testing::WriteZip(dataFolder.Path() / "server/bundles/android/events/winter", {{"note", text}});
    }
    // Each successful callback adds one entry, so the length of loaded counts the callbacks and
    // its texts show the versions.
    void Load(int retries = 0) {
        Manager::LoadAsync(
            "winter", "events", [this](std::shared_ptr<Bundle> bundle) { loaded.push_back(*bundle->FindText("note")); },
            retries);
    }
    void Download() {
        Launch();
        Load();
        RunSeconds(1);
    }
    static std::string Cached() {
        const auto note = Manager::GetAsset<std::string>("note", "winter", "events", true);
        return note ? *note : "nothing";
    }
    static std::vector<std::string> CacheFiles() { return Files::List(Paths::Get().temporaryCache + "/bundles"); }

    std::vector<std::string> loaded;
};

TEST_F(BundleCaching, ABundleIsDownloadedOnceLoadsWithoutTrafficAndExpires) {
    Launch();
    Load();
    Load();
    RunSeconds(1);
    EXPECT_THAT(loaded, ElementsAre("first", "first"));

    Launch({}, 2 * kDay);
    EXPECT_EQ(Cached(), "first");
    // Fifteen days still find the bundle in the cache and sixteen do not, so the limit lies
    // between these two launches.
    Launch({}, 15 * kDay);
    // The total over all launches so far: the two loads made together shared their traffic, and
    // the cached launches added none.
    EXPECT_EQ(Requests("bundles").size(), 2u);
    EXPECT_TRUE(Manager::IsBundleDownloaded("winter"));

    Launch({}, 16 * kDay);
    EXPECT_EQ(Cached(), "nothing");
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(BundleCaching, ABundleInUseIsRefreshedAndAPersistentOneOnlyWhenForced) {
    Download();
    Manager::SetBundlePersistent("winter");
    Publish("second");
    Launch({}, 8 * kDay);
    EXPECT_EQ(Cached(), "second");
    EXPECT_EQ(CacheFiles().size(), 1u) << "the old version was not cleared";

    Publish("third");
    Launch({{"remote.BRX_asset_bundle", R"({"force_refresh_hash":1})"}}, 40 * kDay);
    EXPECT_EQ(Requests("bundles").size(), 4u);
    // The forced refresh is checked one launch after the one that fetched it.
    Launch();
    EXPECT_EQ(Cached(), "third");
}

TEST_F(BundleCaching, RetriesWaitLongerEachTimeAndKeepEveryCallback) {
    Launch({{"server.bundles.fault", "500"}});
    Load(2);
    // Joins the load already under way: it asks for no retries itself, yet is answered when a
    // retry of the first succeeds.
    Load();
    // Two attempts fall within 29 seconds and the third within the next two, by which time the
    // fault is gone.
    RunSeconds(29);
    EXPECT_EQ(Requests("bundles").size(), 2u);
    Settings::Set("server.bundles.fault", "none");
    RunSeconds(2);
    EXPECT_THAT(loaded, ElementsAre("first", "first"));
}

TEST_F(BundleCaching, AManifestWithoutAHashIsNotRetried) {
    Launch({{"server.bundles.fault", "garbage"}});
    Load(3);
    RunSeconds(11);
    EXPECT_EQ(Logged("Couldn't parse hash: "), 1);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(BundleCaching, DamageInTheCacheOrTheTableLeadsToANewDownload) {
    Download();
    Install();
    Files::WriteText(CacheFiles().at(0), "junk");
    const char* tableKey = "BRX.AssetBundle.Hashtable";
    // Dropping the first character of the stored table removes its opening brace, so the two
    // malformed entries are spliced in ahead of the good ones and the result is still valid JSON.
    Prefs::SetString(tableKey, R"({"short":"a|b","dateless":"a|b|c|d",)" + Prefs::GetString(tableKey).substr(1));
    Prefs::SetString("BRX.AssetBundle.Uncleared", "\nno hash\n");
    Download();
    EXPECT_THAT(loaded, ElementsAre("first", "first"));
    EXPECT_FALSE(Manager::IsBundleDownloaded("dateless"));
}

TEST_F(BundleCaching, TheDevelopersTextEmptiesTheCache) {
    Download();
    Install();
    // Has to be set before the start, since the changed text is acted on while the app starts.
    Core::DeveloperData::Instance().AssetBundleHash = "new";
    Application::Start();
    EXPECT_FALSE(Manager::IsBundleDownloaded("winter"));
    EXPECT_TRUE(CacheFiles().empty());
}

}  // namespace
}  // namespace Kleb::Brenic::Tools
