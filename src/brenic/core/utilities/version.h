#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "brenic/brenic.h"

namespace Kleb::Brenic {

/// "major.minor[.build[.revision]]". A part that is left out is -1, so 1.2 comes before 1.2.0.
struct Version {
    int Major = 0;
    int Minor = 0;
    int Build = -1;
    int Revision = -1;

    static std::optional<Version> Parse(std::string_view text);
    std::string ToText() const;
    auto operator<=>(const Version&) const = default;
};

}  // namespace Kleb::Brenic
