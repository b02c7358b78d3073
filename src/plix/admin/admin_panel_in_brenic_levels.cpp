// The admin tab's hold on levels: the jump, the rewritten list, and where content comes from.
#include "engine/core/format.h"
#include "engine/storage/files.h"
#include "plix/admin/admin_controller.h"
#include "plix/admin/admin_panel_in_brenic.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/effects/gameplay_effect_controller.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/actions.h"
#include "plix/services/internet_checker.h"
#include "plix/services/strings.h"

namespace Plix {
namespace {

constexpr std::size_t kLevelIdLength = 5;

// In the jump's numbering the explorer levels follow the regular ones, so this count is also the
// number of the first explorer level.
int RegularCount() { return LevelListMechanism::Instance()->RegularLevelList().Count(); }

// Works on its own copy, so the list in use changes only when the caller hands the result back. A
// count that is missing or outside 1 to maxHoCount leaves each level its own hoCount, while the
// complexity is applied to every level regardless.
LevelList Rewritten(LevelList list, std::optional<int> hoCount, LevelComplexity complexity) {
    for (LevelInfo& level : list.levels) {
        if (hoCount && *hoCount >= 1 && *hoCount <= LevelListMechanism::maxHoCount) level.hoCount = *hoCount;
        level.complexity = complexity;
    }
    return list;
}

}  // namespace

void AdminPanelInBrenic::ChangeLevelIDToggle() { explorerToggle->Object()->SetActive(IsLevelIDToggle->IsOn()); }

// Accepts either a plain number or a level id, depending on the toggle. A number has no upper
// limit here, and 0 is valid because it means that no level comes before the target. Text that is
// negative, not a number or, for an id, of the wrong length empties the field.
std::optional<int> AdminPanelInBrenic::ReadJumpTarget() {
    const std::string input = levelJumpInputField->Text();
    if (!IsLevelIDToggle->IsOn()) {
        if (const auto number = ParseInt(input); number && *number >= 0) return number;
    } else if (DecodeUtf8(input).size() == kLevelIdLength) {
        const ListMode listMode = explorerToggle->IsOn() ? ListMode::Explorer : ListMode::Regular;
        // The order counts within the chosen list only, so an explorer id still has to be shifted
        // behind the regular levels.
        const int order = LevelListMechanism::Instance()->GetLevelOrderWithId(GameMode::Regular, listMode, input);
        // An unknown id stays in the field, to be corrected.
        if (order < 0) return std::nullopt;
        // With 200 regular levels, an explorer level of order 3 becomes 203, which JumpTo splits
        // back into 200 and 3.
        return listMode == ListMode::Explorer ? RegularCount() + order : order;
    }
    levelJumpInputField->SetText("");
    return std::nullopt;
}

void AdminPanelInBrenic::SetLevel() {
    // Without a game the field is not read at all, so its text stays.
    const auto target = HasGame() ? ReadJumpTarget() : std::nullopt;
    if (target) WhenSettled([this, target] { JumpTo(*target); });
}

void AdminPanelInBrenic::JumpTo(int target) {
    // Progress is kept as two counters, and the regular one fills up first. With 200 regular
    // levels, a target of 50 gives 50 and 0, and 203 gives 200 and 3. A jump to a regular level
    // therefore also sets the explorer progress back to 0.
    const int regular = std::min(target, RegularCount());
    UserData::RegularLevel.Set(regular);
    UserData::ExplorerLevel.Set(target - regular);

    Actions::OnLevelOverriden();
    GameplayEffectController::Instance()->CloseHintEffect();
    AdminController::Instance()->RefreshMainMenu(true);
    UpdateInfo(AdminPanelType::RegularLevel);
    levelJumpInputField->SetText("");
}

void AdminPanelInBrenic::RewriteList() {
    if (!HasGame()) return;
    const auto lists = LevelListMechanism::Instance();
    const std::string backup = Files::Combine(Strings::LocalPaths::adminPath(), "regularList.json");
    if (rewriteListToggle->IsOn()) {
        // Only the first rewrite makes the backup. A second one finds the list already rewritten,
        // and saving that would lose the original.
        if (!Files::Exists(backup)) Files::WriteText(backup, lists->RegularLevelList().ToJson());
        // Starts from the list in use, not from the backup, so a second rewrite without a valid
        // count keeps the hoCount that the first one gave.
        lists->SetRegularLevelList(Rewritten(lists->RegularLevelList(), ParseInt(HOCountField->Text()),
                                             static_cast<LevelComplexity>(complexityDropdown->Value())));
    } else if (Files::Exists(backup)) {
        if (auto original = LevelList::FromJson(Files::ReadText(backup)))
            lists->SetRegularLevelList(std::move(*original));
        // Removed after the restore, so that the next rewrite makes a new backup of the list as it
        // is then.
        Files::Delete(backup);
    }
    // Runs in every case, even when the toggle is off and there was no backup to restore.
    StartSequence(RefreshAfterRewrite());
}

Sequence AdminPanelInBrenic::RefreshAfterRewrite() {
    co_await NextFrame();
    WhenSettled([this] {
        Actions::OnGameModeChanged();
        GameplayEffectController::Instance()->CloseHintEffect();
        AdminController::Instance()->RefreshMainMenu(true);
        Actions::OnLevelOverriden();
        UpdateInfo(AdminPanelType::HOCount);
    });
}

bool AdminPanelInBrenic::CanSwitchContent() const {
    // The order matters: the connection is asked for only once HasGame has confirmed that there is
    // a game.
    return _togglesInitialized && HasGame() && InternetChecker::Instance()->isConnected;
}

void AdminPanelInBrenic::SetUseTestLevelsToggle() {
    if (!CanSwitchContent()) return;
    UserData::UseTestLevels.Set(useTestLevelsToggle->IsOn());
    ReloadLevels(AdminPanelType::UseTestLevels);
}

void AdminPanelInBrenic::SetUseS3DirectToggle() {
    if (!CanSwitchContent()) return;
    UserData::UseS3Direct.Set(useS3DirectToggle->IsOn());
    ReloadLevels(AdminPanelType::S3Direct);
}

void AdminPanelInBrenic::SetUseTestListToggle() {
    if (!CanSwitchContent()) return;
    UserData::UseTestList.Set(useTestListToggle->IsOn());
    // The test list and the dev list exclude each other, and the test list also switches S3 direct
    // on. Switching the test list off again leaves S3 direct on. Each stored flag is written
    // before its toggle moves, so whatever reacts to the toggle finds the two in agreement.
    if (useTestListToggle->IsOn()) {
        UserData::UseDevList.Set(false);
        useDevListToggle->SetOn(false);
        UserData::UseS3Direct.Set(true);
        useS3DirectToggle->SetOn(true);
    }
    ReloadList(AdminPanelType::UseTestList);
}

void AdminPanelInBrenic::SetUseDevListToggle() {
    if (!CanSwitchContent()) return;
    UserData::UseDevList.Set(useDevListToggle->IsOn());
    // Unlike the test list, this one leaves S3 direct as it stands.
    if (useDevListToggle->IsOn()) {
        UserData::UseTestList.Set(false);
        useTestListToggle->SetOn(false);
    }
    ReloadList(AdminPanelType::UseDevList);
}

void AdminPanelInBrenic::ReloadLevels(AdminPanelType changed) {
    WhenSettled([=, this] {
        // The files kept from the former source go before the refresh, which could otherwise find
        // them again.
        DeleteFilesIn(Strings::LocalPaths::localBundles());
        UpdateInfo(changed);
        Actions::OnRefreshLevelsForAdmin();
        AdminController::Instance()->RefreshMainMenu(true);
    });
}

void AdminPanelInBrenic::ReloadList(AdminPanelType changed) {
    UpdateInfo(changed);
    DeleteFilesIn(Strings::LocalPaths::localBundles());
    const auto reload = [] {
        Actions::OnCalledToPrepareLevels();
        Actions::OnRefreshLevelsForAdmin();
        AdminController::Instance()->RefreshMainMenu(true);
    };
    // The wait for a settled game starts when the download calls back, not before it, because the
    // game may have moved on in the meantime.
    LevelListMechanism::Instance()->DownloadListForAdmin({this, [this, reload] { WhenSettled(reload); }});
}

}  // namespace Plix
