/*
 * Numbers and names the kinds of notification, and the states of the player's permission.
 * NotificationPlanner writes a kind's number into the id, and NotificationManager picks templates
 * to remove by text in the kind's name, so changing either affects more than this enum.
 */
#pragma once

#include "engine/core/enum_names.h"
#include "plix/plix.h"

namespace Plix {

/// The number is also the middle two digits of a notification's id.
// clang-format off
enum class NotificationType {
    None = 0,
    RegularCurrentLevel = 1, RegularCurrentLevel2, RegularCurrentLevel3, RegularCurrentLevel4, RegularCurrentLevel5,
    RegularCurrentLevel6, RegularCurrentLevel7, RegularCurrentLevel8, RegularCurrentLevel9, RegularCurrentLevel10,
    RegularNextLevel = 11, RegularNextLevel2, RegularNextLevel3, RegularNextLevel4, RegularNextLevel5,
    RegularNextLevel6, RegularNextLevel7, RegularNextLevel8, RegularNextLevel9, RegularNextLevel10,
    // Values must stay below 100, or they would spill into the channel's digits of the id.
    ComingSoon = 21,
};
// A new kind has to be added here as well as in the enum.
ENGINE_ENUM_NAMES(NotificationType, None,
    RegularCurrentLevel, RegularCurrentLevel2, RegularCurrentLevel3, RegularCurrentLevel4, RegularCurrentLevel5,
    RegularCurrentLevel6, RegularCurrentLevel7, RegularCurrentLevel8, RegularCurrentLevel9, RegularCurrentLevel10,
    RegularNextLevel, RegularNextLevel2, RegularNextLevel3, RegularNextLevel4, RegularNextLevel5,
    RegularNextLevel6, RegularNextLevel7, RegularNextLevel8, RegularNextLevel9, RegularNextLevel10,
    ComingSoon)
// clang-format on

/// Whether the player allows notifications.
enum class NotificationStatus { Declined = 0, Undetermined = 1, Accepted = 2 };
ENGINE_ENUM_NAMES(NotificationStatus, Declined, Undetermined, Accepted)

}  // namespace Plix
