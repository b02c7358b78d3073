#pragma once

#include <optional>
#include <string>

#include "brenic/brenic.h"
#include "engine/time/date_time.h"

namespace Kleb::Brenic::Tools::Internal {

/// The record of one cached bundle. Its text form is "Folder|Hash|LastUsage|LastRefresh", with "|true" when persistent.
struct BundleData {
    std::string Folder;
    std::string Hash;
    /// Local dates as "yyyyMMdd".
    std::string LastUsage;
    std::string LastRefresh;
    /// Never expires.
    bool isPersistent = false;

    /// Nothing for a text that is no record.
    static std::optional<BundleData> Parse(std::string_view text);
    std::string ToText() const;

    /// Midnight of that day.
    DateTime GetLastUsage() const;
    DateTime GetLastRefresh() const;

    static std::string Today();
    /// 32 hexadecimal digits, not all zero.
    static bool IsValidHash(std::string_view hash);
};

}  // namespace Kleb::Brenic::Tools::Internal
