/*
 * Gives each entry of the preference store a constant, and gathers nearly all of them in AllKeys.
 * A saved value is found only under the exact text it was written with, so changing a key's text
 * abandons what players have stored, while renaming the constant does not. Nothing ties the array
 * to the constants: a new key has to be added to AllKeys by hand, or code that walks the array
 * will miss it.
 */
#pragma once

#include <string_view>

/// The game's keys in the preference store. UserData is the way to their values.
namespace Plix::Strings::PrefKeys {

using Key = std::string_view;

// The keys below spell this prefix out themselves, so changing it here renames none of them.
constexpr Key Prefix = "PLIX_";

// Settings.
constexpr Key Music = "PLIX_Music";
// A missing entry need not mean off: a value read through SavedBool gives its fallback until it is
// first set.
constexpr Key Sound = "PLIX_Sound";
constexpr Key Haptic = "PLIX_Haptic";
constexpr Key DarkMode = "PLIX_DarkMode";
constexpr Key DarkModeTried = "PLIX_DarkModeTried";
constexpr Key ColorBlindMode = "PLIX_ColorBlindMode";

// Progress of play.
constexpr Key RegularLevel = "PLIX_RegularLevel";
// Levels count from zero, and LevelCounter adds one for display.
constexpr Key ExplorerLevel = "PLIX_ExplorerLevel";
// ItemHolder reads the saved finds as target indexes, whereas FoundHOData holds point indexes, so
// the two must not be compared.
constexpr Key RegularSavedLevel = "PLIX_RegularSavedLevel";
constexpr Key RegularMistakeCount = "PLIX_RegularMistakeCount";
constexpr Key RegularFreeMistakeCount = "PLIX_RegularFreeMistakeCount";
constexpr Key RegularUsedHintCount = "PLIX_RegularUsedHintCount";
constexpr Key RegularRewardedCount = "PLIX_RegularRewardedCount";
constexpr Key LastPlayedLevelID = "PLIX_LastPlayedLevelID";
constexpr Key LastTypeIsExplorer = "PLIX_LastTypeIsExplorer";
constexpr Key RegularToExplorerCount = "PLIX_RegularToExplorerCount";
constexpr Key ExplorerToRegularCount = "PLIX_ExplorerToRegularCount";
constexpr Key RegularToExplorerDate = "PLIX_RegularToExplorerDate";
constexpr Key ExplorerToRegularDate = "PLIX_ExplorerToRegularDate";
constexpr Key LetsGoCount = "PLIX_LetsGoCount";
// A walk over AllKeys passes this key and StreakCount by, so a deletion made that way would leave
// both values standing.
constexpr Key TotalStreak = "PLIX_TotalStreak";
constexpr Key StreakCount = "PLIX_StreakCount";
constexpr Key FoundHiddenObjects = "PLIX_FoundHiddenObjects";
// Shares its name with the struct Plix::MissClickData. The namespace keeps them apart, but a
// using-directive for PrefKeys inside Plix would make the plain name ambiguous wherever both are
// declared.
constexpr Key MissClickData = "PLIX_MissClickData";

// Balances and rewards.
constexpr Key Hint = "PLIX_Hint";
constexpr Key AutoHintCount = "PLIX_AutoHintCount";
// For a period from 10:00 to 11:00, a clock put back to 09:00 would leave two hours if only the
// end were known. The start limits that to one hour, and a last seen time of 10:40 limits it to
// twenty minutes.
constexpr Key InfiniteHealthEndTime = "PLIX_InfiniteHealthEndTime";
/// Beside the end, in universal time like it: together they bound what a clock put back can leave of a period.
constexpr Key InfiniteHealthStartTime = "PLIX_InfiniteHealthStartTime";
/// The moment the game last saw the period: a clock put back while it was closed leaves no more than was left then.
constexpr Key InfiniteHealthSeenTime = "PLIX_InfiniteHealthSeenTime";
constexpr Key IsThereOwe = "PLIX_IsThereOwe";
constexpr Key WelcomeGiftGiven = "PLIX_WelcomeGiftGiven";
constexpr Key SavedDailyMission = "PLIX_SavedDailyMission";

// One-time flags and answers.
constexpr Key RateUsShown = "PLIX_RateUsShown";
constexpr Key UserRate = "PLIX_UserRate";
constexpr Key IsOweTutorialShown = "PLIX_IsOweTutorialShown";
constexpr Key IsMissionTutorialShown = "PLIX_IsMissionTutorialShown";
constexpr Key IsExplorerPlayTutorialShown = "PLIX_IsExplorerPlayTutorialShown";
constexpr Key IsRegularPlayTutorialShown = "PLIX_IsRegularPlayTutorialShown";
constexpr Key IsExplorerLevelButtonTutorialShown = "PLIX_IsExplorerLevelButtonTutorialShown";
constexpr Key IsRegularLevelButtonTutorialShown = "PLIX_IsRegularLevelButtonTutorialShown";

// Sessions and versions.
constexpr Key SessionCountThisVersion = "PLIX_SessionCountThisVersion";
constexpr Key SessionCountAllVersions = "PLIX_SessionCountAllVersions";
constexpr Key AllVersions = "PLIX_AllVersions";
// A SavedDate with writeOnce set writes only while its key is absent, so deleting the key of such
// a date lets a new one take its place.
constexpr Key FirstInstallTime = "PLIX_FirstInstallTime";
constexpr Key LastVersionInstallTime = "PLIX_LastVersionInstallTime";
constexpr Key LastSessionStart = "PLIX_LastSessionStart";
constexpr Key OnlineTimeSave = "PLIX_OnlineTimeSave";
constexpr Key OfflineTimeSave = "PLIX_OfflineTimeSave";

// Content.
constexpr Key IsBufferLevelMoved = "PLIX_IsBufferLevelMoved";
constexpr Key BundleEditVersion = "PLIX_BundleEditVersion";
constexpr Key AWSLevelDownloadCounter = "PLIX_AWSLevelDownloadCounter";
constexpr Key LastModifiedListTime = "PLIX_LastModifiedListTime";
constexpr Key DownloadedListVariant = "PLIX_DownloadedListVariant";

// Timing averages.
constexpr Key DownloadedLevelCount = "PLIX_DownloadedLevelCount";
// A running average can take in a new sample only with its count: 4 samples averaging 3 seconds
// and a fifth of 8 make (4 * 3 + 8) / 5 = 4. Clearing one of the two without the other would
// distort later results.
constexpr Key DownloadLevelTimeAvg = "PLIX_DownloadLevelTimeAvg";
constexpr Key DownloadedLevelListCount = "PLIX_DownloadedLevelListCount";
constexpr Key DownloadLevelListTimeAvg = "PLIX_DownloadLevelListTimeAvg";
constexpr Key FetchRCCount = "PLIX_FetchRCCount";
constexpr Key RCRealTimeAvg = "PLIX_RCRealTimeAvg";
constexpr Key RCGameTimeAvg = "PLIX_RCGameTimeAvg";
constexpr Key FirstPreloadCount = "PLIX_FirstPreloadCount";
constexpr Key FirstPreloadTimeAvg = "PLIX_FirstPreloadTimeAvg";
constexpr Key PreloadCount = "PLIX_PreloadCount";
constexpr Key PreloadTimeAvg = "PLIX_PreloadTimeAvg";

// Admin and test switches.
constexpr Key OverrideTime = "PLIX_OverrideTime";
constexpr Key IsOverrideTime = "PLIX_IsOverrideTime";
constexpr Key DifferenceTime = "PLIX_DifferenceTime";
constexpr Key CurrentTimeScale = "PLIX_CurrentTimeScale";
constexpr Key TurnOffAds = "PLIX_TurnOffAds";
constexpr Key UseTestLevels = "PLIX_UseTestLevels";
constexpr Key UseS3Direct = "PLIX_UseS3Direct";
constexpr Key UseTestList = "PLIX_UseTestList";
constexpr Key UseDevList = "PLIX_UseDevList";
constexpr Key NotifShorterDuration = "PLIX_NotifShorterDuration";
constexpr Key FakeNeedsInternet = "PLIX_FakeNeedsInternet";
constexpr Key IsLowPerformanceLastValueForEditor = "PLIX_IsLowPerformanceLastValueForEditor";

// Kept by the local notifications themselves.
constexpr Key NotificationID = "PLIX_NotificationID";

// Reserved: nothing reads or writes these.
constexpr Key NotificationTimes = "PLIX_NotificationTimes";
// The reserved keys are in AllKeys as well, so a walk over the array includes them.
constexpr Key TotalSessionTime = "PLIX_TotalSessionTime";
constexpr Key LoggedTimeSpentIndex = "PLIX_LoggedTimeSpentIndex";

/// Every key except IsMissionTutorialShown, TotalStreak and StreakCount.
// clang-format off
inline constexpr Key AllKeys[] = {
    Music, Sound, Haptic, DarkMode, DarkModeTried, ColorBlindMode, RegularLevel, ExplorerLevel, RegularSavedLevel,
    RegularMistakeCount, RegularFreeMistakeCount, RegularUsedHintCount, RegularRewardedCount, LastPlayedLevelID,
    LastTypeIsExplorer, RegularToExplorerCount, ExplorerToRegularCount, RegularToExplorerDate, ExplorerToRegularDate,
    LetsGoCount, FoundHiddenObjects, MissClickData, Hint, AutoHintCount, InfiniteHealthEndTime,
    InfiniteHealthStartTime, InfiniteHealthSeenTime, IsThereOwe, WelcomeGiftGiven, SavedDailyMission, RateUsShown, UserRate,
    IsOweTutorialShown, IsExplorerPlayTutorialShown, IsRegularPlayTutorialShown, IsExplorerLevelButtonTutorialShown,
    IsRegularLevelButtonTutorialShown, SessionCountThisVersion, SessionCountAllVersions, AllVersions,
    FirstInstallTime, LastVersionInstallTime, LastSessionStart, OnlineTimeSave, OfflineTimeSave, IsBufferLevelMoved,
    BundleEditVersion, AWSLevelDownloadCounter, LastModifiedListTime, DownloadedListVariant, DownloadedLevelCount,
    DownloadLevelTimeAvg, DownloadedLevelListCount, DownloadLevelListTimeAvg, FetchRCCount, RCRealTimeAvg,
    RCGameTimeAvg, FirstPreloadCount, FirstPreloadTimeAvg, PreloadCount, PreloadTimeAvg, OverrideTime, IsOverrideTime,
    DifferenceTime, CurrentTimeScale, TurnOffAds, UseTestLevels, UseS3Direct, UseTestList, UseDevList,
    NotifShorterDuration, FakeNeedsInternet, IsLowPerformanceLastValueForEditor, NotificationID, NotificationTimes,
    TotalSessionTime, LoggedTimeSpentIndex,
};
// clang-format on

}  // namespace Plix::Strings::PrefKeys
