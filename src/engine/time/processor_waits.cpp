#include "engine/time/processor_waits.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/core/strings.h"

namespace Engine {
namespace {

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

ProcessorWaits::ProcessorWaits() : ProcessorWaits("/proc/self/task", std::to_string(gettid())) {}

ProcessorWaits::ProcessorWaits(std::filesystem::path threads, std::string caller)
    : _threads(std::move(threads)), _caller(std::move(caller)), _programName(FirstLine(_threads / _caller / "comm")) {
    _last = Read();
}

std::map<std::string, std::int64_t> ProcessorWaits::Read() {
    std::map<std::string, std::int64_t> waits;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_threads, error)) {
        const std::string thread = entry.path().filename();
        auto [counted, isNew] = _counted.try_emplace(thread, false);
        if (isNew) counted->second = thread == _caller || FirstLine(entry.path() / "comm") != _programName;
        if (!counted->second) continue;
        // The time on a processor, the time waiting for one, and the count of turns, in nanoseconds.
        const auto fields = SplitNonEmpty(FirstLine(entry.path() / "schedstat"), " ");
        if (fields.size() < 2) continue;
        std::int64_t wait = 0;
        const std::string& field = fields[1];
        if (std::from_chars(field.data(), field.data() + field.size(), wait).ec == std::errc()) waits[thread] = wait;
    }
    return waits;
}

double ProcessorWaits::Waited() {
    std::map<std::string, std::int64_t> now = Read();
    std::int64_t caller = 0, longest = 0;
    for (const auto& [thread, wait] : now) {
        const auto before = _last.find(thread);
        const std::int64_t since = wait - (before == _last.end() ? 0 : before->second);
        if (thread == _caller)
            caller = since;
        else
            longest = std::max(longest, since);
    }
    _last = std::move(now);
    return static_cast<double>(caller + longest) / 1e6;
}

}  // namespace Engine
