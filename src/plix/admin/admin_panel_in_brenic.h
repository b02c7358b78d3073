#pragma once

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "plix/admin/admin_info_box.h"

namespace Plix {

enum class TimeType { Year = 0, Month = 1, Day = 2, Hour = 3, Minute = 4 };

/// The game's tab in the framework's admin panel. Each operation belongs to one control and reads the page's fields.
///
/// The tab can be opened over the splash; operations that need the main scene do nothing until the boot has finished.
class AdminPanelInBrenic : public Component {
public:
    Ref<Dropdown> yearDD, monthDD, dayDD, hourDD, minuteDD;
    Ref<InputField> timescaleInputField;
    /// Its first child is the button's label.
    Ref<Image> turnOnOffButtonImage;
    /// While ads are off, and while they are on.
    Color turnOnColor, turnOffColor;
    Ref<InputField> levelJumpInputField;
    Ref<Toggle> IsLevelIDToggle, explorerToggle;
    Ref<InputField> HOCountField;
    Ref<Dropdown> complexityDropdown;
    Ref<Toggle> rewriteListToggle;
    Ref<Toggle> notifShorterDurationToggle, useTestLevelsToggle, useS3DirectToggle, useTestListToggle, useDevListToggle;
    AdminInfoBox infoBox;

    // Time.
    void SetDefaultDD();
    /// The dropdown of that TimeType has changed: refills the next.
    void DDEnable(int typeIndex);
    void SetDate();
    void SetNextDay(bool isNextDay);
    void SetTimescale();

    // Levels.
    void SetLevel();
    void ChangeLevelIDToggle();
    /// Gives every level one difficulty, or restores the list. Either lasts for this run.
    void RewriteList();
    // Where levels and lists come from. These do nothing offline.
    void SetUseTestLevelsToggle();
    void SetUseS3DirectToggle();
    void SetUseTestListToggle();
    void SetUseDevListToggle();

    void TurnOffAds();
    void NotifShorterDuration();
    void AddHint();
    void AddAutoHint();
    void OpenInGamePanel();
    /// Undoes the overrides of the clock, the speed and the ads.
    void Cancel();
    void ClearDataAndQuit();
    /// Default empties the box.
    void UpdateInfo(AdminPanelType overrideType);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    static bool HasGame();
    /// For operations that refresh the menu. Drops them while there is no game.
    void WhenSettled(std::function<void()> operation);
    static void DeleteFilesIn(const std::string& folder);
    /// Nothing for a row that has no more to say.
    std::optional<std::string> InfoOf(AdminPanelType type) const;
    void ShowAdsFlag();

    void FillDD(TimeType type);
    void OnTimeUIChanged();

    /// The number of levels before the one that the jump field asks for.
    std::optional<int> ReadJumpTarget();
    void JumpTo(int target);
    Sequence RefreshAfterRewrite();
    bool CanSwitchContent() const;
    void ReloadLevels(AdminPanelType changed);
    void ReloadList(AdminPanelType changed);

    int _selectedYear = 1;
    int _selectedMonth = 1;
    /// Refilling a dropdown selects the game clock's value.
    bool _isDefault = true;
    bool _isFirstEntrance = false;
    bool _togglesInitialized = false;
};

}  // namespace Plix
