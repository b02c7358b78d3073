#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace Engine {

/// What the machine's other work takes of a frame, as the system counts the time of the threads that make it: time
/// that the frame's own work does not explain. Those threads are the one that asks, which runs the frame and hands its
/// drawing on; those that libraries start, such as the graphics driver's, which give themselves names of their own
/// and all of which the drawing waits for; and the program's own, which keep its name and which the asking thread
/// may wait for before it draws. Only Linux counts it; elsewhere nothing is ever found taken.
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
    /// thread was ready to run but kept waiting for a processor; of a span that draws, the time that it slept for the
    /// drawing beyond the longest that any one library's thread ran in the span; and of one that does not, the time
    /// that it slept, such as for the program's own threads, up to the longest that any one other thread waited for
    /// a processor in the span. What the asking thread ran, and slept beyond that, is the frame's own. The next span
    /// begins.
    double Taken(double milliseconds, bool draws);

private:
    struct Times {
        /// Nanoseconds on a processor, and waiting for one.
        std::int64_t ran = 0;
        std::int64_t waited = 0;
        /// Of a thread that a library started.
        bool library = false;
    };
    struct File {
        int descriptor = -1;
        bool library = false;
    };
    std::map<std::string, Times> Read();

    std::filesystem::path _threads;
    std::string _caller;
    std::string _programName;
    /// The open times of each thread seen, or -1 where they cannot be opened, and whose it is, so that a name is read
    /// once and a frame reads quickly.
    std::map<std::string, File> _files;
    std::map<std::string, Times> _begun;
};

}  // namespace Engine
