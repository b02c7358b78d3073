// The page's life, its info box and its small operations. Time and levels have files of their own.
#include "plix/admin/admin_panel_in_brenic.h"

#include "engine/assets/bundle_cache.h"
#include "engine/core/format.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tweens.h"
#include "plix/admin/admin_controller.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/preload_manager.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"
#include "plix/services/utility.h"

namespace Plix {
namespace {

constexpr float kAdsButtonTintTime = 0.5f;
constexpr int kAutoHintsPerPress = 3;

// The caption stays plain and the value follows in bold green, so a caption must bring its own
// colon and spaces.
std::string Row(std::string_view caption, const auto& value) {
    return Format("{}<b><color=green>{}</color></b>", caption, value);
}

// An empty optional makes SetRow take the row away, so an override that is switched off disappears
// from the box. The value is evaluated by the caller even when the row is not kept.
std::optional<std::string> RowIf(bool isKept, std::string_view caption, const auto& value) {
    return isKept ? std::optional(Row(caption, value)) : std::nullopt;
}

}  // namespace

// The page can be open before the main scene has its controller or before the boot has ended;
// operations on the game need both.
bool AdminPanelInBrenic::HasGame() { return AdminController::Instance() && PreloadManager::IsBootFinished(); }

void AdminPanelInBrenic::WhenSettled(std::function<void()> operation) {
    // Without a game the operation is dropped, not kept for later.
    if (HasGame()) AdminController::Instance()->WhenSettled({this, std::move(operation)});
}

void AdminPanelInBrenic::DeleteFilesIn(const std::string& folder) {
    for (const std::string& file : Files::List(folder)) Files::Delete(file);
}

void AdminPanelInBrenic::OnEnable() {
    // The box is cleared only if the flag was still false, and the exchange leaves it true. Later
    // entrances of this component therefore keep the rows that earlier operations put there.
    if (!std::exchange(_isFirstEntrance, true)) UpdateInfo(AdminPanelType::Default);
    OnTimeUIChanged();
    ShowAdsFlag();
    UpdateInfo(AdminPanelType::TimeScale);
}

void AdminPanelInBrenic::OnStart() {
    Utility::PopulateDropDownWithEnum<LevelComplexity>(complexityDropdown);
    // Among the files is an earlier run's backup of the level list, which must never be restored.
    Files::CreateFolder(Strings::LocalPaths::adminPath());
    DeleteFilesIn(Strings::LocalPaths::adminPath());

    notifShorterDurationToggle->SetOn(UserData::NotifShorterDuration());
    useTestLevelsToggle->SetOn(UserData::UseTestLevels());
    useS3DirectToggle->SetOn(UserData::UseS3Direct());
    useTestListToggle->SetOn(UserData::UseTestList());
    useDevListToggle->SetOn(UserData::UseDevList());
    // Raised after all five toggles have taken their saved values, so that code which reads it can
    // tell this setup from a tap by the admin.
    _togglesInitialized = true;
}

void AdminPanelInBrenic::TurnOffAds() {
    UserData::TurnOffAds.Set(!UserData::TurnOffAds());
    ShowAdsFlag();
}

void AdminPanelInBrenic::ShowAdsFlag() {
    const bool areOff = UserData::TurnOffAds();
    Tweens::Kill(turnOnOffButtonImage);
    Tweens::Tint(turnOnOffButtonImage, areOff ? turnOnColor : turnOffColor, kAdsButtonTintTime);
    // The caption names what the next press will do, not the present state: while ads are off it
    // offers to show them.
    turnOnOffButtonImage->Object()->Child(0)->RequireComponent<Label>()->text = areOff ? "Show Ads" : "Hide Ads";
    UpdateInfo(AdminPanelType::Ads);
}

void AdminPanelInBrenic::NotifShorterDuration() {
    UserData::NotifShorterDuration.Set(notifShorterDurationToggle->IsOn());
    UpdateInfo(AdminPanelType::NotifShorterDuration);
}

void AdminPanelInBrenic::AddHint() {
    if (!HasGame()) return;
    AdminController::Instance()->AddHint();
    UpdateInfo(AdminPanelType::HintItem);
}

void AdminPanelInBrenic::AddAutoHint() {
    if (!HasGame()) return;
    UserData::AddAutoHint(kAutoHintsPerPress, GameCurrencyChangeReason::adminPanel);
    UpdateInfo(AdminPanelType::AutoHint);
}

void AdminPanelInBrenic::OpenInGamePanel() {
    // The guard covers the info row too, because InfoOf reads the controller for this type without
    // a check of its own.
    if (!HasGame()) return;
    AdminController::Instance()->ToggleInGamePanel();
    UpdateInfo(AdminPanelType::InGamePanel);
}

void AdminPanelInBrenic::Cancel() {
    // The controller's Cancel refreshes the menu, so it has to wait for a change of screen to end.
    WhenSettled([this] {
        AdminController::Instance()->Cancel();
        SetDefaultDD();
        UserData::CurrentTimeScale.Set(1);
        ShowAdsFlag();
        // Must stay last. ShowAdsFlag sets the ads row, and SetRow shows the box even when it only
        // removes a row; clearing afterwards hides it again.
        UpdateInfo(AdminPanelType::Default);
    });
}

void AdminPanelInBrenic::ClearDataAndQuit() {
    Prefs::DeleteAll();
    Files::DeleteFolder(Strings::LocalPaths::mainFolderPath());
    BundleCache::ClearAll();
    // What this run still holds in memory no longer matches the storage that was just wiped, so it
    // must not play on.
    Application::Quit();
}

void AdminPanelInBrenic::UpdateInfo(AdminPanelType overrideType) {
    // Default stands for no override at all, and empties the box instead of filling a row.
    if (overrideType == AdminPanelType::Default) return infoBox.Clear();
    infoBox.SetRow(overrideType, InfoOf(overrideType));
}

std::optional<std::string> AdminPanelInBrenic::InfoOf(AdminPanelType type) const {
    // May be null while there is no game. Only the in-game panel and internet rows use it, so the
    // ads and time scale rows can be refreshed from OnEnable at any time.
    const auto admin = AdminController::Instance();
    switch (type) {
        case AdminPanelType::Time:
            return Row("Current Overridden Time : ", Timer::GetCurrentTime().ToText("dd/MM/yyyy HH:mm"));
        case AdminPanelType::Ads:
            return RowIf(UserData::TurnOffAds(), "All ads were ", "HIDDEN");
        case AdminPanelType::HintItem:
            return Row("Hint Amount : ", UserData::GetHintAmount());
        case AdminPanelType::InGamePanel:
            return Row("In Game Panel : ", admin->IsInGamePanelActive() ? "Active" : "Deactive");
        case AdminPanelType::HOCount:
            // The toggle decides only whether the row is kept. The count is read first in either
            // case, so the level list must exist whenever this type is asked for.
            return RowIf(rewriteListToggle->IsOn(),
                         "Difference Count :  ", LevelListMechanism::Instance()->GetCurrentLevelInfo().hoCount);
        case AdminPanelType::RegularLevel:
            return Row("Regular Level : ", UserData::RegularLevel());
        case AdminPanelType::TimeScale:
            // A scale of 1 is normal speed and removes the row; 2, for example, shows it.
            return RowIf(UserData::CurrentTimeScale() != 1, "Time Scale : ", UserData::CurrentTimeScale());
        case AdminPanelType::Internet:
            if (admin->overrideInternetLevel == 0 && !infoBox.Has(type)) return "";
            return RowIf(admin->overrideInternetLevel != 0, "Internet Override ON: ", admin->overrideInternetLevel);
        case AdminPanelType::NotifShorterDuration:
            // The duration is fixed text, not read from the notifications, so it has to be changed
            // by hand along with them.
            return RowIf(UserData::NotifShorterDuration(), "Notif Duration : ", "30 Seconds");
        case AdminPanelType::UseTestLevels:
            return Row("Use Test Levels : ", UserData::UseTestLevels());
        default:
            return "";
    }
}

}  // namespace Plix
