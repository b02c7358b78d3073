/*
 * Builds the countdown to a release from whole days and hours, in a short and a long form, with
 * the words taken from the localization. Without days left, an hour count of 0 is written as "<
 * 1".
 */
#include "plix/ui/release_countdown.h"

#include "engine/core/format.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {

using SDKManager::Localization::GetText;

std::string ShortCountdown(int days, int hours) {
    if (days > 0) return Format("{}{} {}{}", days, GetText("Day"), hours, GetText("Hour"));
    return (hours == 0 ? "< 1" : ToText(hours)) + GetText("Hour");
}

std::string LongCountdown(int days, int hours) {
    // Below 2 the singular is taken, so "< 1" gets it as well.
    const std::string hourWord = GetText(hours < 2 ? "HourLong" : "HoursLong");
    if (days <= 0) return Format("{} {} {}", GetText("ComingIn"), hours == 0 ? "< 1" : ToText(hours), hourWord);
    return Format("{} {} {} {} {}", GetText("ComingIn"), days, GetText(days < 2 ? "DayLong" : "DaysLong"), hours,
                  hourWord);
}

}  // namespace Plix
