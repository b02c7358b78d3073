/*
 * Turns the pictures of open bundles into playable level objects and keeps them by name in
 * `current`. The name is the key to everything: id, modes and order are read back from it whenever
 * they are needed. An opened bundle or a call to `Control` leads to a look at the current and next
 * regular levels, and a missing object whose bundle is open is queued, built under the waiting
 * parent and announced. Play moves the current object under the active parent and destroys the one
 * played before, which may release its bundle.
 */
#include "plix/level/mechanisms/level_create_mechanism.h"

#include <algorithm>
#include <numeric>

#include "engine/core/format.h"
#include "engine/physics/collider.h"
#include "engine/scene/scenes.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/level/list/subtractive_random.h"
#include "plix/level/mechanisms/base_prefab_holder.h"
#include "plix/level/mechanisms/level_asset_bundle_mechanism.h"
#include "plix/level/model/ho_selection_algorythm.h"
#include "plix/services/actions.h"
#include "plix/services/internet_checker.h"
#include "plix/services/log/logger.h"
#include "plix/services/utility.h"

namespace Plix {
namespace {

/// The current level and the next.
constexpr int kRequiredLevels = 2;

/// The parts of a name that follow the id, counted from its end so that no id can shift them.
enum NamePart { kOrder = 1, kListMode = 2, kGameMode = 3 };

std::string PartOf(std::string_view name, NamePart part) {
    // "old_garden_Regular_Explorer_12" splits into five parts, and `kGameMode` takes index 5 - 3 =
    // 2, "Regular". Without the underscore in the id there are four parts, and index 1 gives the
    // same answer.
    const auto parts = Split(name, "_");
    return parts.at(parts.size() - part);
}

void Log(std::string_view message) { Logger::Log(LogTopic::LEVEL, message); }

/// Puts a copy of the picture inside the mask.
Level* ArrangeLevel(const SceneObject* art, SceneObject* mask) {
    // The bundle's picture stays untouched and inactive as a template, so objects with different
    // names can be made from one id. That is why the copy has to be activated here.
    SceneObject* copy = art->Clone(mask);
    copy->SetLocalPosition(Vec2(0));
    copy->SetActive(true);
    for (auto* renderer : copy->GetComponentsInChildren<SpriteRenderer>(true)) {
        renderer->masking = WorldDrawable::Masking::InsideMask;
    }
    return copy->RequireComponent<Level>();
}

}  // namespace

void LevelCreateMechanism::OnEnable() {
    Listen(Actions::OnPlayButtonClicked, {this, &LevelCreateMechanism::PlaceLevelToActiveParent});
    Listen(Actions::OnBundleOpened, [this](const std::string&) { OnLevelCreateRequired(); });
    Listen(Actions::OnRefreshLevelsForAdmin, {this, &LevelCreateMechanism::OnRefreshLevelsForAdmin});
}

// Names.

std::string LevelCreateMechanism::GetLevelObjectName(const std::string& levelID, GameMode gameMode, ListMode listMode,
                                                     int levelOrder) {
    return Format("{}_{}_{}_{}", levelID, gameMode, listMode, levelOrder);
}

std::string LevelCreateMechanism::GetLevelIDFromLevelObjectName(std::string_view name) {
    // Each pass cuts the text from the last underscore on: "old_garden_Regular_Explorer_12" loses
    // "_12", "_Explorer" and "_Regular", which leaves "old_garden" with its own underscore intact.
    for (int part = kOrder; part <= kGameMode; ++part) name = name.substr(0, name.rfind('_'));
    return std::string(name);
}

GameMode LevelCreateMechanism::GetGameModeFromLevelObjectName(std::string_view name) {
    return ParseEnum<GameMode>(PartOf(name, kGameMode)).value();
}

ListMode LevelCreateMechanism::GetListModeFromLevelObjectName(std::string_view name) {
    return ParseEnum<ListMode>(PartOf(name, kListMode)).value();
}

std::string LevelCreateMechanism::GetLevelOrderFromLevelObjectName(std::string_view name) {
    return PartOf(name, kOrder);
}

std::string LevelCreateMechanism::GetLevelName(GameMode gameMode, int addToOrder) {
    const auto list = LevelListMechanism::Instance();
    // The position is asked for at each call, so the same arguments give another name once the
    // player has moved on. Keep the returned name where one particular object is meant.
    const auto [listMode, index] = list->GetPosition(addToOrder);
    return GetLevelObjectName(list->GetLevelID(gameMode, listMode, index), gameMode, listMode,
                              LevelListMechanism::GetLevelOrderForName(gameMode, listMode, index));
}

// Questions.

SceneObject* LevelCreateMechanism::Find(const std::string& name) const {
    const auto* object = current.Find(name);
    return object ? object->Get() : nullptr;
}

LevelStatus LevelCreateMechanism::GetCurrentLevelStatus(GameMode gameMode) const {
    if (Find(GetLevelName(gameMode))) return LevelStatus::Ready;
    return InternetChecker::Instance()->isConnected ? LevelStatus::Loading : LevelStatus::NeedsInternet;
}

bool LevelCreateMechanism::GetCurrentLevelExistence(GameMode gameMode) {
    return Utility::IsLevelBundleExist(GetLevelIDFromLevelObjectName(GetLevelName(gameMode)));
}

bool LevelCreateMechanism::IsRequiredLevelsChecked() const {
    // A level counts when its object exists or when there is no bundle to build from; a bundle
    // still waiting to become an object does not count. An empty `_check`, as after a reset, gives
    // 0 and so false.
    return kRequiredLevels <= std::ranges::count_if(_check, [this](const std::string& name) {
               return Find(name) || !Utility::IsLevelBundleExist(GetLevelIDFromLevelObjectName(name));
           });
}

LevelWithHO LevelCreateMechanism::GetLevelWithHO(const std::string& levelName) const {
    const SceneObject* object = Find(levelName);
    if (!object) {
        Log("Level is not loaded yet or deleted already!: ");
        return {};
    }
    const auto* holder = object->RequireComponent<BasePrefabHolder>();
    return {holder->level, holder->levelInfo};
}

SceneObject* LevelCreateMechanism::GetActiveLevelObject() const {
    return Find(GetLevelName(GameManager::Instance()->gameMode));
}

// Creation.

void LevelCreateMechanism::Control(const std::string&, int addToOrder, GameMode gameMode) {
    // The id plays no part: the name comes from the position. The look that follows covers both
    // regular levels, whatever game mode was asked about.
    if (!Find(GetLevelName(gameMode, addToOrder))) OnLevelCreateRequired();
}

void LevelCreateMechanism::OnLevelCreateRequired() {
    const std::vector names{GetLevelName(GameMode::Regular, 0), GetLevelName(GameMode::Regular, 1)};
    _check = names;
    for (const std::string& name : names) CreateLevelIfNecessary(name);
}

void LevelCreateMechanism::CreateLevelIfNecessary(const std::string& name) {
    // Without an open bundle nothing is queued, since `OnBundleOpened` brings the look back here
    // later. A name that is already queued can be queued again, which is why `CreateLevel` repeats
    // these checks.
    if (Find(name) || !LevelAssetBundleMechanism::Instance()->GetLevel(GetLevelIDFromLevelObjectName(name))) return;
    _tasks.Enqueue(this, [this, name] { CreateLevel(name); });
}

void LevelCreateMechanism::CreateLevel(const std::string& name) {
    const GameMode gameMode = GetGameModeFromLevelObjectName(name);
    const ListMode listMode = GetListModeFromLevelObjectName(name);
    const int order = ParseInt(GetLevelOrderFromLevelObjectName(name)).value();
    // The record is looked up relative to the list's present position, while the name holds an
    // absolute order. A name with order 12, when the list stands at 11, gives offset 1. It is
    // worked out when the task runs, as the position may have changed since it was queued.
    const int offset = order - LevelListMechanism::GetLevelOrderForName(gameMode, listMode);
    LevelInfo* record = LevelListMechanism::Instance()->GetLevelInfo(gameMode, listMode, offset);
    const SceneObject* art = LevelAssetBundleMechanism::Instance()->GetLevel(GetLevelIDFromLevelObjectName(name));
    // While the task waited, another may have made the object, or the bundle may have gone.
    if (Find(name) || !art || !record) return;

    SceneObject* object = Templates::Instantiate(BasePrefabHolder::kTemplate, loadedLevelsParent);
    object->name = name;
    auto* holder = object->RequireComponent<BasePrefabHolder>();
    Level* level = ArrangeLevel(art, holder->mask);
    // The choice is kept in the list's record and also decides which of the picture's hidden
    // points the holder receives, so the two agree.
    record->indexes = FindIndexes(LevelListMechanism::maxHoCount, record->hoCount, listMode == ListMode::Explorer);
    holder->Fill(level, HOSelectionAlgorythm::Instance()->GetLevelInfo(level, level->hiddenPoints, record->complexity,
                                                                       record->indexes));
    // Registered before `AnnounceLevel`, which finds the object by its name and would otherwise
    // not report it.
    current[name] = object;
    if (auto* collider = level->background->GetComponent<BoxCollider>()) collider->DestroyImmediately();
    AnnounceLevel(name);
}

// Draws from a pool of 0 to `maxDifferenceCount` - 1 and removes what it takes, so no index
// repeats. A regular level takes the front each time: a count of 3 gives 0, 1, 2. When more are
// wanted than the pool holds, the result is the whole pool; a count of zero gives an empty list.
std::vector<int> LevelCreateMechanism::FindIndexes(int maxDifferenceCount, int differenceCount, bool isExplorer) {
    std::vector<int> pool(static_cast<std::size_t>(maxDifferenceCount));
    std::iota(pool.begin(), pool.end(), 0);
    // The lap is the seed, so with the same two counts an explorer level gets the same points for
    // the whole lap, even if its object is built anew.
    SubtractiveRandom random(isExplorer ? LevelListMechanism::Instance()->GetLoopCount(true) : 0);

    std::vector<int> indexes;
    while (std::ssize(indexes) < differenceCount && !pool.empty()) {
        // The draw is a position in the shrunken pool, not an index itself: once 2 has been taken
        // from 0, 1, 2, 3, position 2 holds 3.
        const auto chosen = pool.begin() + (isExplorer ? random.Next(static_cast<int>(pool.size())) : 0);
        indexes.push_back(*chosen);
        pool.erase(chosen);
    }
    return indexes;
}

void LevelCreateMechanism::AnnounceLevel(const std::string& name) {
    Actions::OnLevelLoaded();

    const std::string currentName = GetLevelName(GameMode::Regular, 0);
    const std::string nextName = GetLevelName(GameMode::Regular, 1);
    const std::string levelID = GetLevelIDFromLevelObjectName(name);
    Log(Format("Level Loaded {}. Game Mode: {} Level ID: {} Level Order: {}",
               levelID == GetLevelIDFromLevelObjectName(nextName) ? "(Next)" : "(Current)",
               GetGameModeFromLevelObjectName(name), levelID, GetLevelOrderFromLevelObjectName(name)));

    // Both levels are reported if they exist, not just the new one. Listeners can therefore hear
    // of the current level again when the next one is built.
    if (Find(currentName)) Actions::OnRegularCurrentLevelLoaded(currentName);
    if (Find(nextName)) Actions::OnRegularNextLevelLoaded(nextName);
}

// Placement.

void LevelCreateMechanism::PlaceLevelToActiveParent(GameMode gameMode) {
    const std::string name = GetLevelName(gameMode);
    // The level must already have its object, as there is no fallback here for a missing one.
    SceneObject* object = &*current.at(name);

    std::vector<std::string> toBeDeleted;
    for (const SceneObject* child : activeLevelParent->Children()) {
        // Names are gathered first because removal destroys children at once, which would change
        // the list being walked. A child that is not registered in `current` under its own name is
        // left alone.
        if (child != object && Find(child->name) == child) toBeDeleted.push_back(child->name);
    }
    TutorialCase();
    RemoveLevels(toBeDeleted);

    const LevelInfo* record =
        LevelListMechanism::Instance()->GetLevelInfo(gameMode, GetListModeFromLevelObjectName(name));
    object->SetActive(true);
    object->SetParent(activeLevelParent, false);
    // Position and scale are relative to the parent, so they are set after the move. A horizontal
    // scale of -1 mirrors the picture: what lies at x = 2 appears at x = -2.
    object->SetLocalPosition(Vec2(0));
    object->localScale = {record->reverseImage ? -1 : 1, 1};
    Log(Format("Level Moved (Active). Game Mode: {} Level ID: {} Level Order: {}", gameMode,
               GetLevelIDFromLevelObjectName(name), GetLevelOrderFromLevelObjectName(name)));
}

// The tutorial's object is still waiting when that level was passed without ever being placed.
void LevelCreateMechanism::TutorialCase() {
    if (UserData::RegularLevel() != 1) return;
    const std::string levelID = LevelListMechanism::Instance()->GetCustomLevelID(GameMode::Regular, 0);
    const std::string name = GetLevelObjectName(levelID, GameMode::Regular, ListMode::Regular, 0);
    // The parent check keeps this apart from the removal in `PlaceLevelToActiveParent`, which
    // takes children of the active parent, so no object is removed by both.
    if (const SceneObject* object = Find(name); object && object->Parent() == loadedLevelsParent) RemoveLevels({name});
}

void LevelCreateMechanism::RemoveLevels(const std::vector<std::string>& toBeDeleted) {
    for (const std::string& name : toBeDeleted) {
        std::erase(_check, name);
        // Each name must belong to a living object, because the result is used without a check for
        // null.
        Find(name)->DestroyImmediately();
        // Erased before the search below, or the object just destroyed would count as still
        // needing its bundle. If "garden_Regular_Regular_3" goes while
        // "garden_Regular_Explorer_12" remains, the bundle "garden" stays open.
        current.erase(name);

        const std::string levelID = GetLevelIDFromLevelObjectName(name);
        const auto needsBundle = [&](const auto& entry) {
            return GetLevelIDFromLevelObjectName(entry.first) == levelID;
        };
        if (std::ranges::none_of(current, needsBundle)) Actions::OnAssetBundleDeleteRequired(levelID);
    }
}

// Resets.

void LevelCreateMechanism::OnLevelOverriden() {
    StopAllSequences();
    OnRefreshLevelsForAdmin();
}

void LevelCreateMechanism::OnRefreshLevelsForAdmin() {
    for (const auto& [name, object] : std::exchange(current, {})) {
        if (object) object->DestroyImmediately();
    }
    // Queued tasks carry names made from the old lists, so they go along with the objects.
    _tasks.Clear();
    _check.clear();
}

}  // namespace Plix
