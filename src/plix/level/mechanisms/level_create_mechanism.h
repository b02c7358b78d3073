#pragma once

#include "engine/core/ordered_map.h"
#include "plix/gameplay/game_status.h"
#include "plix/level/list/level_info.h"
#include "plix/level/mechanisms/task_queue.h"
#include "plix/level/model/ho_level_info.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// Makes level objects out of the open bundles of the current and the next level, and places the current one for play.
///
/// A level object is known by its name, such as "garden_Regular_Explorer_12": id, game mode, list mode and order.
class LevelCreateMechanism : public HubListener, public SingleInstance<LevelCreateMechanism> {
public:
    /// Where level objects wait, out of sight.
    Ref<SceneObject> loadedLevelsParent;
    Ref<SceneObject> activeLevelParent;
    /// Every level object, by name.
    OrderedMap<std::string, Ref<SceneObject>> current;

    static std::string GetLevelObjectName(const std::string& levelID, GameMode gameMode, ListMode listMode,
                                          int levelOrder);
    static std::string GetLevelIDFromLevelObjectName(std::string_view name);
    static GameMode GetGameModeFromLevelObjectName(std::string_view name);
    static ListMode GetListModeFromLevelObjectName(std::string_view name);
    static std::string GetLevelOrderFromLevelObjectName(std::string_view name);
    /// Of the level that will be played after `addToOrder` wins.
    static std::string GetLevelName(GameMode gameMode, int addToOrder = 0);

    LevelStatus GetCurrentLevelStatus(GameMode gameMode) const;
    /// Whether the current level's bundle is on the device.
    static bool GetCurrentLevelExistence(GameMode gameMode);
    /// Whether both the current and the next level have their object, or no bundle to make it from.
    bool IsRequiredLevelsChecked() const;

    // These three log, and give an empty record, when there is no such object.
    LevelWithHO GetLevelWithHO(const std::string& levelName) const;
    LevelWithHO GetLevelWithHO(GameMode gameMode) const { return GetLevelWithHO(GetLevelName(gameMode)); }
    LevelWithHO GetLevelWithHOFromLevelName(const std::string& levelName) const { return GetLevelWithHO(levelName); }
    /// The current level's object, or null.
    SceneObject* GetActiveLevelObject() const;

    /// Sees to it that the level with an open bundle at that position has its object.
    void Control(const std::string& levelID, int addToOrder, GameMode gameMode);
    /// Also destroys the level that was played before.
    void PlaceLevelToActiveParent(GameMode gameMode);
    void OnLevelOverriden();

    /// The points to find: the first ones, or for an explorer level a choice that depends on the lap alone.
    static std::vector<int> FindIndexes(int maxDifferenceCount, int differenceCount, bool isExplorer);

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;

private:
    SceneObject* Find(const std::string& name) const;
    void OnLevelCreateRequired();
    void CreateLevelIfNecessary(const std::string& name);
    void CreateLevel(const std::string& name);
    void AnnounceLevel(const std::string& name);
    void TutorialCase();
    /// Destroys the objects, and lets each one's bundle go unless a waiting level needs that too.
    void RemoveLevels(const std::vector<std::string>& toBeDeleted);
    void OnRefreshLevelsForAdmin();

    TaskQueue _tasks;
    /// The names of the current and the next level at the last look.
    std::vector<std::string> _check;
};

}  // namespace Plix
