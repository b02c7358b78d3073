#pragma once

#include <string_view>
#include <vector>

namespace Content {

/// A timbre: sine waves that swell together and die away each at its own pace.
struct Instrument {
    struct Partial {
        /// Its frequency, as a multiple of the note's.
        double ratio;
        double level;
        /// Seconds in which it falls to about a third.
        double decay;
    };

    std::string_view name;
    /// Seconds to reach full level, and to fall silent once the note is let go.
    double attack;
    double release;
    std::vector<Partial> partials;

    /// Throws std::runtime_error for an unknown name.
    static const Instrument& Named(std::string_view name);
};

}  // namespace Content
