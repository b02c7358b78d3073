#pragma once

#include "engine/scene/component.h"
#include "plix/gameplay/game_status.h"
#include "plix/level/list/level_info.h"
#include "plix/level/list/level_timeline.h"

namespace Plix {

struct DownloadInfo;

/// A level ahead of the player. `addToOrder` counts within that level's own list.
struct LevelPosition {
    ListMode listMode = ListMode::Regular;
    int addToOrder = 0;
};

/// Owns the list of levels, cut to what the timeline has released, and the explorer list that replays them. It fetches
/// the newest list once a run; only a new player waits for that, and everyone else gets it with the next start.
///
/// In the lookups `addToOrder` counts positions ahead of the player: 0 is the current level.
class LevelListMechanism : public Component, public SingleInstance<LevelListMechanism> {
public:
    static constexpr int maxHoCount = 30;

    /// The built-in list until Init.
    LevelList regularLevelList;
    /// When the built-in list was last modified, in the form of the storage's stamps.
    std::string binaryLastModifiedTime;
    LevelList explorerLevelList;

    bool isRegularLevelListReady = false;
    LevelTimelineInfo currentTimelineInfo;
    /// The start of the calendar when no release lies ahead.
    DateTime nextUpdateTime;
    /// The last released level has just been won. The level-end screen clears it.
    bool isChanged = false;

    /// For analytics, logs and support mails.
    static std::string& levelListName();

    void Init();
    /// Takes in the release that has become due.
    void ButtonLetsGo();
    /// Fetches the list now and uses it at once. Calls back only when that worked.
    void DownloadListForAdmin(Action callbackAdmin);
    const LevelList& RegularLevelList() const { return regularLevelList; }
    void SetRegularLevelList(LevelList list);

    // Releases.
    NextUpdateAvailabilityInfo CheckUpdateListTime() const;
    TimeSpan GetRemainingTime() const;
    DateTime GetMyIntervalDate() const { return currentTimelineInfo.GetActivationDateTime(); }

    // Lookups. Where there is no such level they give null, "" or -1. An entry lasts until the list changes.
    ListMode GetListMode(int addToOrder = 0) const;
    LevelInfo* GetLevelInfo(GameMode gameMode, ListMode listMode, int addToOrder = 0);
    std::string GetLevelID(GameMode gameMode, ListMode listMode, int addToOrder = 0);
    /// The index in the list.
    int GetLevelOrder(GameMode gameMode, ListMode listMode, int addToOrder = 0) const;
    /// Keeps counting through the laps of the explorer list.
    static int GetLevelOrderForName(GameMode gameMode, ListMode listMode, int addToOrder = 0);
    static int GetModdedLevelOrder(const LevelList& list, int order, bool isExplorer);
    /// The lap of the explorer list, from 1. Without `isExplorer` it is 0 while the current level is a regular one.
    int GetLoopCount(bool isExplorer = false) const;
    std::string GetCustomLevelID(GameMode gameMode, int levelOrder) const;
    int GetLevelOrderWithId(GameMode gameMode, ListMode listMode, std::string_view levelId) const;
    LevelList* GetLevelList(GameMode gameMode, int addToOrder = 0);

    /// The level that will be played after so many wins.
    LevelPosition GetPosition(int levelsAhead) const;
    /// The ids of the current level and those after it. A short explorer list repeats them.
    std::vector<std::string> GetLevelIDsAhead(int count);
    /// Throws when the list is empty.
    const LevelInfo& GetCurrentLevelInfo();

    static std::string GetLevelListAWSPath(GameMode gameMode);
    static std::string GetLevelListPersistentPath(GameMode gameMode);

protected:
    void OnCreate() override { SetInstance(this); }

private:
    const LevelList& ListOf(ListMode listMode) const;
    void FillExplorerProps();
    /// Takes in the stored list, or keeps the one there is when none is stored.
    void UseList(std::optional<LevelList> stored, bool letsGo);
    void FixLevelLists();
    void RegulateLevels() const;
    void SetLevelListName() const;

    Sequence DownloadList();
    Sequence FetchList();
    /// Stores a download that is a usable list, and gives that list.
    static Task<std::optional<LevelList>> StoreList(DownloadInfo download);
    Sequence ListDownloaded(LevelList list);
    static Sequence StoreLastModifiedTime();
    Sequence SetLastModifiedTimeAdmin();
    Sequence FirstSessionWait();
    Sequence WaitAndOverrideExplorerList();

    SequenceHandle _waitFirstSession;
};

}  // namespace Plix
