#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::GameData {

/// Measures this session's frame rate in scenes whose name holds "game". The rate is unstable while recent samples
/// spread widely; the spikes of such a stretch are counted when it ends.
class FPSTracker {
public:
    static constexpr double PERIOD = 0.1;
    static constexpr std::size_t PERIOD_COUNT = 50;
    static constexpr int IGNORED_INITIAL_FRAME_COUNT = 10;
    static constexpr double UNSTABLE_STANDARD_DEVIATION = 12;
    static constexpr double RECOVERY_STANDARD_DEVIATION = 8;

    static void Init();
    static double AverageFPS();
    static int SpikeCount();
    static double TotalUnstableDuration();

    /// Hears true when the rate is stable again.
    static void AddStabilityChangedListener(Delegate<bool> listener);
    static void RemoveStabilityChangedListener(const Delegate<bool>& listener);
    static std::string GetServiceLog();

private:
    static void CountFPS(float deltaTime);
    static void OnPauseStateChanged(bool paused);
    static void OnNewSession();
};

}  // namespace Kleb::Brenic::GameData
