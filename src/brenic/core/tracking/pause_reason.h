#pragma once

#include <string>

#include "brenic/brenic.h"

namespace Kleb::Brenic::Core {

/// Flags that say why the application is paused.
enum class PauseReason {
    None = 0,
    Unknown = 1,
    /// The player left the application.
    User = 1,
    Interstitial = 2,
    RewardedVideo = 4,
    NativeConsent = 16,
    InAppRating = 32,
    NotificationConsent = 64,
    Share = 128,
    SettingsOpened = 256,
    /// Every flag but User: the application itself put something in front of the game.
    Internal = 510,
    All = 2147483647,
};

constexpr PauseReason operator|(PauseReason a, PauseReason b) { return PauseReason(int(a) | int(b)); }
constexpr PauseReason Without(PauseReason reasons, PauseReason removed) {
    return PauseReason(int(reasons) & ~int(removed));
}
constexpr bool Overlap(PauseReason a, PauseReason b) { return (int(a) & int(b)) != 0; }

/// The value's own name, or the names of its flags joined by ", ".
std::string FlagNames(PauseReason reasons);

}  // namespace Kleb::Brenic::Core
