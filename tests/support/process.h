#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

/// Another program, with its standard output and error in one file. It is killed when this object goes.
class Process {
public:
    /// `environment` holds "NAME=VALUE" to set and "NAME" to unset.
    Process(const std::vector<std::string>& command, const std::filesystem::path& outputFile,
            const std::vector<std::string>& environment = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// The exit code, or 128 plus the signal that ended it.
    int Wait();
    /// The most memory that it held at once; known after Wait.
    double PeakMegabytes() const { return _peakMegabytes; }
    /// The processor time that all its threads have taken so far, in seconds; 0 once it is waited for.
    double ProcessorSeconds() const;
    void Signal(int signal) const;
    /// Stops it, and returns once it has stopped, so that it changes nothing until it is killed or continued.
    void Freeze() const;
    std::string Output() const;
    /// Waits, in real time, until the output contains the text.
    bool WaitForOutput(std::string_view text, double seconds = 60) const;

private:
    std::filesystem::path _outputFile;
    int _id;
    double _peakMegabytes = 0;
};

std::string ReadFile(const std::filesystem::path& path);

}  // namespace Testing
