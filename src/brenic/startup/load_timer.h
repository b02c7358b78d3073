#pragma once

#include "brenic/data/analytics/analytics.h"
#include "engine/core/static.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Tools::Misc {

/// Reports the seconds from before the splash screen until the first scene has loaded.
class LoadTimer {
public:
    static void Start() { Static<LoadTimer>()._startTime = Time::RealtimeSinceStartup(); }

    static void Stop() {
        const auto seconds = static_cast<float>(Time::RealtimeSinceStartup() - Static<LoadTimer>()._startTime);
        GameData::Analytics::LogEvent("load_time", {{"dur", seconds}});
    }

private:
    double _startTime = 0;
};

}  // namespace Kleb::Brenic::Tools::Misc
