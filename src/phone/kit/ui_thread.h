#pragma once

#include <functional>

#include "phone/phone.h"

namespace Phone {

/// The thread ends when the application shuts down, and work that is still queued then is dropped.
void StartUiThread();

/// Queues work for the operating system's UI thread, which is not the game's. A fast run waits for it before time
/// moves on. Any thread may call both functions, and an exception from the work is logged.
void RunOnUiThread(std::function<void()> work);
/// Runs `work` on the main thread after that many real seconds, also while the application is paused.
void RunLater(float seconds, std::function<void()> work);

}  // namespace Phone
