/*
 * Supplies the list of released levels, from the stored file at first and then from a download.
 * Init reads the stored list, puts it to use and only then fetches the newest one, which is
 * written to the file. `isRegularLevelListReady` decides what a download does: before it is set,
 * the new list is played at once, and afterwards it waits in the file for the next read. Each
 * change of the list passes through FixLevelLists, which needs the timeline from FillExplorerProps
 * and rebuilds the explorer list.
 */
#include "plix/level/list/level_list_mechanism.h"

#include "engine/core/console.h"
#include "engine/core/format.h"
#include "engine/core/workers.h"
#include "engine/storage/files.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/list/explorer_list.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/services/actions.h"
#include "plix/services/game_data.h"
#include "plix/services/internet_checker.h"
#include "plix/services/log/logger.h"
#include "plix/services/timer.h"
#include "plix/ui/ui_manager.h"

namespace Plix {
namespace {

// How long a new player waits for the newest list, in seconds.
constexpr float maxTime = 8;
// Both waits are measured on the stopwatch that Init starts, so the online one ends 7 seconds
// after Init and not 7 seconds after the offline one.
constexpr float kOnlineWait = maxTime - 1;
constexpr float kOfflineWait = 1;
/// Lets the main menu open before its levels are replaced.
constexpr float kLetsGoDelay = 0.2f;

constexpr std::string_view kNotStored = "none";
constexpr const char* kProcess = "Regular";
constexpr const char* kMeasurement = "RegularLevelList";

std::string ListPath() { return LevelListMechanism::GetLevelListPersistentPath(GameMode::Regular); }
std::string ListKey() { return LevelListMechanism::GetLevelListAWSPath(GameMode::Regular); }

/// A long list takes longer to read than a frame lasts, so a worker reads it. All work on the list's file goes in
/// order, so that a read sees every store asked for before it, and the last store asked for is the one that stays.
Future<std::optional<LevelList>> ReadStoredList() {
    // The path is worked out before the worker starts, which then uses only its own copy.
    return RunOnWorker(
        [path = ListPath()]() -> std::optional<LevelList> {
            // A file that is missing or cannot be read counts as no list, and UseList then goes on
            // with the list it already has.
            try {
                return LevelList::FromJson(Files::ReadText(path));
            } catch (const FileError&) {
                return std::nullopt;
            }
        },
        Lane::InOrder);
}

/// What became of a downloaded list: the list when it is one and has been stored, else why not.
struct StoredList {
    std::optional<LevelList> list;
    std::string error;
};

StoredList StoreDownloadedList(const Bytes& data, const std::string& path, const std::string& key) {
    // The text is checked before anything is written, so a download that is not a list leaves the
    // stored file as it was. What is stored are the downloaded bytes, not a rewritten text.
    auto list = LevelList::FromJson(AsText(data));
    if (!list) return {.error = "The download is not a level list: " + key};
    try {
        Files::WriteBytes(path, data);
    } catch (const FileError& error) {
        return {.error = Format("The level list cannot be stored: {}", error.what())};
    }
    return {.list = std::move(list)};
}

void StoreVariant() {
    UserData::DownloadedListVariant.Set(Format("v{}", GameData::Values().PLIX_regular_level_list_variant));
}

// Reads the timer on each check, so the timer has to exist for as long as something waits here.
Wait ListStopwatchReaches(float seconds) {
    return WaitUntil([=] { return Timer::Instance()->GetElapsedTime(ApplicationTime::RegularLevelList) >= seconds; });
}

}  // namespace

std::string& LevelListMechanism::levelListName() {
    struct Name {
        std::string text = "preload_0_";
    };
    return Static<Name>().text;
}

// The timeline comes first because UseList cuts the list to its level count. The stopwatch starts
// before the file is read, so the reading counts towards a new player's wait.
void LevelListMechanism::Init() {
    FillExplorerProps();
    Timer::Instance()->StartTimer(ApplicationTime::RegularLevelList);
    Timer::LogTimeSpent(LogTimeState::Start, kMeasurement);
    StartSequence([this]() -> Sequence {
        // Done before the download starts; otherwise a quick download could be overwritten by the
        // older stored list.
        UseList(co_await ReadStoredList(), false);
        co_await DownloadList();
    });
}

void LevelListMechanism::FillExplorerProps() {
    const RegularLevelTimeline& timeline = GameData::Values().PLIX_regular_level_timeline;
    const DateTime now = Timer::GetCurrentTime();
    currentTimelineInfo = timeline.GetCurrentTimelineInfo(now);
    nextUpdateTime = timeline.GetNextFutureDate(now);
}

void LevelListMechanism::UseList(std::optional<LevelList> stored, bool letsGo) {
    // Both values go into the list's name, so they are filled in before FixLevelLists builds it.
    if (UserData::LastModifiedListTime() == kNotStored) UserData::LastModifiedListTime.Set(binaryLastModifiedTime);
    if (UserData::DownloadedListVariant() == kNotStored) UserData::DownloadedListVariant.Set("v0");

    if (stored) {
        regularLevelList = std::move(*stored);
    } else {
        // A full disk must not keep the game from starting.
        RunOnWorker(
            [path = ListPath(), text = regularLevelList.ToJson()] { Guarded([&] { Files::WriteText(path, text); }); },
            Lane::InOrder);
    }
    FixLevelLists();
    Logger::Log(LogTopic::LEVELLIST, "Level list read. List Name: " + levelListName());

    // In the first session the list is not ready yet. Either FirstSessionWait runs out or
    // ListDownloaded brings the newest list, whichever comes first. With `letsGo` the list is
    // ready at once, even in that session.
    if (UserData::SessionCountAllVersions() <= 1 && !letsGo) {
        _waitFirstSession = StartSequence(FirstSessionWait());
        return;
    }
    isRegularLevelListReady = true;
    const std::string currentID = GetLevelID(GameMode::Regular, GetListMode(0));
    // The saved state belongs to the level last played, so it is dropped when the lists now put
    // another level at the player's position.
    if (UserData::LastPlayedLevelID() != currentID) UserData::RegularResetSavedLevel();
}

void LevelListMechanism::SetRegularLevelList(LevelList list) {
    regularLevelList = std::move(list);
    FixLevelLists();
}

// The order matters: the list is cut before the progress is measured against it, and the explorer
// list is built last, from what is left. With 100 released, a list of 120 keeps its first 100; the
// test list is not cut.
void LevelListMechanism::FixLevelLists() {
    const int released = currentTimelineInfo.levelCount;
    if (UserData::UseTestList()) {
        for (LevelInfo& level : regularLevelList.levels) level.hoCount = maxHoCount;
    } else if (released > 0 && regularLevelList.Count() > released) {
        regularLevelList.levels.resize(static_cast<std::size_t>(released));
    }
    RegulateLevels();
    SetLevelListName();
    explorerLevelList = CreateExplorerLevelList(regularLevelList);
}

// A list that has become shorter than the player's progress takes nothing from the total.
void LevelListMechanism::RegulateLevels() const {
    // With a progress of 120 and a list of 100, the explorer level goes up by 20 and the regular
    // level becomes 100.
    const int surplus = UserData::RegularLevel() - regularLevelList.Count();
    if (surplus <= 0) return;
    UserData::ExplorerLevel.Add(surplus);
    UserData::RegularLevel.Set(regularLevelList.Count());
}

void LevelListMechanism::SetLevelListName() const {
    const int count = regularLevelList.Count();
    if (UserData::UseDevList()) {
        levelListName() = Format("devList_{}_", count);
    } else if (UserData::UseTestList()) {
        levelListName() = Format("testList_{}_", count);
    } else {
        // Variant `v2` with 100 levels gives `v2_100_` followed by the stored modification time,
        // so the name has to be built again when any of the three changes.
        levelListName() =
            Format("{}_{}_{}", UserData::DownloadedListVariant(), count, UserData::LastModifiedListTime());
    }
}

// Ends after 1 second without a connection, which is checked once at that moment, and after 7
// seconds with one.
Sequence LevelListMechanism::FirstSessionWait() {
    co_await ListStopwatchReaches(kOfflineWait);
    if (InternetChecker::Instance()->isConnected) co_await ListStopwatchReaches(kOnlineWait);
    FixLevelLists();
    isRegularLevelListReady = true;
}

Sequence LevelListMechanism::DownloadList() {
    // Runs by itself, so a slow download does not hold up the steps below, which wait only until
    // some list is ready.
    StartSequence(FetchList());
    co_await WaitUntil([this] { return isRegularLevelListReady; });
    // Stopped before the timer is removed, because it reads that timer, and so that it does not go
    // over the lists again after a download has made them ready.
    _waitFirstSession.Stop();
    Timer::Instance()->RemoveTimer(ApplicationTime::RegularLevelList);
    Timer::LogTimeSpent(LogTimeState::End, kMeasurement);
}

Sequence LevelListMechanism::FetchList() {
    Actions::OnProcessStarted(kProcess);
    // Nothing comes back when the download, the check or the storing fails; the list in use then
    // stays, and the process is still reported as finished.
    if (auto list = co_await StoreList(co_await AWSController::Instance()->DownloadFile(ListKey(), false))) {
        UserData::DownloadLevelListTimeAvg.AddSample(std::max(Timer::GetMultipleTime(kProcess), 0.0f));
        // Started on its own, so that the end of the process does not wait for the request for the
        // modification time.
        StartSequence(ListDownloaded(std::move(*list)));
    }
    Actions::OnProcessFinished(kProcess);
}

Task<std::optional<LevelList>> LevelListMechanism::StoreList(DownloadInfo download) {
    if (download.result != DownloadResult::Success) co_return std::nullopt;
    // A long list takes longer to read and to write than a frame lasts, so a worker does both.
    StoredList stored = co_await RunOnWorker([data = std::move(download.data), path = ListPath(),
                                              key = ListKey()] { return StoreDownloadedList(data, path, key); },
                                             Lane::InOrder);
    if (!stored.list) Logger::Log(LogType::Error, LogTopic::LEVELLIST, stored.error);
    co_return std::move(stored.list);
}

Sequence LevelListMechanism::ListDownloaded(LevelList list) {
    // Set before the list is taken up, as the variant is part of the list's name.
    StoreVariant();
    // A list is already being played, so it is not exchanged under the player. The new one is in
    // the file and is used by the next start or by ButtonLetsGo.
    if (isRegularLevelListReady) {
        co_await StoreLastModifiedTime();
        co_return;
    }
    SetRegularLevelList(std::move(list));
    isRegularLevelListReady = true;
    co_await StoreLastModifiedTime();
    // SetRegularLevelList built the name from the old modification time, so it is built again once
    // the new one is stored.
    SetLevelListName();
    Logger::Log(LogTopic::LEVELLIST, "First Session list fetched and override. List Name: " + levelListName());
}

Sequence LevelListMechanism::StoreLastModifiedTime() {
    const std::string stamp = co_await AWSController::Instance()->GetLastModifiedAsync(ListKey());
    // An empty answer keeps the time that was stored before.
    if (!stamp.empty()) UserData::LastModifiedListTime.Set(stamp);
}

void LevelListMechanism::ButtonLetsGo() { StartSequence(WaitAndOverrideExplorerList()); }

Sequence LevelListMechanism::WaitAndOverrideExplorerList() {
    UserData::RegularResetSavedLevel();
    UIManager::Instance()->RefreshTheGame();
    co_await WaitForSeconds(kLetsGoDelay);
    // The timeline is read again because an update date may have passed since Init, and UseList
    // would otherwise cut the list to the old level count.
    FillExplorerProps();
    co_await NextFrame();
    UseList(co_await ReadStoredList(), true);
    Actions::OnLevelOverriden();
}

// Takes up the list at once, even when another is already in play. The callback runs only on
// success, and does not wait for the modification time or the final name.
void LevelListMechanism::DownloadListForAdmin(Action callbackAdmin) {
    StartSequence([this, callbackAdmin]() -> Sequence {
        auto list = co_await StoreList(co_await AWSController::Instance()->DownloadFile(ListKey(), false));
        if (!list) co_return;
        SetRegularLevelList(std::move(*list));
        StartSequence(SetLastModifiedTimeAdmin());
        callbackAdmin();
    });
}

Sequence LevelListMechanism::SetLastModifiedTimeAdmin() {
    StoreVariant();
    co_await StoreLastModifiedTime();
    SetLevelListName();
}

}  // namespace Plix
