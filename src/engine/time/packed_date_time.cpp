/*
 * Packs a DateTime into one 64-bit number and back, working on unsigned bits so that the kind can
 * be set and masked apart from the ticks.
 */
#include "engine/time/packed_date_time.h"

namespace Engine {
namespace {

// The calendar's ticks end near 3.2e18, below 2^62 (about 4.6e18), so they never reach the kind's
// bits.
constexpr std::uint64_t kUtcBit = 1ull << 62;
constexpr std::uint64_t kLocalBit = 1ull << 63;
constexpr auto kTickRange = static_cast<std::int64_t>(kUtcBit);

}  // namespace

std::int64_t PackDateTime(DateTime time) {
    if (time.Kind() == DateTimeKind::Unspecified) return time.Ticks();
    const std::uint64_t kind = time.Kind() == DateTimeKind::Utc ? kUtcBit : kLocalBit;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.ToUniversalTime().Ticks()) | kind);
}

std::optional<DateTime> UnpackDateTime(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    auto ticks = static_cast<std::int64_t>(bits & (kUtcBit - 1));
    // East of Greenwich the calendar's first local hours lie before its start in UTC, and wrap round.
    if (bits & kLocalBit && ticks > kTickRange - TimeSpan::kTicksPerDay) ticks -= kTickRange;
    // Tested before a DateTime is made, whose constructor would cut the ticks to the calendar's
    // end instead of refusing them.
    if (ticks > DateTime::MaxValue().Ticks()) return std::nullopt;
    if (bits & kLocalBit) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    return DateTime(ticks, bits & kUtcBit ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

}  // namespace Engine
