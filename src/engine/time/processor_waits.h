#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace Engine {

/// What the machine's other work takes of a frame, as the system counts the time of the threads that make it: time
/// that the frame's own work does not explain. Those threads are the one that asks, which runs the frame and hands its
/// drawing on, and those that libraries start, such as the graphics driver's, which give themselves names of their
/// own and all of which the drawing waits for; threads that the program starts keep its name. Only Linux counts it;
/// elsewhere nothing is ever found taken.
class ProcessorWaits {
public:
    /// Of this process's threads, the calling thread being the one that makes frames.
    ProcessorWaits();
    /// Of the threads listed in a folder laid out as Linux lists a process's threads (a folder for each, named by its
    /// id, holding its `comm` and `schedstat`), of which `caller` asks.
    ProcessorWaits(std::filesystem::path threads, std::string caller);
    ~ProcessorWaits();
    ProcessorWaits(const ProcessorWaits&) = delete;
    ProcessorWaits& operator=(const ProcessorWaits&) = delete;

    /// Starts a span of the frame.
    void Begin();
    /// What the machine took of the span begun last, which lasted that many milliseconds: the time that the asking
    /// thread was ready to run but kept waiting for a processor, and, of a span that draws, the time that it slept
    /// for the drawing beyond the longest that any one other thread ran in the span. What the asking thread ran, and
    /// slept in a span that does not draw, such as waiting for the program's own threads, is the frame's own. The
    /// next span begins.
    double Taken(double milliseconds, bool draws);

private:
    struct Times {
        /// Nanoseconds on a processor, and waiting for one.
        std::int64_t ran = 0;
        std::int64_t waited = 0;
    };
    std::map<std::string, Times> Read();

    std::filesystem::path _threads;
    std::string _caller;
    std::string _programName;
    /// The open times of each thread seen that is counted, or -1 for one that is not, so that a name is read once
    /// and a frame reads quickly.
    std::map<std::string, int> _files;
    std::map<std::string, Times> _begun;
};

}  // namespace Engine
