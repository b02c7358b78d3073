#pragma once

#include <string>

// The time until the next levels are released, in the player's language.
namespace Plix {

/// "2d 5h", "5h" or "< 1h".
std::string ShortCountdown(int days, int hours);
/// "Coming in 2 days 5 hours".
std::string LongCountdown(int days, int hours);

}  // namespace Plix
