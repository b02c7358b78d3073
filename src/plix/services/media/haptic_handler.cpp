#include "plix/services/media/haptic_handler.h"

#include "platform/services/haptics_player.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/services/game_data.h"
#include "plix/services/platform_detect.h"

namespace Plix {
namespace {

using Platform::HapticPattern;

std::optional<HapticPattern> PatternFor(HapticReason reason) {
    switch (reason) {
        case HapticReason::FindHO:
            if (PlatformDetect::IsAndroid()) return HapticPattern::Selection;
            return PlatformDetect::IsIOS() ? std::optional(HapticPattern::SoftImpact) : std::nullopt;
        case HapticReason::MissClick: {
            const bool isFree = GameData::Values().PLIX_healthV2 <= 0 && UserData::InfiniteHealth() > 0;
            return isFree ? HapticPattern::LightImpact : HapticPattern::HeavyImpact;
        }
        case HapticReason::Failure:
            return HapticPattern::Failure;
        case HapticReason::Success:
            return HapticPattern::Success;
        case HapticReason::Warning:
            return HapticPattern::Warning;
        case HapticReason::Soft:
            return HapticPattern::Selection;
    }
    throw std::out_of_range("Unknown haptic reason");
}

void Play(std::optional<HapticPattern> pattern) {
    if (auto* player = Platform::HapticsPlayer::Find(); player && pattern) player->Play(*pattern);
}

}  // namespace

void HapticHandler::Vibrate(HapticReason reason, float delay) {
    if (!UserData::Haptic()) return;
    StartSequence([reason, delay]() -> Sequence {
        co_await WaitForSeconds(delay);
        Play(PatternFor(reason));
    });
}

void HapticHandler::Showroom() { Play(HapticPattern::Selection); }

}  // namespace Plix
