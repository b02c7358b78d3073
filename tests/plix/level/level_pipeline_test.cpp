#include <set>

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/core/format.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/playing_game.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/level/mechanisms/level_create_mechanism.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/level/storage/buffer_controller.h"
#include "plix/level/storage/level_files.h"
#include "plix/services/actions.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"

namespace Plix {
namespace {

using testing::UnorderedElementsAreArray;
using Ids = std::vector<std::string>;

constexpr int kShipped = 5;
constexpr const char* kTimeline = "remote.PLIX_regular_level_timeline";

class LevelPipeline : public PlayingGame {
protected:
    LevelPipeline() {
        Settings::Set("permission.notifications", "denied");
        Settings::Set("time", "2027-01-10T12:00:00Z");
    }

    static LevelListMechanism& List() { return *LevelListMechanism::Instance(); }
    static LevelStatus Status() { return LevelCreateMechanism::Instance()->GetCurrentLevelStatus(GameMode::Regular); }
    static LevelList BuiltIn() { return *LevelList::FromJson(Resources::LoadText("BuiltInLevelList.json")); }
    static std::string ListFile() { return LevelListMechanism::GetLevelListPersistentPath(GameMode::Regular); }
    static std::string BundleFile(int order) { return *LevelFiles::BundlePath(Id(order)); }
    static std::string Id(int order) { return BuiltIn().levels.at(order).levelID; }
    static int Counter(auto index) { return UserData::GetAWSLevelDownloadCounter().at(static_cast<int>(index)); }

    static Ids IdsFrom(int first, int end) {
        Ids ids;
        for (int order = first; order < end; ++order) ids.push_back(Id(order));
        return ids;
    }
    static Ids OnDevice() {
        Ids ids;
        for (const auto& path : Files::List(Strings::LocalPaths::localBundles())) ids.push_back(Files::StemOf(path));
        return ids;
    }
    Ids Requested() const {
        Ids ids;
        for (const auto& request : Requests("cdn")) {
            const std::string path = request["path"];
            if (Contains(path, "/bundles/")) ids.push_back(Files::NameOf(path));
        }
        return ids;
    }

