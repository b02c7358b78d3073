/*
 * Holds the table of timbres and looks one up by its exact name.
 */
#include "sound/instrument.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Content {

const Instrument& Instrument::Named(std::string_view name) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // address of an entry, as the score's notes do. Partials whose ratios nearly agree beat
    // slowly: in the pad, a note of 440 Hz also sounds at 441.32 Hz, which swells about 1.3 times
    // a second.
    static const std::vector<Instrument> kInstruments = {
        {"marimba", 0.003, 0.35, {{1, 1, 0.32}, {4, 0.22, 0.06}, {9.9, 0.04, 0.02}}},
        {"bell", 0.002, 0.7, {{1, 1, 0.55}, {2, 0.25, 0.3}, {3, 0.08, 0.15}, {5.4, 0.05, 0.05}}},
        {"keys", 0.006, 0.4, {{1, 1, 1.2}, {2, 0.35, 0.6}, {3, 0.1, 0.3}, {4, 0.05, 0.15}}},
        {"harp", 0.004, 0.6, {{1, 1, 0.6}, {2, 0.45, 0.3}, {3, 0.22, 0.17}, {4, 0.1, 0.1}, {5, 0.05, 0.07}}},
        {"flute", 0.06, 0.2, {{1, 1, 3}, {2, 0.18, 2}, {3, 0.07, 1}}},
        {"pad", 0.7, 1, {{1, 1, 8}, {1.003, 0.45, 8}, {2, 0.2, 6}, {1.996, 0.12, 6}}},
        // A phone's speaker gives little of a low note but its overtones.
        {"bass", 0.01, 0.15, {{1, 1, 0.9}, {2, 0.5, 0.5}, {3, 0.18, 0.25}}},
        {"wood", 0.001, 0.05, {{1, 1, 0.025}, {2.6, 0.4, 0.012}, {4.3, 0.15, 0.006}}},
        {"bubble", 0.004, 0.06, {{1, 1, 0.09}, {2, 0.15, 0.05}}},
    };
    const auto found = std::ranges::find(kInstruments, name, &Instrument::name);
    if (found == kInstruments.end()) throw std::runtime_error("no instrument is called \"" + std::string(name) + "\"");
    return *found;
}

}  // namespace Content
