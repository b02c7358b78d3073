#include "engine/time/processor_waits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/strings.h"

namespace Engine {
namespace {

constexpr double kNanosecondsPerMillisecond = 1e6;

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

std::optional<std::int64_t> ParseCount(const std::string& text) {
    std::int64_t count = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), count).ec != std::errc()) return std::nullopt;
    return count;
}

}  // namespace

ProcessorWaits::ProcessorWaits() : ProcessorWaits("/proc/self/task", std::to_string(gettid())) {}

ProcessorWaits::ProcessorWaits(std::filesystem::path threads, std::string caller)
    : _threads(std::move(threads)), _caller(std::move(caller)), _programName(FirstLine(_threads / _caller / "comm")) {
    Begin();
}

ProcessorWaits::~ProcessorWaits() {
    for (const auto& [thread, file] : _files)
        if (file >= 0) close(file);
}

std::map<std::string, ProcessorWaits::Times> ProcessorWaits::Read() {
    std::map<std::string, Times> times;
    std::set<std::string> listed;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_threads, error)) {
        const std::string thread = entry.path().filename();
        listed.insert(thread);
        auto [file, isNew] = _files.try_emplace(thread, -1);
        if (isNew && (thread == _caller || FirstLine(entry.path() / "comm") != _programName))
            file->second = open((entry.path() / "schedstat").c_str(), O_RDONLY | O_CLOEXEC);
        if (file->second < 0) continue;
        std::array<char, 128> line{};
        const ssize_t length = pread(file->second, line.data(), line.size() - 1, 0);
        if (length <= 0) continue;
        // The time on a processor, the time waiting for one, and the count of turns, in nanoseconds.
        const auto fields = SplitNonEmpty(std::string_view(line.data(), static_cast<std::size_t>(length)), " ");
        if (fields.size() < 2) continue;
        const auto ran = ParseCount(fields[0]);
        const auto waited = ParseCount(fields[1]);
        if (ran && waited) times[thread] = {*ran, *waited};
    }
    // Those of threads that have ended, counted or not, so that a new thread given an old one's id is judged by its
    // own name.
    std::erase_if(_files, [&](const auto& file) {
        if (file.second >= 0 ? times.contains(file.first) : listed.contains(file.first)) return false;
        if (file.second >= 0) close(file.second);
        return true;
    });
    return times;
}

void ProcessorWaits::Begin() { _begun = Read(); }

double ProcessorWaits::Taken(double milliseconds, bool draws) {
    Times caller;
    std::int64_t longestRun = 0;
    std::map<std::string, Times> times = Read();
    for (const auto& [thread, now] : times) {
        // A thread that came since counts from its start.
        const auto before = _begun.find(thread);
        const Times since =
            before == _begun.end() ? now : Times{now.ran - before->second.ran, now.waited - before->second.waited};
        if (thread == _caller)
            caller = since;
        else
            longestRun = std::max(longestRun, since.ran);
    }
    const bool callerCounted = times.contains(_caller) && _begun.contains(_caller);
    _begun = std::move(times);
    // Where the system tells nothing of the asking thread, nothing is known to be taken.
    if (!callerCounted) return 0;
    const double waited = static_cast<double>(caller.waited) / kNanosecondsPerMillisecond;
    if (!draws) return std::min(waited, milliseconds);
    const double slept = milliseconds - static_cast<double>(caller.ran + caller.waited) / kNanosecondsPerMillisecond;
    const double taken = waited + std::max(slept - static_cast<double>(longestRun) / kNanosecondsPerMillisecond, 0.0);
    return std::clamp(taken, 0.0, milliseconds);
}

}  // namespace Engine
