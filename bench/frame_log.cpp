/*
 * Turns the text of a frame log into frames and draws single figures from them, throwing when
 * there are none.
 */
#include "frame_log.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "support/process.h"

using namespace Engine;

// A wait longer than the frame itself gives 0, not a negative time.
double Frame::OwnTime() const { return std::max(total - wait, 0.0); }

Frames ReadFrames(const std::filesystem::path& file) {
    Frames frames;
    for (const std::string& line : SplitNonEmpty(Testing::ReadFile(file), "\n")) {
        const auto cells = Split(line, ",");
        // The line that names the columns.
        if (!ParseDouble(cells.at(0))) continue;
        // A missing column or a cell that is no number reads as 0.
        const auto number = [&](std::size_t column) {
            return column < cells.size() ? ParseDouble(cells[column]).value_or(0) : 0;
        };
        frames.push_back({.logic = number(1),
                          .total = number(1) + number(2),
                          .drawCalls = number(3),
                          .scriptLine = static_cast<int>(number(4)),
                          .wait = number(5)});
    }
    return frames;
}

double Quantile(Frames frames, double Frame::* figure, double share) {
    if (frames.empty()) throw std::runtime_error("no frames");
    std::ranges::sort(frames, {}, figure);
    // The position rounds down: of 4 frames, share 0.5 gives 1.5, so index 1.
    return frames.at(static_cast<std::size_t>(share * static_cast<double>(frames.size() - 1))).*figure;
}

double WorstOwnTime(const Frames& frames) {
    if (frames.empty()) throw std::runtime_error("no frames");
    // Ranked without waits, 16 ms with 13 waited loses to 11.3 with 0.5.
    return std::ranges::max(frames, {}, &Frame::OwnTime).OwnTime();
}
