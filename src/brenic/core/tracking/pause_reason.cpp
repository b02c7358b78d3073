/*
 * Turns a set of pause flags into text, preferring a single name for the whole value.
 */
#include "brenic/core/tracking/pause_reason.h"

#include "engine/core/format.h"

namespace Kleb::Brenic::Core {

ENGINE_ENUM_NAMES(PauseReason, None, User, Interstitial, RewardedVideo, NativeConsent, InAppRating, NotificationConsent,
                  Share, SettingsOpened, Internal, All)

std::string FlagNames(PauseReason reasons) {
    if (HasEnumName(reasons)) return EnumName(reasons);
    std::vector<PauseReason> flags;
    for (const PauseReason flag : EnumValues<PauseReason>()) {
        // Internal and All are combinations and stay out: 6 becomes "Interstitial, RewardedVideo".
        if (flag < PauseReason::Internal && Overlap(reasons, flag)) flags.push_back(flag);
    }
    return JoinAsText(flags, ", ");
}

}  // namespace Kleb::Brenic::Core
