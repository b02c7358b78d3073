// The half of LevelListMechanism that only answers questions.

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/game_data.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"

namespace Plix {
namespace {

constexpr const char* kListName = "regularLevelList";

// The dev list goes before the test list, and both go before the variant. A variant of 3 gives
// `regularLevelList_v3`; 0 or less gives the plain name.
std::string RemoteListName() {
    if (UserData::UseDevList()) return Format("{}_dev", kListName);
    if (UserData::UseTestList()) return Format("{}_test", kListName);
    const int variant = GameData::Values().PLIX_regular_level_list_variant;
    return variant > 0 ? Format("{}_v{}", kListName, variant) : kListName;
}

}  // namespace

NextUpdateAvailabilityInfo LevelListMechanism::CheckUpdateListTime() const {
    const TimeSpan remaining = GetRemainingTime();
    // An unset date also leaves no time remaining, so the update counts as available only when a
    // date was set and has been reached.
    return {remaining.Days(), remaining.Hours(), remaining == TimeSpan() && nextUpdateTime != DateTime()};
}

TimeSpan LevelListMechanism::GetRemainingTime() const {
    // A date that has passed gives zero rather than a negative span.
    return std::max(nextUpdateTime - Timer::GetCurrentTime(), TimeSpan());
}

const LevelList& LevelListMechanism::ListOf(ListMode listMode) const {
    return listMode == ListMode::Explorer ? explorerLevelList : regularLevelList;
}

// With 100 regular levels and a progress of 98, an addition of 1 is still Regular, while 2 reaches
// 100 and gives Explorer.
ListMode LevelListMechanism::GetListMode(int addToOrder) const {
    return UserData::RegularLevel() + addToOrder >= regularLevelList.Count() ? ListMode::Explorer : ListMode::Regular;
}

// Points into the list itself, so the result must not be kept across a change of the lists. Gives
// null for another game mode, for an empty list and for an order past the end of the regular list.
LevelInfo* LevelListMechanism::GetLevelInfo(GameMode gameMode, ListMode listMode, int addToOrder) {
    LevelList& list = listMode == ListMode::Explorer ? explorerLevelList : regularLevelList;
    const int order = GetLevelOrder(gameMode, listMode, addToOrder);
    return order >= 0 && order < list.Count() ? &list.levels[static_cast<std::size_t>(order)] : nullptr;
}

std::string LevelListMechanism::GetLevelID(GameMode gameMode, ListMode listMode, int addToOrder) {
    const LevelInfo* level = GetLevelInfo(gameMode, listMode, addToOrder);
    return level ? level->levelID : "";
}

// The index into the list, wrapped for the explorer list. GetLevelOrderForName gives the same
// count without wrapping.
int LevelListMechanism::GetLevelOrder(GameMode gameMode, ListMode listMode, int addToOrder) const {
    if (gameMode != GameMode::Regular) return -1;
    return GetModdedLevelOrder(ListOf(listMode), GetLevelOrderForName(gameMode, listMode, addToOrder),
                               listMode == ListMode::Explorer);
}

int LevelListMechanism::GetLevelOrderForName(GameMode gameMode, ListMode listMode, int addToOrder) {
    if (gameMode != GameMode::Regular) return -1;
    return (listMode == ListMode::Explorer ? UserData::ExplorerLevel() : UserData::RegularLevel()) + addToOrder;
}

int LevelListMechanism::GetModdedLevelOrder(const LevelList& list, int order, bool isExplorer) {
    // In an explorer list of 200, order 250 becomes 50. An empty list is left out because the
    // remainder by 0 is undefined; GetLevelInfo then finds the order out of range.
    return isExplorer && !list.levels.empty() ? order % list.Count() : order;
}

// 0 while regular levels remain. After that the laps count from 1: with a lap of 100, explorer
// level 99 gives 1 and level 250 gives 3.
int LevelListMechanism::GetLoopCount(bool isExplorer) const {
    if (!isExplorer && GetListMode(0) == ListMode::Regular) return 0;
    // The timeline's level count sets the lap where there is one, else the length of the list; the
    // lower bound of 1 below keeps an empty list from dividing by 0.
    const int lap = currentTimelineInfo.levelCount > 0 ? currentTimelineInfo.levelCount : regularLevelList.Count();
    return UserData::ExplorerLevel() / std::max(lap, 1) + 1;
}

std::string LevelListMechanism::GetCustomLevelID(GameMode gameMode, int levelOrder) const {
    if (gameMode != GameMode::Regular || levelOrder < 0 || levelOrder >= regularLevelList.Count()) return "";
    return regularLevelList.levels[static_cast<std::size_t>(levelOrder)].levelID;
}

int LevelListMechanism::GetLevelOrderWithId(GameMode gameMode, ListMode listMode, std::string_view levelId) const {
    const auto& levels = ListOf(listMode).levels;
    // Finds the first match. The explorer list holds the levels once per pass, so there it is the
    // place in the mirrored pass.
    const auto found = std::ranges::find(levels, levelId, &LevelInfo::levelID);
    return gameMode == GameMode::Regular && found != levels.end() ? static_cast<int>(found - levels.begin()) : -1;
}

LevelList* LevelListMechanism::GetLevelList(GameMode gameMode, int addToOrder) {
    if (gameMode != GameMode::Regular) return nullptr;
    return GetListMode(addToOrder) == ListMode::Explorer ? &explorerLevelList : &regularLevelList;
}

// The addition counts from the progress in the list that is returned. With 2 regular levels left,
// 1 ahead is Regular with 1, and 5 ahead is Explorer with 3.
LevelPosition LevelListMechanism::GetPosition(int levelsAhead) const {
    const int regularLevelsLeft = std::max(regularLevelList.Count() - UserData::RegularLevel(), 0);
    if (levelsAhead < regularLevelsLeft) return {ListMode::Regular, levelsAhead};
    return {ListMode::Explorer, levelsAhead - regularLevelsLeft};
}

std::vector<std::string> LevelListMechanism::GetLevelIDsAhead(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        const LevelPosition position = GetPosition(i);
        // A level that is not found adds an empty ID, so that entry `i` still stands for the level
        // `i` ahead.
        ids.push_back(GetLevelID(GameMode::Regular, position.listMode, position.addToOrder));
    }
    return ids;
}

// The reference points into the list and ends with it. Empty lists make this throw.
const LevelInfo& LevelListMechanism::GetCurrentLevelInfo() {
    if (const LevelInfo* level = GetLevelInfo(GameMode::Regular, GetListMode(0))) return *level;
    throw std::out_of_range("The level list has no current level");
}

std::string LevelListMechanism::GetLevelListAWSPath(GameMode gameMode) {
    const std::string name = gameMode == GameMode::Regular ? RemoteListName() : "";
    return Strings::AwsPaths::AWSLevelLists + name + Strings::Extensions::jsonExtension;
}

// There is one local file for all the remote names, so a stored dev, test or variant list replaces
// whichever was there before.
std::string LevelListMechanism::GetLevelListPersistentPath(GameMode) {
    return Strings::LocalPaths::localLevelLists() + kListName + Strings::Extensions::jsonExtension;
}

}  // namespace Plix
