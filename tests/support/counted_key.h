#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Testing {

/// A key that counts its comparisons with another, and its hashes: a reader's index compares keys this way, and so
/// does any other search among them, such as a walk of the library's ordered object.
struct CountedKey : std::string {
    using std::string::string;
    // Implicit, since the library makes its texts from standard ones.
    CountedKey(std::string text) : std::string(std::move(text)) {}

    friend bool operator==(const CountedKey& one, const CountedKey& other) {
        ++comparisons;
        return static_cast<const std::string&>(one) == static_cast<const std::string&>(other);
    }

    static inline std::size_t comparisons = 0;
    static inline std::size_t hashes = 0;

    struct Hash {
        std::size_t operator()(const CountedKey& key) const {
            ++hashes;
            return std::hash<std::string>()(key);
        }
    };
};

/// JSON whose objects keep their keys in the order given, with its keys counted.
using CountedJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, CountedKey>;

}  // namespace Testing
