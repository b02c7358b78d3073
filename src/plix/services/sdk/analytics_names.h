/*
 * Declares the enums for analytics and crash reports, each beside an ENGINE_ENUM_NAMES list that
 * supplies its texts. An enumerator added to one has to go into the other, and renaming one
 * changes what is reported.
 */
#pragma once

#include "engine/core/enum_names.h"
#include "plix/plix.h"

// All of these are reported by name.
namespace Plix {

// clang-format off
enum class EventName {
    None = 0, LevelStart = 1, LevelEnd = 2, Notification = 3, UserInfo = 4, BugReport = 5, TimeSpent = 6, Explorer = 7,
    NotificationSeen = 8, FirstSessionRCFetch = 9, Mission = 10, LikeStatus = 11, Share = 12,
};
// The numbers skip 2, so they cannot serve as positions in a gapless table.
enum class UserPropertyName {
    None = 0, RegularLevelListVersion = 1, AlgorithmVersion = 3, explorerLevel = 4, totalLevel = 5, listMode = 6,
    UserID = 7, IsAdmin = 8,
};
// clang-format on
ENGINE_ENUM_NAMES(EventName, None, LevelStart, LevelEnd, Notification, UserInfo, BugReport, TimeSpent, Explorer,
                  NotificationSeen, FirstSessionRCFetch, Mission, LikeStatus, Share)
ENGINE_ENUM_NAMES(UserPropertyName, None, RegularLevelListVersion, AlgorithmVersion, explorerLevel, totalLevel,
                  listMode, UserID, IsAdmin)

enum class CrashlyticsCustomKey { None = 0, UserID = 1 };
ENGINE_ENUM_NAMES(CrashlyticsCustomKey, None, UserID)

enum class LevelFailReason { None = 0, OutOfTime = 1, OutOfLives = 2 };
// None goes out with a successful end, so each LevelEnd event has a fail_reason.
ENGINE_ENUM_NAMES(LevelFailReason, None, OutOfTime, OutOfLives)

}  // namespace Plix
