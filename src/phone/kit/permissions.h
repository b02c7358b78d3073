#pragma once

#include <functional>

#include "phone/phone.h"

/// The player's permission to post notifications. It starts as the setting "permission.notifications" says; an answer
/// to the prompt is remembered by the phone.
namespace Phone::NotificationPermission {

enum class State { NotAsked, Granted, Denied };

State Current();
/// Shows the system's prompt, unless it has been answered, and reports on the main thread.
void Request(std::function<void(bool granted)> done);

}  // namespace Phone::NotificationPermission
