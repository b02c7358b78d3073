/*
 * Reads and writes typed values through Prefs on each call, with no copy kept here.
 */
#include "plix/gameplay/data/saved_value.h"

#include "engine/core/format.h"
#include "engine/math/math.h"
#include "engine/storage/prefs.h"

namespace Plix {
namespace {

// Saved dates keep whole seconds. Text that does not fit the pattern reads as a default DateTime,
// so a changed pattern can lose stored dates.
constexpr std::string_view kDatePattern = "yyyy-M-dd HH:mm:ss";

}  // namespace

int SavedInt::operator()() const { return Prefs::GetInt(key, fallback); }

void SavedInt::Set(int value) const {
    Prefs::SetInt(key, value);
    if (afterSet) afterSet(value);
}

// The sum is made in double, where two ints cannot overflow, and goes through Set() so that
// afterSet receives the new total.
void SavedInt::Add(int amount) const { Set(ToInt(static_cast<double>((*this)()) + amount)); }

bool SavedBool::operator()() const { return Prefs::GetInt(key, fallback ? 1 : 0) == 1; }

void SavedBool::Set(bool value) const { Prefs::SetInt(key, value ? 1 : 0); }

std::string SavedText::operator()() const { return Prefs::GetString(key, fallback); }

void SavedText::Set(std::string_view value) const { Prefs::SetString(key, value); }

DateTime SavedDate::operator()() const {
    return DateTime::ParseExact(Prefs::GetString(key), kDatePattern).value_or(DateTime());
}

void SavedDate::Set(DateTime value) const {
    if (!writeOnce || !Prefs::HasKey(key)) Prefs::SetString(key, value.ToText(kDatePattern));
}

float SavedAverage::operator()() const { return Prefs::GetFloat(key); }

std::vector<int> ReadIntList(std::string_view key) {
    std::vector<int> values;
    for (const std::string& piece : Split(Prefs::GetString(key), ",")) {
        const auto value = ParseInt(piece);
        // One unreadable piece empties the whole list: "3,x,5" gives no values, not 3 and 5.
        if (!value) return {};
        values.push_back(*value);
    }
    return values;
}

void WriteIntList(std::string_view key, const std::vector<int>& values) {
    Prefs::SetString(key, JoinAsText(values, ","));
}

}  // namespace Plix
