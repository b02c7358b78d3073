#pragma once

#include "brenic/brenic.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Tools {

enum class UpdateType { Immediate = 0, Flexible = 1 };

/// Notices the first run after an update, and asks the player to update when remote configuration says so.
class Updater {
public:
    static void Init();
    /// Does nothing until this very version has fetched the remote values, since older ones may ask for this update.
    static void CheckUpdate();

    static bool IsFirstLaunchAfterUpdate();
    static void AddUpdateListener(Action listener);
    static void RemoveUpdateListener(const Action& listener);

    /// The prompt is never closed, and there is at most one. Flexible shows one only with a custom template.
    static void StartUpdateImmediate();
    static void StartUpdateFlexible();

private:
    static void OpenPopup(UpdateType type);
    static void OnLastLevelReached();
};

}  // namespace Kleb::Brenic::Tools
