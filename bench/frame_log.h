#pragma once

#include <filesystem>
#include <vector>

/// A frame as the game's frame log tells it, in milliseconds.
struct Frame {
    double logic = 0;
    double total = 0;
    double drawCalls = 0;
    /// The line of the script that the frame acted out.
    int scriptLine = 0;
    /// What the machine's other work took of it: the main thread's waits for a processor, its sleep for the drawing
    /// and the end of the frame beyond what the driver's threads ran, and its sleep before the drawing up to what
    /// another thread waited for a processor.
    double wait = 0;

    /// What the frame took of itself, without that wait.
    double OwnTime() const;
};
using Frames = std::vector<Frame>;

/// The frames that the game wrote with `--frames`. A log that tells no waits, from before the game counted them, has
/// none.
Frames ReadFrames(const std::filesystem::path& file);

/// The figure at that share, from 0 for the least to 1 for the most.
double Quantile(Frames frames, double Frame::* figure, double share);

/// The worst of the frames' own times.
double WorstOwnTime(const Frames& frames);
