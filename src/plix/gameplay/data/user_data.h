#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plix/gameplay/data/play_records.h"
#include "plix/gameplay/data/pref_keys.h"
#include "plix/gameplay/data/saved_value.h"
#include "plix/gameplay/missions/mission.h"

/// The player's saved data: typed properties over the preference store, and the operations that combine them.
///
///     if (UserData::Music()) ...
///     UserData::DarkMode.Set(true);
///     UserData::RegularLevel.Add(1);
///     UserData::PreloadTimeAvg.AddSample(seconds);
namespace Plix::UserData {

namespace Keys = Strings::PrefKeys;

// Settings.
constexpr SavedBool Music{Keys::Music, true};
constexpr SavedBool Sound{Keys::Sound, true};
constexpr SavedBool Haptic{Keys::Haptic, true};
constexpr SavedBool DarkMode{Keys::DarkMode};
constexpr SavedBool DarkModeChangedManually{Keys::DarkModeTried};
constexpr SavedBool ColorBlindMode{Keys::ColorBlindMode};

// Progress of play.
/// Completed regular levels; 0 means that the tutorial is next. Both counters report each write to analytics.
extern const SavedInt RegularLevel;
extern const SavedInt ExplorerLevel;
constexpr SavedText LastPlayedLevelID{Keys::LastPlayedLevelID, ""};
constexpr SavedBool LastTypeIsExplorer{Keys::LastTypeIsExplorer};
constexpr SavedInt RegularToExplorerCount{Keys::RegularToExplorerCount};
constexpr SavedInt ExplorerToRegularCount{Keys::ExplorerToRegularCount};
constexpr SavedDate RegularToExplorerDate{Keys::RegularToExplorerDate};
constexpr SavedDate ExplorerToRegularDate{Keys::ExplorerToRegularDate};
constexpr SavedInt LetsGoCount{Keys::LetsGoCount};
constexpr SavedInt TotalStreak{Keys::TotalStreak};
constexpr SavedInt StreakCount{Keys::StreakCount};
std::vector<LevelType> GetLevelType();

// The unfinished level.
/// The target indexes found so far. An empty list also clears the log of finds.
extern const SavedCustom<std::vector<int>> RegularSavedLevel;
/// Every miss, free or not. Setting 0 also clears the free misses and the log of misses.
extern const SavedInt RegularMistakeCount;
/// Those of the misses that cost no life.
constexpr SavedInt RegularFreeMistakeCount{Keys::RegularFreeMistakeCount};
constexpr SavedInt RegularUsedHintCount{Keys::RegularUsedHintCount};
constexpr SavedInt RegularRewardedCount{Keys::RegularRewardedCount};
int RegularLostLives();
void RegularResetSavedLevel();

// The unfinished level's logs keep the first 30 finds and the first 5 misses.
void AddFoundHiddenObjects(const FoundHOData& record);
std::vector<FoundHOData> GetAllFoundHiddenObjectsRegular();
void ResetAllFoundHiddenObjectsDataRegular();
void AddMissClickRegular(const MissClickData& record);
std::vector<MissClickData> GetAllMissClicksRegular();
void ResetAllMissClicksRegular();

// Balances and rewards. The Add and Remove operations on hints log a currency event.
constexpr SavedInt AutoHintCount{Keys::AutoHintCount};
/// Hints that were earned by a win and have not been collected.
constexpr SavedInt IsThereOwe{Keys::IsThereOwe};
constexpr SavedBool WelcomeGiftGiven{Keys::WelcomeGiftGiven};
extern const SavedCustom<std::optional<Mission>> SavedDailyMission;
int GetHintAmount();
void AddHint(int amount, GameCurrencyChangeReason reason);
void RemoveHint(int amount, GameCurrencyChangeReason reason);
void AddAutoHint(int amount, GameCurrencyChangeReason reason);
void GiveStartPack();
/// The whole seconds of infinite lives that are left.
int InfiniteHealth();
/// Extends a running period, or starts one.
void AddInfiniteHealth(int minutes);
/// Books what the win that has just been counted earns: the welcome gift, or else a chest.
void AddOwe(bool regularLevelRose);
void RemoveOwe(int removeAmount);

// One-time flags and answers.
constexpr SavedBool RateUsShown{Keys::RateUsShown};
constexpr SavedInt UserRate{Keys::UserRate};
constexpr SavedBool IsOweTutorialShown{Keys::IsOweTutorialShown};
constexpr SavedBool IsMissionTutorialShown{Keys::IsMissionTutorialShown};
constexpr SavedBool IsExplorerPlayTutorialShown{Keys::IsExplorerPlayTutorialShown};
constexpr SavedBool IsRegularPlayTutorialShown{Keys::IsRegularPlayTutorialShown};
constexpr SavedBool IsExplorerLevelButtonTutorialShown{Keys::IsExplorerLevelButtonTutorialShown};
constexpr SavedBool IsRegularLevelButtonTutorialShown{Keys::IsRegularLevelButtonTutorialShown};

// Sessions and versions.
constexpr SavedInt SessionCountThisVersion{Keys::SessionCountThisVersion};
constexpr SavedInt SessionCountAllVersions{Keys::SessionCountAllVersions};
constexpr SavedDate FirstInstallTime{.key = Keys::FirstInstallTime, .writeOnce = true};
constexpr SavedDate LastVersionInstallTime{Keys::LastVersionInstallTime};
constexpr SavedDate LastSessionStart{Keys::LastSessionStart};
/// Does nothing for a version that is already listed.
void AddVersion(const std::string& version);
std::vector<std::string> GetAllVersions();
std::string GetAllVersionsAsString();
/// Adds to the seconds of earlier sessions.
void SaveOnlineOfflineTimes(int onlineTime, int offlineTime);
/// Seconds over all sessions, this one included.
int GetOnlineTime();
int GetOfflineTime();

// Content.
constexpr SavedBool IsBufferLevelMoved{Keys::IsBufferLevelMoved};
constexpr SavedInt BundleEditVersion{Keys::BundleEditVersion};
constexpr SavedText LastModifiedListTime{Keys::LastModifiedListTime, "none"};
constexpr SavedText DownloadedListVariant{Keys::DownloadedListVariant, "none"};
/// Ten counters: 0 to 6 by DownloadResult, 7 recursive retries, 8 downloads started, 9 retries of corrupted files.
std::vector<int> GetAWSLevelDownloadCounter();
void IncreaseAWSLevelDownloadCounter(int index);

// Timing averages, each below its count.
constexpr SavedInt DownloadedLevelCount{Keys::DownloadedLevelCount};
/// Ignores samples of 0 or less.
extern const SavedAverage DownloadLevelTimeAvg;
constexpr SavedInt DownloadedLevelListCount{Keys::DownloadedLevelListCount};
extern const SavedAverage DownloadLevelListTimeAvg;
constexpr SavedInt FetchRCCount{Keys::FetchRCCount};
extern const SavedAverage RCRealTimeAvg;
/// Shares the count that RCRealTimeAvg raises, so its sample comes second.
extern const SavedAverage RCGameTimeAvg;
constexpr SavedInt FirstPreloadCount{Keys::FirstPreloadCount};
extern const SavedAverage FirstPreloadTimeAvg;
constexpr SavedInt PreloadCount{Keys::PreloadCount};
/// In a version's first session the sample goes to FirstPreloadTimeAvg instead.
extern const SavedAverage PreloadTimeAvg;

// Admin and test switches.
/// The device's time until it is set.
extern const SavedCustom<DateTime> OverrideTime;
constexpr SavedBool IsOverrideTime{Keys::IsOverrideTime};
extern const SavedCustom<TimeSpan> DifferenceTime;
/// Setting it also sets the engine's time scale.
extern const SavedCustom<float> CurrentTimeScale;
constexpr SavedBool TurnOffAds{Keys::TurnOffAds};
constexpr SavedBool UseTestLevels{Keys::UseTestLevels};
constexpr SavedBool UseS3Direct{Keys::UseS3Direct};
constexpr SavedBool UseTestList{Keys::UseTestList};
constexpr SavedBool UseDevList{Keys::UseDevList};
constexpr SavedBool NotifShorterDuration{Keys::NotifShorterDuration};
constexpr SavedInt FakeNeedsInternet{Keys::FakeNeedsInternet, -1};
constexpr SavedBool IsLowPerformanceLastValueForEditor{Keys::IsLowPerformanceLastValueForEditor};

}  // namespace Plix::UserData
