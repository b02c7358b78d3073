// The admin tab's travel in time, and the speed of the game.
#include <algorithm>

#include "engine/core/format.h"
#include "plix/admin/admin_controller.h"
#include "plix/admin/admin_panel_in_brenic.h"
#include "plix/admin/admin_tools.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/services/timer.h"

namespace Plix {
namespace {

// The offered years start ten before the current one and number twenty. In 2024 they run from 2014
// to 2033, and the current year stands at index 10.
constexpr int kYearsBack = 10;
constexpr int kYearsOffered = 20;
constexpr int kMonths = 12;
constexpr int kHours = 24;
constexpr int kMinutes = 60;
constexpr float kSlowest = 0.1f;
constexpr float kFastest = 10;

std::vector<std::string> Options(int first, int count, const auto& nameOf) {
    std::vector<std::string> options;
    for (int number = first; number < first + count; ++number) options.push_back(nameOf(number));
    return options;
}

std::string Plain(int number) { return ToText(number); }
std::string TwoDigits(int number) { return Format("{}{}", number < 10 ? "0" : "", number); }
// The year and the day are only fillers, since each month has a first day.
std::string MonthName(int month) { return DateTime(1, month, 1).ToText("MMMM"); }

// Reads the text and not the index, so "07" gives 7 and a year gives itself. The value() call
// needs a numeric option, which is why the month, shown by name, is taken from its index instead.
int NumberIn(const Dropdown* dropdown) { return ParseInt(dropdown->SelectedText()).value(); }

}  // namespace

// One link of a chain from year to minute. Refill is silent, but the SetValue calls after it
// notify the listeners, and through DDEnable they fill the next dropdown. Once _isDefault is off,
// the list stays at its first option and the chain stops there.
void AdminPanelInBrenic::FillDD(TimeType type) {
    const auto fill = [this](Dropdown* dropdown, std::vector<std::string> options, int current) {
        AdminTools::Refill(dropdown, std::move(options));
        if (!_isDefault) return;
        // Only a change refills the next dropdown, and a refilled one stands at 0 already.
        if (current == 0) dropdown->SetValue(1);
        dropdown->SetValue(current);
    };
    const DateTime now = Timer::GetCurrentTime();
    switch (type) {
        case TimeType::Year:
            // The current year has the same index every time, because the list is built around it.
            return fill(yearDD, Options(now.Year() - kYearsBack, kYearsOffered, Plain), kYearsBack);
        case TimeType::Month:
            return fill(monthDD, Options(1, kMonths, MonthName), now.Month() - 1);
        case TimeType::Day:
            // Depends on the year and month that DDEnable stored before: February has 29 options
            // for 2024 and 28 for 2023.
            return fill(dayDD, Options(1, DateTime::DaysInMonth(_selectedYear, _selectedMonth), Plain), now.Day() - 1);
        case TimeType::Hour:
            return fill(hourDD, Options(0, kHours, TwoDigits), now.Hour());
        case TimeType::Minute:
            return fill(minuteDD, Options(0, kMinutes, TwoDigits), now.Minute());
    }
}

// The choice is stored before the next list is filled, because the number of days is worked out
// from it. A change of month, index 1, thus stores the month and then fills the days, index 2. The
// minute is the last link and fills nothing.
void AdminPanelInBrenic::DDEnable(int typeIndex) {
    const auto changed = static_cast<TimeType>(typeIndex);
    if (changed == TimeType::Year) _selectedYear = NumberIn(yearDD);
    if (changed == TimeType::Month) _selectedMonth = monthDD->Value() + 1;
    if (changed != TimeType::Minute) FillDD(static_cast<TimeType>(typeIndex + 1));
}

void AdminPanelInBrenic::SetDefaultDD() {
    _isDefault = true;
    // Filling the years is enough, as the other dropdowns follow through their change events.
    FillDD(TimeType::Year);
}

void AdminPanelInBrenic::OnTimeUIChanged() {
    SetDefaultDD();
    if (!UserData::IsOverrideTime()) return;

    const DateTime now = Timer::GetCurrentTime();
    _selectedYear = now.Year();
    _selectedMonth = now.Month();
    // From here on, a change made by hand leaves the next list at its first option instead of the
    // game clock's value.
    _isDefault = false;
    // Goes from the year down to the minute, because a change refills the next list and would undo
    // a value already set there.
    yearDD->SetValue(kYearsBack);
    monthDD->SetValue(now.Month() - 1);
    dayDD->SetValue(now.Day() - 1);
    hourDD->SetValue(now.Hour());
    minuteDD->SetValue(now.Minute());
    UpdateInfo(AdminPanelType::Time);
}

void AdminPanelInBrenic::SetDate() {
    WhenSettled([this] {
        // The dropdowns are read when the operation runs, and the seconds are set to 0.
        AdminController::Instance()->SetDate({NumberIn(yearDD), monthDD->Value() + 1, NumberIn(dayDD), NumberIn(hourDD),
                                              NumberIn(minuteDD), 0, DateTimeKind::Local});
        UpdateInfo(AdminPanelType::Time);
    });
}

void AdminPanelInBrenic::SetNextDay(bool isNextDay) {
    WhenSettled([=, this] {
        AdminController::Instance()->SetNextDay(isNextDay);
        // Comes after the move, so that the dropdowns show the new day.
        OnTimeUIChanged();
        UpdateInfo(AdminPanelType::Time);
    });
}

void AdminPanelInBrenic::SetTimescale() {
    const auto scale = ParseFloat(timescaleInputField->Text());
    // NaN has to be caught here because std::clamp would let it through. Rejected text stays in
    // the field.
    if (!scale || std::isnan(*scale)) return;
    // An entry of 0 becomes 0.1 and 20 becomes 10, so the game cannot be brought to a standstill
    // this way.
    UserData::CurrentTimeScale.Set(std::clamp(*scale, kSlowest, kFastest));
    timescaleInputField->SetText("");
    UpdateInfo(AdminPanelType::TimeScale);
}

}  // namespace Plix
