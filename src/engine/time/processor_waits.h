#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace Engine {

/// How long the threads that make a frame were ready to run but kept waiting for a processor, as the system counts
/// it: time that the machine's other work takes from a frame, which the frame's own work does not explain. Those
/// threads are the one that asks, which runs the frame and hands its drawing on, and those that libraries start, such
/// as the graphics driver's, which give themselves names of their own and all of which the drawing waits for; threads
/// that the program starts keep its name, and a frame waits for none of them. Only Linux counts it; elsewhere no wait
/// is ever found.
class ProcessorWaits {
public:
    /// Of this process's threads, the calling thread being the one that makes frames.
    ProcessorWaits();
    /// Of the threads listed in a folder laid out as Linux lists a process's threads (a folder for each, named by its
    /// id, holding its `comm` and `schedstat`), of which `caller` asks.
    ProcessorWaits(std::filesystem::path threads, std::string caller);

    /// What they waited since the last call, or since this was made, one after the other, in milliseconds: the
    /// asking thread's waits, and the longest of any one other thread's. A thread that came since counts from its
    /// start.
    double Waited();

private:
    /// Each counted thread's waits so far, in nanoseconds.
    std::map<std::string, std::int64_t> Read();

    std::filesystem::path _threads;
    std::string _caller;
    std::string _programName;
    /// Whether each thread seen is counted, so that a name is read once.
    std::map<std::string, bool> _counted;
    std::map<std::string, std::int64_t> _last;
};

}  // namespace Engine
