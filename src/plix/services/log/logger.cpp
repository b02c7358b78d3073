#include "plix/services/log/logger.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include <execinfo.h>

#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "engine/storage/files.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/services/game_data.h"
#include "plix/services/log/log_info.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"

namespace Plix::Logger {
namespace {

constexpr const char* tag_PLIX = "PLIX/";
constexpr const char* fileExtension = ".txt";
constexpr const char* kTimePattern = "yyyy-MM-dd'T'HH:mm:ss";
constexpr int kStackDepth = 16;

/// Work on the file: a task, or else lines to append. Lines that wait together are written together.
struct Job {
    LogTask task;
    std::string lines;
};

/// The queue is also the file's lock: nothing touches the file but the one job that is running.
struct State : Tracked {
    std::string fileName;
    std::deque<Job> logTasks;
    bool isProcessing = false;
    /// Automatic uploads in this run.
    int autoCatchCounter = 0;

    bool RunsWhilePaused() const override { return true; }
};

State& Self() { return Static<State>(); }

std::string Marker(std::string_view title) { return Format("------------------- {}\n", title); }

Sequence ProcessQueue() {
    State& state = Self();
    state.isProcessing = true;
    while (!state.logTasks.empty()) {
        Job job = std::move(state.logTasks.front());
        state.logTasks.pop_front();
        try {
            if (job.task) {
                co_await job.task();
            } else {
                co_await Files::AppendTextAsync(FilePath(), std::move(job.lines));
            }
        } catch (const std::exception& error) {
            // Not to the console, from where it would come back as one more line that cannot be written.
            std::fprintf(stderr, "The log file is not up to date: %s\n", error.what());
        }
    }
    state.isProcessing = false;
}

void Enqueue(Job job) {
    State& state = Self();
    if (!job.task && !state.logTasks.empty() && !state.logTasks.back().task) {
        state.logTasks.back().lines += job.lines;
    } else {
        state.logTasks.push_back(std::move(job));
    }
    if (!state.isProcessing) StartSequence(&state, ProcessQueue());
}

/// The last lines of a run are the ones that matter most.
void WriteWaitingLines() {
    for (Job& job : std::exchange(Self().logTasks, {})) {
        if (!job.task) Files::AppendTextAsync(FilePath(), std::move(job.lines));
    }
}

bool IsTimeOnly(const std::string& line) {
    constexpr std::string_view kShape = "00:00:00.000";
    return std::ranges::equal(Trim(line), kShape, [](char found, char wanted) {
        return wanted == '0' ? found >= '0' && found <= '9' : found == wanted;
    });
}

void WriteLogToFile(std::string text, LogType type, bool leadingNewline) {
    // The framework ends its lines with a time of its own.
    if (Contains(text, "BRENIC")) {
        auto lines = Split(ReplaceAll(text, "\r", "\n"), "\n");
        std::erase_if(lines, IsTimeOnly);
        text = Join(lines, "\n");
    }
    Enqueue({.lines = Format("{}{} - {} - {}\n", leadingNewline ? "\n" : "",
                             Timer::GetCurrentTime().ToText(kTimePattern), EnumName(type).substr(0, 3), text)});
}

void AutoCatch(const std::string& text) {
    const LogManager& limits = GameData::Values().PLIX_log_manager;
    if (Self().autoCatchCounter >= limits.autoCatchCounter) return;
    if (std::ranges::any_of(limits.excludedLogStrings, [&](const auto& part) { return Contains(text, part); })) return;
    ++Self().autoCatchCounter;
    EnqueueLogTask([] { return UploadLog("AUTOCATCH"); });
}

/// Module and offset of each caller, which the build's symbols turn into names.
std::string StackTrace() {
    void* frames[kStackDepth];
    const int count = backtrace(frames, kStackDepth);
    const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count), &std::free);
    std::string trace;
    for (int i = 0; names && i < count; ++i) trace += Files::NameOf(names.get()[i]) + "\n";
    return trace;
}

void HandleLogs(const std::string& message, LogType type) {
    if (type == LogType::Log || type == LogType::Warning) return WriteLogToFile(message, type, false);
    const std::string text = message + "\n" + StackTrace();
    WriteLogToFile(text, type, true);
    AutoCatch(text);
}

Sequence ExecuteUserInfo() {
    const std::string block = Marker("USER INFO START") + GetUserInfoString(GetUserInfo()) + Marker("USER INFO END");
    const std::string rest = co_await ReadFileAsync(FilePath());
    co_await CreateOrClearFileWithContentAsync(Format("{}{}\n", block, Trim(rest)));
}

}  // namespace

void Log(LogType type, LogTopic topic, std::string_view message) {
    Console::Write(type, Format("{}{}: {}", tag_PLIX, topic, message));
}

void Init() {
    Self().fileName = "LOG_" + Device::Get().uniqueIdentifier;
    EnqueueLogTask([] {
        return CreateOrClearFileWithContentAsync(Marker("DEVICE INFO START") + GetDeviceInfoString(GetDeviceInfo()) +
                                                 Marker("DEVICE INFO END") + Marker("LOG START"));
    });
    Console::MessageLogged() += {&Self(), [](const std::string& message, LogType type) { HandleLogs(message, type); }};
    Application::ShuttingDown() += &WriteWaitingLines;
}

void AddUserInfo() { EnqueueLogTask(ExecuteUserInfo); }

std::string FilePath() { return Strings::LocalPaths::adminPath() + Self().fileName + fileExtension; }

void EnqueueLogTask(LogTask task) { Enqueue({.task = std::move(task)}); }

Future<std::string> ReadFileAsync(std::string path) { return Files::ReadTextAsync(std::move(path)); }

Sequence CreateOrClearFileWithContentAsync(std::string content) {
    co_await Files::WriteTextAsync(FilePath(), std::move(content));
}

Sequence UploadLog(std::string source) {
    const std::string key = Format("{}{}_{}_{}{}", Strings::AwsPaths::AWSLogs, source, Self().fileName,
                                   Timer::GetCurrentTime().ToText(kTimePattern), fileExtension);
    co_await AWSController::Instance()->UploadFileToS3Async(FilePath(), key);
}

}  // namespace Plix::Logger
