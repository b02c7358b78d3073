#pragma once

#include <string_view>

#include "brenic/data/analytics/event_param.h"

namespace Kleb::Brenic::GameData::Internal {

/// Decides whether this user sends an event: remote configuration gives a percentage for each name or pattern, and
/// the event passes when the user's group is below it.
class EventRate {
public:
    static void Init();
    /// A key that is absent or unreadable leaves its table as it is.
    static void SetRates();

    static bool CheckFirebaseEvent(const std::string& eventName, const EventParams& params);
    static bool CheckAppsflyerEvent(const std::string& eventName);
    static bool CheckEventParams(const std::string& eventName, const EventParams& params);
    /// A pattern holds at least one '*'. Each piece around the stars is judged by its first occurrence alone.
    static bool CheckMatch(std::string_view text, std::string_view pattern);
};

}  // namespace Kleb::Brenic::GameData::Internal
