#include "phone/kit/service.h"
#include "phone/modules.h"
#include "platform/services/haptics_player.h"

namespace Phone {
namespace {

constexpr Service kHaptics("haptics");

/// There is no motor, so a vibration is a line in the journal.
class JournalledHaptics : public HapticsPlayer {
public:
    void Play(HapticPattern pattern) override { kHaptics.Enter("play", {{"pattern", EnumName(pattern)}}); }
};

}  // namespace

Module HapticsModule() {
    return {.services = {"haptics"}, .install = [] { HapticsPlayer::Provide(std::make_unique<JournalledHaptics>()); }};
}

}  // namespace Phone
