#pragma once

#include <stdexcept>

#include "brenic/brenic.h"
#include "engine/storage/prefs.h"
#include "engine/time/date_time.h"

// UTC times in the preference store, as invariant text of whole seconds.
namespace Kleb::Brenic::Core::Internal {

/// A missing or empty key gives the earliest time, and text that is no time throws.
inline DateTime LoadTime(std::string_view key) {
    const std::string text = Prefs::GetString(key);
    if (text.empty()) return {};
    if (const auto time = DateTime::Parse(text)) return time->WithKind(DateTimeKind::Utc);
    throw std::invalid_argument("\"" + text + "\" is not a time");
}

inline void StoreTime(std::string_view key, DateTime time) { Prefs::SetString(key, time.ToText()); }

}  // namespace Kleb::Brenic::Core::Internal
