#pragma once

#include <string>

#include "plix/gameplay/data/play_records.h"
#include "plix/gameplay/game_status.h"
#include "plix/services/sdk/analytics_names.h"

namespace Plix {

struct Mission;

/// Builds the game's own analytics events from the saved data, the level list, the clocks and the screens.
namespace AnalyticsController {

constexpr float maxDurationLimitInSeconds = 999;

/// Takes LevelStart or LevelEnd. A successful end also resets the streaks.
void LogEvent_Level(EventName eventName, bool success = false);
/// Sends a snapshot of the player at a few levels, and nothing at the others.
void LogEvent_UserInfo();
void LogEvent_Explorer();
void LogEvent_Mission(const Mission& mission);
// These two describe the level before the current one.
void LogEvent_LikeStatus(bool liked);
void LogEvent_Share(bool isVideo, const std::string& result, const std::string& target);
void LogEvent_NotificationReturn(int whichID, int order);
void LogEvent_FirstSessionRCFetch();
void LogEvent_CurrencyChange(const std::string& currency, int difference, int finalValue,
                             GameCurrencyChangeReason reason, GameCurrencyChangeType type);

// What the level events report of the play so far.
void AddFoundHiddenObject(GameMode mode, int index, bool isHintUsed, bool isVisible, bool isZoomed, bool isScan);
void AddMissClick(GameMode mode, Vec2 position);
void ResetFoundHiddenObjectsData(GameMode mode);
void ResetMissClickData(GameMode mode);

}  // namespace AnalyticsController
}  // namespace Plix