    /// For the next start. The remote values of a returning player are fetched in time, as in a new version.
    static void SetLevelsWon(int count) { Prefs::SetInt(Strings::PrefKeys::RegularLevel, count); }
    void Serve(const std::string& key, const std::string& content) const {
        Files::WriteText(dataFolder.Path() / "server/bucket" / key, content);
    }
    void ServeList(const std::string& content) const { Serve("production/levellists/regularLevelList.json", content); }
    void BootAndSettle(const SettingValues& settings = {}) {
        Boot(settings);
        RunSeconds(3);
    }
};

TEST_F(LevelPipeline, OfflineTheShippedLevelsPlayAndTheNextWaitsForTheNetwork) {
    SetLevelsWon(kShipped - 1);
    Play({{"network", "off"}});
    EXPECT_THAT(OnDevice(), UnorderedElementsAreArray(IdsFrom(0, kShipped)));
    Win();
    EXPECT_EQ(Status(), LevelStatus::NeedsInternet);
    EXPECT_EQ(Counter(DownloadCounter::kRequests), 0);

    Settings::Set("network", "on");
    EXPECT_TRUE(RunUntil([] { return Status() == LevelStatus::Ready; }));
}

TEST_F(LevelPipeline, FetchesExactlyTheMissingOfTheNextTenAndDeletesWhatLiesBehind) {
    SetLevelsWon(kShipped - 1);
    BootAndSettle();
    EXPECT_THAT(Requested(), UnorderedElementsAreArray(IdsFrom(kShipped, 14)));
    EXPECT_THAT(OnDevice(), UnorderedElementsAreArray(IdsFrom(0, 14))) << "nothing goes within the shipped levels";

    StartLevel();
    Win();
    Actions::OnPlayButtonClicked(GameMode::Regular);
    Actions::OnLevelStart();
    RunSeconds(1);
    EXPECT_THAT(Requested(), UnorderedElementsAreArray(IdsFrom(kShipped, 15)));
    EXPECT_THAT(OnDevice(), UnorderedElementsAreArray(IdsFrom(kShipped, 15)));
    EXPECT_EQ(LevelCreateMechanism::Instance()->current.size(), 2u);
}

class FailingDownload : public LevelPipeline,
                        public testing::WithParamInterface<std::pair<const char*, DownloadResult>> {};

TEST_P(FailingDownload, IsRetriedThreeTimesAndSucceedsWithTheNextStart) {
    const auto [fault, result] = GetParam();
    SetLevelsWon(kShipped);
    Boot({{"server.cdn.fault", fault}, {"server.cdn.match", Id(kShipped)}});
    const std::string key = LevelFiles::StorageKey(Id(kShipped));
    ASSERT_TRUE(
        RunUntil([&] { return Logged(Format("Recursive download(4) is cancelled for: {}. Limit(3)", key)); }, 130));
    EXPECT_EQ(Logged(") is started for: " + key), 3);
    EXPECT_GE(Counter(result), 3);
    EXPECT_FALSE(Files::Exists(BundleFile(kShipped)));
    EXPECT_EQ(Status(), LevelStatus::Loading);

    BootAndSettle({{"server.cdn.fault", "none"}});
    EXPECT_EQ(Status(), LevelStatus::Ready);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingDownload,
                         testing::Values(std::pair("wrong_etag", DownloadResult::Null),
                                         std::pair("404", DownloadResult::Null),
                                         std::pair("truncated", DownloadResult::Faulted),
                                         std::pair("stall", DownloadResult::SoftTimeOut)),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(LevelPipeline, ADownloadThatCannotBeWrittenCountsAsFaulted) {
    Files::CreateFolder(BundleFile(kShipped) + "/in the way");
    BootAndSettle();
    EXPECT_EQ(Counter(DownloadResult::Faulted), 4);
}

TEST_F(LevelPipeline, AJunkBundleIsDeletedAndFetchedAgainThreeTimes) {
    SetLevelsWon(kShipped);
    const std::string key = LevelFiles::StorageKey(Id(kShipped));
    Serve(key, "not an archive");
    BootAndSettle();
    EXPECT_EQ(Counter(DownloadCounter::kCorrupted), 3);
    EXPECT_EQ(Logged(Format("Corrupted File - download(4) is cancelled for: {}. Limit(3) is reached.", key)), 1);
    EXPECT_FALSE(Files::Exists(BundleFile(kShipped)));

    Files::Delete(dataFolder.Path() / "server/bucket" / key);
    // A sound archive, but without the level's description.
    Files::WriteText(BundleFile(kShipped),
                     ReplaceAll(Files::ReadText(BundleFile(kShipped + 1)), "level.json", "other.json"));
    BootAndSettle();
    EXPECT_EQ(Logged("Deleted File because AssetBundle is null: " + BundleFile(kShipped)), 5);
    EXPECT_EQ(Status(), LevelStatus::Ready);
}

TEST_F(LevelPipeline, AShippedLevelThatCannotBeReadLeavesNoFileAndHoldsNothingUp) {
    Boot({{"network", "off"}});
    UserData::IsBufferLevelMoved.Set(false);
    auto* buffer = SceneObject::Create("Buffer")->AddComponent<BufferController>();
    buffer->androidBufferLevelIDs = {"absent", Id(0)};
    buffer->Init();
    EXPECT_TRUE(RunUntil([&] { return buffer->isInitialized; }, BufferController::timeOut / 2));
    EXPECT_EQ(OnDevice(), Ids{Id(0)});
}

TEST_F(LevelPipeline, ABundleThatVanishesWhileItWaitsIsOpenedWhenItIsBack) {
    Boot({{"network", "off"}});
    const std::string file = BundleFile(kOrdinaryLevel);
    // The next level's open starts at once, and the current level's waits a frame.
    Actions::OnLevelOverriden();
    Files::Move(file, file + ".away");
    RunSeconds(1);
    EXPECT_EQ(Status(), LevelStatus::NeedsInternet);

    Files::Move(file + ".away", file);
    Actions::OnDownloadCompleted();
    EXPECT_TRUE(RunUntil([] { return Status() == LevelStatus::Ready; }));
}

TEST_F(LevelPipeline, ASkippedTutorialKeepsItsBundleOnlyWhileAnotherLevelNeedsIt) {
    for (const int released : {1, 4}) {
        SetLevelsWon(kOrdinaryLevel);
        Boot({{"network", "off"}});
        SetLevelsWon(0);
        LevelList list = BuiltIn();
        list.levels.resize(released);
        List().SetRegularLevelList(list);
        Actions::OnLevelOverriden();
        RunSeconds(1);

        Ids unloaded;
        const Delegate<const std::string&> note = [&](const std::string& id) { unloaded.push_back(id); };
        Actions::OnAssetBundleDeleteRequired += note;
        UserData::RegularLevel.Set(1);
        Actions::OnPlayButtonClicked(GameMode::Regular);
        Actions::OnAssetBundleDeleteRequired -= note;
        EXPECT_EQ(LevelCreateMechanism::Instance()->current.size(), 1u);
        EXPECT_EQ(unloaded, released == 1 ? Ids() : Ids{Id(0)}) << "a list of one level replays that level";
    }
}

TEST_F(LevelPipeline, AJunkListChangesNoFileAndADamagedFileCountsAsMissing) {
    BootAndSettle();
    const std::string good = Files::ReadText(ListFile());
    for (const char* junk : {"<html>", R"({"levels":[]})"}) {
        ServeList(junk);
        BootAndSettle();
        EXPECT_EQ(Files::ReadText(ListFile()), good);
    }
    EXPECT_EQ(UserData::DownloadedLevelListCount(), 1);

    Files::WriteText(ListFile(), "{\"levels\":[{");
    BootAndSettle();
    EXPECT_EQ(Files::ReadText(ListFile()), BuiltIn().ToJson());
    EXPECT_EQ(Status(), LevelStatus::Ready);
}

TEST_F(LevelPipeline, AnIdCannotLeadOutOfTheBundlesFolder) {
    const std::string outside = Strings::LocalPaths::localBundles() + "../outside.bundle";
    Files::WriteText(outside, "not the game's");
    LevelList list = BuiltIn();
    list.levels[4].levelID = "../outside";
    list.levels[5].levelID = "../written";
    ServeList(list.ToJson());
    BootAndSettle({{"remote.PLIX_bundle_edit_version", "1"}, {"remote.PLIX_edited_bundle_IDs", "../outside"}});

    EXPECT_EQ(Logged("Level id is refused: \"../"), 2);
    EXPECT_EQ(Files::ReadText(outside), "not the game's");
    EXPECT_THAT(Requested(), UnorderedElementsAreArray(IdsFrom(6, 13)));
}

TEST_F(LevelPipeline, ANewPlayerWaitsForTheNewestListButNotForLong) {
    LevelList list = BuiltIn();
    list.levels[kOrdinaryLevel].hoCount = 99;
    ServeList(list.ToJson());
    Boot({{"server.cdn.latency", "9"}, {"server.cdn.match", "levellists"}});
    // Without its clock the download has no duration, like one that is too short to measure.
    Timer::RemoveMultipleTime("Regular");
    RunSeconds(5);
    EXPECT_EQ(std::pair(UserData::DownloadedLevelListCount(), UserData::DownloadLevelListTimeAvg()),
              std::pair(1, 0.0f));
    EXPECT_NE(List().GetCurrentLevelInfo().hoCount, 99);
    EXPECT_EQ(Files::ReadText(ListFile()), list.ToJson()) << "the late list serves the next start";

    Files::Delete(ListFile());
    UserData::SessionCountAllVersions.Set(0);
    Play({{"server.cdn.latency", "3"}});
    EXPECT_EQ(Logged("First Session list fetched and override. List Name: v0_20_20"), 1);
    EXPECT_EQ(Targets(), 30) << "a level has no more items than that";
}

TEST_F(LevelPipeline, AShorterReleaseMovesTheSurplusIntoTheExplorerCount) {
    SetLevelsWon(12);
    Boot({{kTimeline, R"({"regularLevelTimeline":[{"activationDate":"2020-01-01T00:00:00","levelCount":4}]})"}});
    EXPECT_EQ(UserData::RegularLevel(), 4);
    EXPECT_EQ(UserData::ExplorerLevel(), 8);
    EXPECT_EQ(List().GetLoopCount(), 3);

    Boot({{kTimeline, "{}"}, {"version", "1.1"}});
    EXPECT_EQ(List().regularLevelList.Count(), BuiltIn().Count());
}

TEST_F(LevelPipeline, TheLastWinLeadsToTheExplorerListAndLetsGoLeadsBack) {
    Play({{kTimeline, R"({"regularLevelTimeline":[{"activationDate":"2020-01-01T00:00:00","levelCount":4},)"
                      R"({"activationDate":"2027-01-13T00:00:00","levelCount":6}]})"}});
    const std::string first = Id(0) + "_Regular_Explorer_0";
    EXPECT_EQ(LevelCreateMechanism::GetLevelName(GameMode::Regular, 1), first);
    Win();
    EXPECT_EQ(List().GetListMode(0), ListMode::Explorer);
    EXPECT_EQ(List().CheckUpdateListTime().remainingDays, 2);

    Actions::OnPlayButtonClicked(GameMode::Regular);
    const auto levels = LevelCreateMechanism::Instance();
    EXPECT_EQ(levels->GetActiveLevelObject()->localScale.x, -1);
    const auto indexes = levels->GetLevelWithHO(first).levelInfo.realIndexes;
    EXPECT_EQ(std::set(indexes.begin(), indexes.end()).size(), std::size_t(BuiltIn().levels[0].hoCount));
    EXPECT_EQ(indexes.front(), 7) << "the first number of the first lap's generator";

    BootAndSettle();
    Background(3 * 86400);
    EXPECT_TRUE(List().CheckUpdateListTime().isAvailable);
    EXPECT_EQ(List().GetListMode(0), ListMode::Explorer);
    List().ButtonLetsGo();
    RunSeconds(3);
    EXPECT_EQ(LevelCreateMechanism::GetLevelName(GameMode::Regular), Id(4) + "_Regular_Regular_4");
    EXPECT_EQ(Status(), LevelStatus::Ready);
}

TEST_F(LevelPipeline, ARaisedEditVersionFetchesTheListedBundlesAgainOnce) {
    // The shipped copy of the first of the two is stale from the very first start.
    const SettingValues edits{{"remote.PLIX_bundle_edit_version", "5"},
                              {"remote.PLIX_edited_bundle_IDs", Id(4) + "," + Id(6)}};
    BootAndSettle(edits);
    EXPECT_THAT(Requested(), UnorderedElementsAreArray(IdsFrom(4, 13)));

    const auto before = std::ssize(Requested());
    BootAndSettle({{"remote.PLIX_bundle_edit_version", "6"}});
    BootAndSettle();
    BootAndSettle();
    const Ids all = Requested();
    EXPECT_THAT(Ids(all.begin() + before, all.end()), UnorderedElementsAreArray({Id(4), Id(6)}));
    EXPECT_EQ(UserData::BundleEditVersion(), 6);
}

}  // namespace
}  // namespace Plix
