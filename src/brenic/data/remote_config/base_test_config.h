/*
 * Maps the text of a comparison operator to a function, for versions and for dates. A caller looks
 * up the operator and calls the result with two values, the first being the left side: "<" with
 * 1.4.0 and 1.5.0 gives true.
 */
#pragma once

#include <string_view>

#include "brenic/core/utilities/version.h"
#include "engine/core/ordered_map.h"
#include "engine/time/date_time.h"

namespace Kleb::Brenic::GameData::Internal {

/// Comparisons by the text of their operator, for remote records that aim at a range of versions or dates.
class BaseTestConfig {
public:
    template <class T>
    using Comparisons = OrderedMap<std::string_view, bool (*)(T, T)>;

    // Builds a new table on each call, so a caller with many records does well to keep it.
    static Comparisons<Version> VersionComparisonFunctions() { return Table<Version>(); }
    static Comparisons<DateTime> DateTimeComparisonFunctions() { return Table<DateTime>(); }

    template <class T>
    static bool SmallerThan(T a, T b) {
        return a < b;
    }
    template <class T>
    static bool SmallerThanOrEquals(T a, T b) {
        return a <= b;
    }
    template <class T>
    static bool GreaterThan(T a, T b) {
        return a > b;
    }
    template <class T>
    static bool GreaterThanOrEquals(T a, T b) {
        return a >= b;
    }
    template <class T>
    static bool Equals(T a, T b) {
        return a == b;
    }
    template <class T>
    static bool NotEquals(T a, T b) {
        return a != b;
    }

private:
    template <class T>
    static Comparisons<T> Table() {
        // The keys are literals, so the string views stay valid. The type needs these six
        // operators.
        return {{"<", &SmallerThan<T>}, {"<=", &SmallerThanOrEquals<T>},
                {">", &GreaterThan<T>}, {">=", &GreaterThanOrEquals<T>},
                {"==", &Equals<T>},     {"!=", &NotEquals<T>}};
    }
};

}  // namespace Kleb::Brenic::GameData::Internal
