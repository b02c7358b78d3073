#pragma once

#include "phone/kit/java_stub.h"

namespace Phone {

/// The intent that started the activity. It has the extra "notification_id" when one of the game's notifications did.
JavaObject LaunchIntent();

}  // namespace Phone
