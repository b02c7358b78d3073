#pragma once

#include <vector>

#include "plix/notification/notification.h"

/// Words the notifications for the player's place in the game. The lists come in a random order.
namespace Plix::NotificationTexts {

/// Three reminders of the level in progress.
std::vector<NotificationInfo> ForCurrentLevel();
/// Six invitations to the level that follows a win.
std::vector<NotificationInfo> ForNextLevel();
NotificationInfo ForComingSoon();

}  // namespace Plix::NotificationTexts
