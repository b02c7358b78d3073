/*
 * Works out from the player's progress how long to wait between interstitials and how long an
 * absence must last before a background interstitial. Both start from a base value, change it by a
 * fixed amount per block of levels and hold the result to a limit from the same record.
 */
#include "brenic/monetization/controllers/inter_config.h"

#include "brenic/core/json/brenic_json.h"
#include "engine/math/math.h"

namespace Kleb::Brenic::Monetization::Internal {
namespace {

/// `start`, changed once for every full `period` of levels.
int AfterSteps(int start, int change, int period, int progress) {
    // A period of 0 switches the steps off and avoids dividing by zero.
    const int steps = period == 0 ? 0 : progress / period;
    // Multiplying as double keeps a large step count times a large change from overflowing int.
    return ToInt(start + static_cast<double>(steps) * change);
}

}  // namespace

int InterConfig::CooldownAt(int progress) const {
    // With a default of 60, a change of -5 every 10 levels and a minimum of 30, progress 25 gives
    // two steps and 50, while progress 80 would give 20 and is raised to 30.
    return std::max(minimumInterval, AfterSteps(defaultInterval, intervalChange, intervalChangeLevelPeriod, progress));
}

void InterConfig::DescribeJson(JsonFields& fields) {
    fields("defaultInterval", defaultInterval, JsonAlias{"default"});
    fields("intervalChange", intervalChange, JsonAlias{"change"});
    fields("intervalChangeLevelPeriod", intervalChangeLevelPeriod, JsonAlias{"every_x_levels"});
    fields("levelInterval", levelInterval, JsonAlias{"level_interval"});
    fields("minimumInterval", minimumInterval, JsonAlias{"minimum"});
    fields("firstSessionSkip", firstSessionSkip, JsonAlias{"first_session_skip"});
    fields("disableB2B", disableB2B, JsonAlias{"disable_b2b"});
}

int BGInterConfig::RequiredTimeAt(int progress) const {
    const int required = AfterSteps(requiredTime, requiredTimeChange, requiredTimeChangeLevelPeriod, progress);
    // The sign of the change picks the limit: a falling time stops at the minimum, a rising or
    // constant one at the maximum.
    return requiredTimeChange < 0 ? std::max(required, minimumRequiredTime) : std::min(required, maximumRequiredTime);
}

void BGInterConfig::DescribeJson(JsonFields& fields) {
    fields("requiredTime", requiredTime, JsonAlias{"required_time"});
    fields("requiredTimeChange", requiredTimeChange, JsonAlias{"required_time_change"});
    fields("requiredTimeChangeLevelPeriod", requiredTimeChangeLevelPeriod, JsonAlias{"every_x_levels"});
    fields("minimumRequiredTime", minimumRequiredTime, JsonAlias{"minimum_required_time"});
    fields("maximumRequiredTime", maximumRequiredTime, JsonAlias{"maximum_required_time"});
    fields("minimumLevel", minimumLevel, JsonAlias{"minimum_level"});
    fields("restrictedScenes", restrictedScenes, JsonAlias{"restrictions"});
}

}  // namespace Kleb::Brenic::Monetization::Internal
