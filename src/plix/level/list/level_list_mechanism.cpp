#include "plix/level/list/level_list_mechanism.h"

#include "engine/core/format.h"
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
constexpr float kOnlineWait = maxTime - 1;
constexpr float kOfflineWait = 1;
/// Lets the main menu open before its levels are replaced.
constexpr float kLetsGoDelay = 0.2f;

constexpr std::string_view kNotStored = "none";
constexpr const char* kProcess = "Regular";
constexpr const char* kMeasurement = "RegularLevelList";

std::string ListPath() { return LevelListMechanism::GetLevelListPersistentPath(GameMode::Regular); }
std::string ListKey() { return LevelListMechanism::GetLevelListAWSPath(GameMode::Regular); }

std::optional<LevelList> ReadStoredList() {
    try {
        return LevelList::FromJson(Files::ReadText(ListPath()));
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void StoreVariant() {
    UserData::DownloadedListVariant.Set(Format("v{}", GameData::Values().PLIX_regular_level_list_variant));
}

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

void LevelListMechanism::Init() {
    FillExplorerProps();
    Timer::Instance()->StartTimer(ApplicationTime::RegularLevelList);
    Timer::LogTimeSpent(LogTimeState::Start, kMeasurement);
    ReadList(false);
    StartSequence(DownloadList());
}

void LevelListMechanism::FillExplorerProps() {
    const RegularLevelTimeline& timeline = GameData::Values().PLIX_regular_level_timeline;
    const DateTime now = Timer::GetCurrentTime();
    currentTimelineInfo = timeline.GetCurrentTimelineInfo(now);
    nextUpdateTime = timeline.GetNextFutureDate(now);
}

void LevelListMechanism::ReadList(bool letsGo) {
    if (UserData::LastModifiedListTime() == kNotStored) UserData::LastModifiedListTime.Set(binaryLastModifiedTime);
    if (UserData::DownloadedListVariant() == kNotStored) UserData::DownloadedListVariant.Set("v0");

    if (auto stored = ReadStoredList()) {
        regularLevelList = std::move(*stored);
    } else {
        // A full disk must not keep the game from starting.
        Guarded([&] { Files::WriteText(ListPath(), regularLevelList.ToJson()); });
    }
    FixLevelLists();
    Logger::Log(LogTopic::LEVELLIST, "Level list read. List Name: " + levelListName());

    if (UserData::SessionCountAllVersions() <= 1 && !letsGo) {
        _waitFirstSession = StartSequence(FirstSessionWait());
        return;
    }
    isRegularLevelListReady = true;
    const std::string currentID = GetLevelID(GameMode::Regular, GetListMode(0));
    if (UserData::LastPlayedLevelID() != currentID) UserData::RegularResetSavedLevel();
}

void LevelListMechanism::SetRegularLevelList(LevelList list) {
    regularLevelList = std::move(list);
    FixLevelLists();
}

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
        levelListName() =
            Format("{}_{}_{}", UserData::DownloadedListVariant(), count, UserData::LastModifiedListTime());
    }
}

Sequence LevelListMechanism::FirstSessionWait() {
    co_await ListStopwatchReaches(kOfflineWait);
    if (InternetChecker::Instance()->isConnected) co_await ListStopwatchReaches(kOnlineWait);
    FixLevelLists();
    isRegularLevelListReady = true;
}

Sequence LevelListMechanism::DownloadList() {
    StartSequence(FetchList());
    co_await WaitUntil([this] { return isRegularLevelListReady; });
    _waitFirstSession.Stop();
    Timer::Instance()->RemoveTimer(ApplicationTime::RegularLevelList);
    Timer::LogTimeSpent(LogTimeState::End, kMeasurement);
}

Sequence LevelListMechanism::FetchList() {
    Actions::OnProcessStarted(kProcess);
    if (auto list = StoreList(co_await AWSController::Instance()->DownloadFile(ListKey(), false))) {
        UserData::DownloadLevelListTimeAvg.AddSample(std::max(Timer::GetMultipleTime(kProcess), 0.0f));
        StartSequence(ListDownloaded(std::move(*list)));
    }
    Actions::OnProcessFinished(kProcess);
}

std::optional<LevelList> LevelListMechanism::StoreList(const DownloadInfo& download) {
    if (download.result != DownloadResult::Success) return std::nullopt;
    auto list = LevelList::FromJson(ToString(download.data));
    if (!list) {
        Logger::Log(LogType::Error, LogTopic::LEVELLIST, "The download is not a level list: " + ListKey());
        return std::nullopt;
    }
    try {
        Files::WriteBytes(ListPath(), download.data);
    } catch (const FileError& error) {
        Logger::Log(LogType::Error, LogTopic::LEVELLIST, Format("The level list cannot be stored: {}", error.what()));
        return std::nullopt;
    }
    return list;
}

Sequence LevelListMechanism::ListDownloaded(LevelList list) {
    StoreVariant();
    if (isRegularLevelListReady) {
        co_await StoreLastModifiedTime();
        co_return;
    }
    SetRegularLevelList(std::move(list));
    isRegularLevelListReady = true;
    co_await StoreLastModifiedTime();
    SetLevelListName();
    Logger::Log(LogTopic::LEVELLIST, "First Session list fetched and override. List Name: " + levelListName());
}

Sequence LevelListMechanism::StoreLastModifiedTime() {
    const std::string stamp = co_await AWSController::Instance()->GetLastModifiedAsync(ListKey());
    if (!stamp.empty()) UserData::LastModifiedListTime.Set(stamp);
}

void LevelListMechanism::ButtonLetsGo() { StartSequence(WaitAndOverrideExplorerList()); }

Sequence LevelListMechanism::WaitAndOverrideExplorerList() {
    UserData::RegularResetSavedLevel();
    UIManager::Instance()->RefreshTheGame();
    co_await WaitForSeconds(kLetsGoDelay);
    FillExplorerProps();
    co_await NextFrame();
    ReadList(true);
    Actions::OnLevelOverriden();
}

void LevelListMechanism::DownloadListForAdmin(Action callbackAdmin) {
    StartSequence([this, callbackAdmin]() -> Sequence {
        auto list = StoreList(co_await AWSController::Instance()->DownloadFile(ListKey(), false));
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
