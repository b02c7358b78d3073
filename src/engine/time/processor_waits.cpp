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
        if (file.descriptor >= 0) close(file.descriptor);
}

std::map<std::string, ProcessorWaits::Times> ProcessorWaits::Read() {
    std::map<std::string, Times> times;
    std::set<std::string> listed;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_threads, error)) {
        const std::string thread = entry.path().filename();
        listed.insert(thread);
        auto [file, isNew] = _files.try_emplace(thread);
        if (isNew) {
            file->second.descriptor = open((entry.path() / "schedstat").c_str(), O_RDONLY | O_CLOEXEC);
            file->second.library = thread != _caller && FirstLine(entry.path() / "comm") != _programName;
        }
        if (file->second.descriptor < 0) continue;
        std::array<char, 128> line{};
        const ssize_t length = pread(file->second.descriptor, line.data(), line.size() - 1, 0);
        if (length <= 0) continue;
        // The time on a processor, the time waiting for one, and the count of turns, in nanoseconds.
        const auto fields = SplitNonEmpty(std::string_view(line.data(), static_cast<std::size_t>(length)), " ");
        if (fields.size() < 2) continue;
        const auto ran = ParseCount(fields[0]);
        const auto waited = ParseCount(fields[1]);
        if (ran && waited) times[thread] = {*ran, *waited, file->second.library};
    }
    // Those of threads that have ended, so that a new thread given an old one's id is judged by its own name.
    std::erase_if(_files, [&](const auto& file) {
        if (listed.contains(file.first)) return false;
        if (file.second.descriptor >= 0) close(file.second.descriptor);
        return true;
    });
    return times;
}

void ProcessorWaits::Begin() { _begun = Read(); }

double ProcessorWaits::Taken(double milliseconds, bool draws) {
    Times caller;
    std::int64_t longestRun = 0;
    std::int64_t longestWait = 0;
    std::map<std::string, Times> times = Read();
    for (const auto& [thread, now] : times) {
        // A thread that came since counts from its start.
        const auto before = _begun.find(thread);
        const Times since =
            before == _begun.end() ? now : Times{now.ran - before->second.ran, now.waited - before->second.waited};
        if (thread == _caller) {
            caller = since;
        } else {
            if (now.library) longestRun = std::max(longestRun, since.ran);
            longestWait = std::max(longestWait, since.waited);
        }
    }
    const bool callerCounted = times.contains(_caller) && _begun.contains(_caller);
    _begun = std::move(times);
    // Where the system tells nothing of the asking thread, nothing is known to be taken.
    if (!callerCounted) return 0;
    const double waited = static_cast<double>(caller.waited) / kNanosecondsPerMillisecond;
    const double slept =
        std::max(milliseconds - static_cast<double>(caller.ran + caller.waited) / kNanosecondsPerMillisecond, 0.0);
    // Asleep outside the drawing, it waited for another thread, whose own waits for a processor are the machine's.
    const double taken =
        draws ? waited + std::max(slept - static_cast<double>(longestRun) / kNanosecondsPerMillisecond, 0.0)
              : waited + std::min(slept, static_cast<double>(longestWait) / kNanosecondsPerMillisecond);
    return std::clamp(taken, 0.0, milliseconds);
}

}  // namespace Engine
