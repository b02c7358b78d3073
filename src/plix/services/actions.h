#pragma once

#include <string>

#include "engine/math/math.h"
#include "plix/gameplay/game_status.h"
#include "plix/notification/notification_type.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// Whether a rewarded ad can be shown now.
enum class GlobalRewardedStatus { NotReady = 0, Ready = 1 };
ENGINE_ENUM_NAMES(GlobalRewardedStatus, NotReady, Ready)

/// The game's event hub. Listeners are not isolated: an exception from one reaches whoever raised the event.
///
///     Actions::OnLevelStart += {this, &Hud::OnLevelStart};
///     Actions::OnLevelStart();
namespace Actions {

using TextEvent = HubEvent<const std::string&>;

// The application.
inline constexpr HubEvent<> OnSessionStart;
inline constexpr HubEvent<> OnMainSceneLoaded;
/// The application goes to the background, or returns. These two begin when the boot has finished.
inline constexpr HubEvent<> OnAppHoldStart;
inline constexpr HubEvent<> OnAppHoldEnd;
inline constexpr HubEvent<> OnAppHoldStartNoRestriction;
inline constexpr HubEvent<> OnAppHoldEndNoRestriction;
/// With the name of the process, which the Timer clocks meanwhile.
inline constexpr TextEvent OnProcessStarted;
inline constexpr TextEvent OnProcessFinished;
inline constexpr HubEvent<bool> OnInternetStatusChanged;
inline constexpr HubEvent<GameMode> OnGameDataChangeAfterPreload;
inline constexpr HubEvent<GlobalRewardedStatus> OnRewardedStatusChanged;
inline constexpr HubEvent<NotificationType> CreateNotifications;
inline constexpr HubEvent<> OnUpdateUIMode;

// Play.
inline constexpr HubEvent<GameStatus> OnGameStatusChanged;
inline constexpr HubEvent<> OnGameModeChanged;
inline constexpr HubEvent<GameMode> OnPlayButtonClicked;
inline constexpr HubEvent<> OnLevelStart;
inline constexpr HubEvent<> OnLevelPause;
inline constexpr HubEvent<> OnLevelResume;
inline constexpr HubEvent<> OnLevelSuccess;
inline constexpr HubEvent<> OnLevelFail;
inline constexpr HubEvent<> OnZoomStart;
inline constexpr HubEvent<> OnZoomEnd;
inline constexpr HubEvent<bool> OnHintStatusChanged;
/// With the world position.
inline constexpr HubEvent<Vec2> OnClickOnLevel;
inline constexpr HubEvent<> OnProgressChange;

// The road of a level, from its download to its object. The texts are level ids.
inline constexpr HubEvent<> OnCalledToPrepareLevels;
inline constexpr HubEvent<> OnDownloadCompleted;
inline constexpr HubEvent<> OnRecursiveDownloadNeeded;
inline constexpr TextEvent OnAssetBundleOpenRequired;
inline constexpr TextEvent OnBundleOpened;
inline constexpr TextEvent OnAssetBundleDeleteRequired;
inline constexpr TextEvent OnAssetBundleDeleted;
inline constexpr TextEvent OnCorruptedFileDeleted;
inline constexpr HubEvent<> OnCorruptedFileFound;
inline constexpr HubEvent<> OnLevelLoaded;
/// With the name of the level object.
inline constexpr TextEvent OnRegularCurrentLevelLoaded;
inline constexpr TextEvent OnRegularNextLevelLoaded;
/// The list or the player's place in it has changed: the pipeline drops what it holds and looks ahead again.
inline constexpr HubEvent<> OnLevelOverriden;
/// The pipeline drops what it holds.
inline constexpr HubEvent<> OnRefreshLevelsForAdmin;

}  // namespace Actions
}  // namespace Plix
