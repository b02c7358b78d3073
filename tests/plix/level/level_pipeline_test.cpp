/*
 * Boots the game against a configurable server and follows levels from download through storage
 * and opening into play. A test prepares saved values and served files, starts the game with
 * settings that plant a fault or a delay, and lets time run. It then judges by requests that
 * reached the server, files on the device, console lines, counters and the status of the current
 * level. Console lines, requests and settings carry over from one start to the next within a test,
 * so the counts in later steps are totals.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/core/format.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "platform/deployment.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/playing_game.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/level/mechanisms/level_create_mechanism.h"
#include "plix/level/mechanisms/level_download_mechanism.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/level/storage/buffer_controller.h"
#include "plix/level/storage/level_files.h"
#include "plix/services/actions.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"
#include "plix/ui/popups/waiting_popups.h"

namespace Plix {
namespace {

using testing::UnorderedElementsAreArray;
using Ids = std::vector<std::string>;

// Orders 0 to 4 are on the device after an offline start, so order 5, Id(kShipped), is the first
// level that has to be downloaded.
constexpr int kShipped = 5;
constexpr const char* kTimeline = "remote.PLIX_regular_level_timeline";

// Saved wins double as the order of the current level: after SetLevelsWon(5) the game wants order
// 5. The helpers turn orders into ids through the built-in list, so they do not follow a list that
// a test serves or installs.
class LevelPipeline : public PlayingGame {
protected:
    // The clock is fixed before any start because the timeline tests depend on it: at this time a
    // release of 2020 is active and one of 13 January 2027 still lies ahead.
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

    // The end is exclusive: IdsFrom(5, 14) gives orders 5 to 13, nine ids.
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
    // Holds one entry per request since the test began, repeats included; requests for the level
    // list are left out by the path test.
    Ids Requested() const {
        Ids ids;
        for (const auto& request : Requests("cdn")) {
            const std::string path = request["path"];
            if (Contains(path, "/bundles/")) ids.push_back(Files::NameOf(path));
        }
        return ids;
    }

    using Times = std::vector<double>;

    /// What the console said of a level's bundle, with the real time at which it was seen.
    struct Attempts {
        // Any request for the bundle is recorded, whatever caused it, so there can be more entries
        // than the first try and its retries.
        Times sent;
        /// When each automatic retry was planned, and for how many seconds later.
        std::vector<std::pair<double, double>> planned;
        /// When its retries were used up; 0 while they are not.
        double givenUpAt = 0;
    };

    /// Reads the console's lines from `read` on until the retries of each of the levels are used up. `onFrame` hears
    /// what has been seen so far.
    std::vector<Attempts> RunUntilAllGivenUp(std::size_t read, const std::vector<int>& orders, double seconds,
                                             const std::function<void(const std::vector<Attempts>&)>& onFrame = {}) {
        struct Lines {
            std::string key, sent, givenUp;
        };
        std::vector<Lines> lines;
        for (const int order : orders) {
            const std::string key = LevelFiles::StorageKey(Id(order));
            lines.push_back({key, "Download request is sent for: " + Platform::Deployment::Get().cdnUrl + key,
                             Format("Recursive download(4) is cancelled for: {}.", key)});
        }
        // A line that plans a retry has the seconds right behind this text and the storage key at
        // its end. For 8 seconds the part behind the split begins with 8, and std::stod stops
        // where the number ends.
        const std::string planned = ") waits ";
        std::vector<Attempts> levels(orders.size());
        // A time-out is recorded without leaving the function, so the caller still gets what was
        // seen; a level that had not finished by then has givenUpAt 0.
        EXPECT_TRUE(RunUntil(
            [&] {
                // The index lives across frames, so each line is handled once. The recorded time
                // is that of the frame which found the line, not of the moment it was written,
                // hence the tolerances in the tests.
                for (; read < consoleLines.size(); ++read) {
                    const std::string& line = consoleLines[read];
                    const double now = Time::RealtimeSinceStartup();
                    for (std::size_t level = 0; level < lines.size(); ++level) {
                        Attempts& attempts = levels[level];
                        if (Contains(line, lines[level].sent)) attempts.sent.push_back(now);
                        if (Contains(line, planned) && line.ends_with(lines[level].key)) {
                            attempts.planned.emplace_back(now, std::stod(Split(line, planned).at(1)));
                        }
                        if (!attempts.givenUpAt && Contains(line, lines[level].givenUp)) attempts.givenUpAt = now;
                    }
                }
                if (onFrame) onFrame(levels);
                return std::ranges::all_of(levels, [](const Attempts& attempts) { return attempts.givenUpAt > 0; });
            },
            seconds));
        return levels;
    }
    /// `onFrame` hears how many requests have been sent so far.
    Attempts RunUntilGivenUp(std::size_t read, int order, double seconds,
                             const std::function<void(int)>& onFrame = {}) {
        return RunUntilAllGivenUp(read, {order}, seconds, [&](const std::vector<Attempts>& levels) {
            if (onFrame) onFrame(static_cast<int>(levels[0].sent.size()));
        })[0];
    }

    /// For the next start. The remote values of a returning player are fetched in time, as in a new version.
    static void SetLevelsWon(int count) { Prefs::SetInt(Strings::PrefKeys::RegularLevel, count); }
    void Serve(const std::string& key, const std::string& content) const {
        Files::WriteText(dataFolder.Path() / "server/bucket" / key, content);
    }
    void ServeList(const std::string& content) const { Serve("production/levellists/regularLevelList.json", content); }
    // Three seconds let the downloads of the start finish when the server has no delay. Settings
    // from an earlier start stay in force unless overwritten here, so a fault has to be switched
    // off explicitly.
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

// Traces the window of ten. With four wins it covers orders 4 to 13, of which 4 is shipped, so
// nine bundles are requested. After a win it covers 5 to 14: one more request, and orders 0 to 4
// are deleted.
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

// The first try and three retries fail, a fourth retry is refused, and the level stays in Loading
// with no file left behind. The slowest case is the stall: four time-outs of thirty seconds plus
// waits of 2, 8 and 30 make 160 seconds, which the limit of 250 must exceed.
TEST_P(FailingDownload, IsRetriedThreeTimesAndSucceedsWithTheNextStart) {
    const auto [fault, result] = GetParam();
    SetLevelsWon(kShipped);
    Boot({{"server.cdn.fault", fault}, {"server.cdn.match", Id(kShipped)}});
    const std::string key = LevelFiles::StorageKey(Id(kShipped));
    ASSERT_TRUE(
        RunUntil([&] { return Logged(Format("Recursive download(4) is cancelled for: {}. Limit(3)", key)); }, 250));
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

// A folder that is not empty stands where the bundle file should go, so the write fails. The count
// is the first try plus three retries, whose waits of 2, 8 and 30 seconds fit into the limit of
// 60.
TEST_F(LevelPipeline, ADownloadThatCannotBeWrittenCountsAsFaulted) {
    Files::CreateFolder(BundleFile(kShipped) + "/in the way");
    Boot();
    EXPECT_TRUE(RunUntil([] { return Counter(DownloadResult::Faulted) == 4; }, 60));
}

// Without a wish of the server the waits are 2, 8 and 30 seconds. A wish of 5 replaces all three,
// the longer ones too; a wish of 600 is not followed and the usual waits apply.
TEST_F(LevelPipeline, AutomaticRetriesWaitLongerEachTimeOrAsLongAsTheServerAsks) {
    SetLevelsWon(kShipped);
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"", {2, 8, 30}}, {"5", {5, 5, 5}}, {"600", {2, 8, 30}}};
    for (const auto& [retryAfter, delays] : cases) {
        const std::size_t read = consoleLines.size();
        // Slow to refuse, so that the first refusal comes after the start, where its time can be seen.
        Boot({{"server.cdn.fault", "503"},
              {"server.cdn.match", "bundles/"},
              {"server.cdn.latency", "4"},
              {"server.cdn.retry_after", retryAfter}});
        const Attempts attempts = RunUntilGivenUp(read, kShipped, 200);
        ASSERT_EQ(attempts.planned.size(), delays.size()) << retryAfter;
        for (std::size_t retry = 0; retry < delays.size(); ++retry) {
            const auto [at, seconds] = attempts.planned[retry];
            EXPECT_EQ(seconds, delays[retry]) << retryAfter << " " << retry;
            // The start may send an extra request, so positions in sent need not match those of
            // the retries; any request within a tenth of a second of the planned moment will do.
            EXPECT_TRUE(
                std::ranges::any_of(attempts.sent, [&](double sent) { return std::abs(sent - at - seconds) < 0.1; }))
                << retryAfter << " " << retry;
        }
        EXPECT_LE(attempts.sent.size(), delays.size() + 2) << "the start may ask once more than its retries";
    }
}

// Two levels fail on separate schedules. Order 5 fails from the start; order 8 is made to fail
// during the first wait of order 5, and each must still keep its own three waits.
TEST_F(LevelPipeline, EachLevelWaitsForItsOwnRetriesWhateverTheOthersDo) {
    SetLevelsWon(kShipped);
    // The levels after the next are on the device; the later one, far enough ahead not to be opened, turns out
    // corrupted inside the first wait of the next.
    constexpr int kLater = kShipped + 3;
    BootAndSettle({{"server.cdn.fault", "404"}, {"server.cdn.match", Id(kShipped)}});
    const std::size_t read = consoleLines.size();
    Boot({{"server.cdn.fault", "503"}, {"server.cdn.match", "bundles/"}, {"server.cdn.latency", "4"}});
    bool isLaterFetched = false;
    const auto attempts = RunUntilAllGivenUp(read, {kShipped, kLater}, 200, [&](const std::vector<Attempts>& levels) {
        const auto& planned = levels[0].planned;
        // Waits until one second after the first retry was planned, which is inside its wait of
        // two seconds, and then acts once.
        if (isLaterFetched || planned.empty() || Time::RealtimeSinceStartup() < planned[0].first + 1) return;
        isLaterFetched = true;
        Files::Delete(BundleFile(kLater));
        Actions::OnCorruptedFileDeleted(Id(kLater));
        Actions::OnCorruptedFileFound();
    });
    ASSERT_EQ(attempts.size(), 2u);
    // Order 5 is refused after the latency of 4 seconds and order 8 is requested a second later,
    // so their first requests lie about 5 seconds apart.
    EXPECT_GT(attempts[1].sent.at(0) - attempts[0].sent.at(0), 4) << "the two levels fail at different moments";
    for (const int level : {0, 1}) {
        const auto& [sent, planned, givenUpAt] = attempts[level];
        ASSERT_EQ(planned.size(), 3u) << level;
        // Another level's retries fetch it only once its own have been used up, as any other look would.
        Times own;
        // Leaves the first try at own[0] and the retry with index n at own[n + 1].
        std::ranges::copy_if(sent, std::back_inserter(own), [&](double at) { return at < givenUpAt; });
        ASSERT_EQ(own.size(), 4u) << level;
        for (std::size_t retry = 0; retry < planned.size(); ++retry) {
            const auto [at, seconds] = planned[retry];
            EXPECT_EQ(seconds, LevelDownloadMechanism::RetryDelays[retry]) << level << " " << retry;
            EXPECT_NEAR(own[retry + 1], at + seconds, 0.1) << level << " " << retry;
        }
    }
}

TEST_F(LevelPipeline, AfterAnOutageThePlayersTapFetchesTheLevelWithoutARestart) {
    SetLevelsWon(kShipped);
    Boot({{"server.cdn.fault", "503"}, {"server.cdn.match", "bundles/"}});
    RunUntilGivenUp(0, kShipped, 120);
    const std::string asked = "Download is asked for by the player: " + LevelFiles::StorageKey(Id(kShipped));

    // While the popup waits it keeps trying, and says that it does.
    TapObject("RegularPlay");
    // Two and a half intervals hold three requests: at the tap, after one interval and after two.
    RunSeconds(2.5 * PopupLevelLoading::kAskInterval);
    EXPECT_EQ(Logged(asked), 3);
    EXPECT_TRUE(Shown("LevelLoading/Retry"));
    EXPECT_FALSE(Shown("LevelLoading/Message"));
    PressBack();

    Settings::Set("server.cdn.fault", "none");
    // Longer than the longest wait of 30 seconds, so a retry still pending would have shown
    // itself.
    RunSeconds(60);
    EXPECT_EQ(Status(), LevelStatus::Loading) << "only the player asks for a level past its retries";
    TapObject("RegularPlay");
    EXPECT_TRUE(RunUntil([] { return Status() == LevelStatus::Ready; }, 3));
    EXPECT_EQ(Logged(asked), 4);
    EXPECT_TRUE(RunUntil([] { return !Shown("LevelLoading"); }, 3)) << "the popup closes by itself";
}

// Each pass waits until the level has failed and sits between two tries, then checks that the
// event clears the failure. The second pass builds on the first: the level has to be fetched and
// fail anew.
TEST_F(LevelPipeline, AFailureIsForgottenWhenTheBundleIsDeletedOrTheLevelsAreRefreshed) {
    SetLevelsWon(kShipped);
    Boot({{"server.cdn.fault", "503"}, {"server.cdn.match", Id(kShipped)}});
    const std::string id = Id(kShipped);
    const LevelDownloadMechanism& downloads = *LevelDownloadMechanism::Instance();
    const std::pair<const char*, std::function<void()>> refreshes[] = {
        {"deleted", [&] { Actions::OnCorruptedFileDeleted(id); }},
        {"refreshed", [] { Actions::OnRefreshLevelsForAdmin(); }}};
    for (const auto& [name, refresh] : refreshes) {
        ASSERT_TRUE(RunUntil([&] { return downloads.HasFailed(id) && !downloads.IsDownloading(id); }, 20)) << name;
        refresh();
        EXPECT_FALSE(downloads.HasFailed(id)) << name;
    }
    EXPECT_TRUE(downloads.IsDownloading(id)) << "a refresh fetches the level at once, whatever its wait";
}

// The first part counts open transfers as requests sent minus transfers broken off. A retry sent
// beside a stalled download would bring that to two.
TEST_F(LevelPipeline, AStalledDownloadIsBrokenOffBeforeItsRetryAndASlowOneIsLeftToFinish) {
    SetLevelsWon(kShipped);
    Boot({{"server.cdn.fault", "stall"}, {"server.cdn.match", Id(kShipped)}});
    const std::string broken = Format("Download is cancelled for: {}. Error: Request aborted", Id(kShipped));
    int mostAtOnce = 0;
    RunUntilGivenUp(0, kShipped, 250, [&](int sent) { mostAtOnce = std::max(mostAtOnce, sent - Logged(broken)); });
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_EQ(Counter(DownloadResult::SoftTimeOut), 4);
    EXPECT_EQ(Counter(DownloadResult::Cancelled), 0) << "a transfer broken off is counted once, by its time-out";

    // About forty seconds for the bundle, but never thirty without a byte.
    Boot({{"server.cdn.fault", "none"}, {"server.cdn.rate", "20000"}, {"server.cdn.match", Id(kShipped)}});
    EXPECT_TRUE(RunUntil([] { return Status() == LevelStatus::Ready; }, 90));
    // Four stalled requests and the slow one; a sixth would mean that the slow transfer was
    // restarted.
    EXPECT_EQ(std::ranges::count(Requested(), Id(kShipped)), 5);
    EXPECT_EQ(Counter(DownloadResult::SoftTimeOut), 4);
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
    // Both entry names have ten characters, so the archive keeps its size and offsets and can
    // still be read as one.
    BootAndSettle();
    // Four in the first start, for the first copy and its three replacements, and one for the
    // archive without its description.
    EXPECT_EQ(Logged("Deleted File because AssetBundle is null: " + BundleFile(kShipped)), 5);
    EXPECT_EQ(Status(), LevelStatus::Ready);
}

TEST_F(LevelPipeline, AShippedLevelThatCannotBeReadLeavesNoFileAndHoldsNothingUp) {
    Boot({{"network", "off"}});
    UserData::IsBufferLevelMoved.Set(false);
    auto* buffer = SceneObject::Create("Buffer")->AddComponent<BufferController>();
    buffer->androidBufferLevelIDs = {"absent", Id(0)};
    buffer->Init();
    // Half of the controller's own time-out, so finishing by timing out does not pass.
    EXPECT_TRUE(RunUntil([&] { return buffer->isInitialized; }, BufferController::timeOut / 2));
    EXPECT_EQ(OnDevice(), Ids{Id(0)});
}

TEST_F(LevelPipeline, ABundleThatVanishesWhileItWaitsIsOpenedWhenItIsBack) {
    Boot({{"network", "off"}});
    const std::string file = BundleFile(kOrdinaryLevel);
    // The next level's open starts at once, and the current level's waits a frame.
    Actions::OnLevelOverriden();
    // Done in the same frame as the event, before the current level's open begins.
    Files::Move(file, file + ".away");
    RunSeconds(1);
    EXPECT_EQ(Status(), LevelStatus::NeedsInternet);

    Files::Move(file + ".away", file);
    Actions::OnDownloadCompleted();
    EXPECT_TRUE(RunUntil([] { return Status() == LevelStatus::Ready; }));
}

// Runs with a list of one level and with one of four. Order 0 is current and is then skipped. With
// four levels order 1 follows and the bundle of order 0 is given up; with one level the list loops
// back to order 0, whose bundle must stay.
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
        // Kept in a variable so that the same delegate can be removed below. It refers to
        // unloaded, which ends with the pass, so it must not stay attached.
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

    // The server still offers the list without levels, so the stored file can be rebuilt from the
    // built-in list alone.
    Files::WriteText(ListFile(), "{\"levels\":[{");
    BootAndSettle();
    EXPECT_EQ(Files::ReadText(ListFile()), BuiltIn().ToJson());
    EXPECT_EQ(Status(), LevelStatus::Ready);
}

TEST_F(LevelPipeline, AnIdCannotLeadOutOfTheBundlesFolder) {
    // This is where the bundles folder, joined with the id given to order 4 and the bundle ending,
    // would lead.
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

// The count of 99 tells the served list from the built-in one. A delay of 9 seconds is too long
// for the start, which goes on with the older list; a delay of 3 is waited for.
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

// Of 12 wins, the four released levels keep 4 and the remaining 8 move to the explorer count.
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
    // From noon on 10 January to the start of 13 January are two and a half days, reported as 2.
    EXPECT_EQ(List().CheckUpdateListTime().remainingDays, 2);

    Actions::OnPlayButtonClicked(GameMode::Regular);
    const auto levels = LevelCreateMechanism::Instance();
    EXPECT_EQ(levels->GetActiveLevelObject()->localScale.x, -1);
    const auto indexes = levels->GetLevelWithHO(first).levelInfo.realIndexes;
    EXPECT_EQ(std::set(indexes.begin(), indexes.end()).size(), std::size_t(BuiltIn().levels[0].hoCount));
    EXPECT_EQ(indexes.front(), 7) << "the first number of the first lap's generator";

    BootAndSettle();
    // Three days bring the clock to noon on 13 January, twelve hours past the second release.
    Background(3 * 86400);
    EXPECT_TRUE(List().CheckUpdateListTime().isAvailable);
    EXPECT_EQ(List().GetListMode(0), ListMode::Explorer);
    List().ButtonLetsGo();
    RunSeconds(3);
    EXPECT_EQ(LevelCreateMechanism::GetLevelName(GameMode::Regular), Id(4) + "_Regular_Regular_4");
    EXPECT_EQ(Status(), LevelStatus::Ready);
}

// The edited ids stay fixed while the version changes. Order 4 is shipped and would not be
// requested otherwise; order 6 is missing anyway and must still be requested once, not twice.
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
    // Held in a variable because both iterators below must come from the same vector.
    const Ids all = Requested();
    EXPECT_THAT(Ids(all.begin() + before, all.end()), UnorderedElementsAreArray({Id(4), Id(6)}));
    EXPECT_EQ(UserData::BundleEditVersion(), 6);
}

}  // namespace
}  // namespace Plix
