/*
 * Converts between dotted text and a Version. Parts left out stay -1 when parsed and are dropped
 * again when written, so "1.2" returns as "1.2".
 */
#include "brenic/core/utilities/version.h"

#include "engine/core/format.h"

namespace Kleb::Brenic {

std::optional<Version> Version::Parse(std::string_view text) {
    Version version;
    int* const parts[] = {&version.Major, &version.Minor, &version.Build, &version.Revision};
    const auto pieces = Split(text, ".");
    if (pieces.size() < 2 || pieces.size() > std::size(parts)) return std::nullopt;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        *parts[i] = ParseInt(pieces[i]).value_or(-1);
        // A piece that is no number has become -1 and fails here as well.
        if (*parts[i] < 0) return std::nullopt;
    }
    return version;
}

std::string Version::ToText() const {
    std::vector parts = {Major, Minor, Build, Revision};
    std::erase(parts, -1);
    return JoinAsText(parts, ".");
}

}  // namespace Kleb::Brenic
