/*
 * Picks releases out of an unordered timeline by scanning it whole and parsing the date texts on
 * each call, so nothing has to be sorted beforehand.
 */
#include "plix/level/list/level_timeline.h"

#include "engine/core/strings.h"

namespace Plix {

DateTime LevelTimelineInfo::GetActivationDateTime() const {
    std::string_view text = Trim(activationDate);
    if (text.ends_with('Z')) text.remove_suffix(1);
    return DateTime::Parse(text).value_or(DateTime());
}

LevelTimelineInfo RegularLevelTimeline::GetCurrentTimelineInfo(DateTime now) const {
    const LevelTimelineInfo* latest = nullptr;
    for (const LevelTimelineInfo& step : regularLevelTimeline) {
        const DateTime date = step.GetActivationDateTime();
        // An unreadable date becomes the start of the calendar, so it counts as come but loses to
        // a later past date. Of equal dates the first listed stays.
        if (date <= now && (!latest || date > latest->GetActivationDateTime())) latest = &step;
    }
    if (latest) return *latest;
    return regularLevelTimeline.empty() ? LevelTimelineInfo() : regularLevelTimeline.front();
}

DateTime RegularLevelTimeline::GetNextFutureDate(DateTime now) const {
    std::optional<DateTime> earliest;
    for (const LevelTimelineInfo& step : regularLevelTimeline) {
        const DateTime date = step.GetActivationDateTime();
        // A release due exactly now is already current, so it is left out here.
        if (date > now && (!earliest || date < *earliest)) earliest = date;
    }
    return earliest.value_or(DateTime());
}

}  // namespace Plix
