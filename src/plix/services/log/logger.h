#pragma once

#include <functional>
#include <string>

#include "engine/core/console.h"
#include "engine/time/sequence.h"
#include "plix/plix.h"

namespace Plix {

/// The topics go by the names that the console prints after "PLIX/"; the first, `TODO`, holds lines not yet sorted
/// under another topic.
// clang-format off
enum class LogTopic {
    TODO = 0, INFO = 1, PRELOAD = 10, LEVELLIST = 16, BUFFERLEVEL = 17, GAMEDATA = 23, AWS = 26, UI = 27, ADMIN = 28,
    LEVEL = 29, BOT = 30, INTERNET = 32, TIME = 34, ANALYTICS = 35, VERSION = 36, ADSYSTEM = 37, BUILD = 38,
    GAMESTATUS = 39, NOTIFICATION = 40, SHARE = 41,
};
// clang-format on
ENGINE_ENUM_NAMES(LogTopic, TODO, INFO, PRELOAD, LEVELLIST, BUFFERLEVEL, GAMEDATA, AWS, UI, ADMIN, LEVEL, BOT, INTERNET,
                  TIME, ANALYTICS, VERSION, ADSYSTEM, BUILD, GAMESTATUS, NOTIFICATION, SHARE)

/// The game's diagnostic log. It prints the game's lines, copies all that the console shows into this run's log file,
/// and uploads that file after the first few errors. Work on the file is queued and runs one task at a time.
namespace Logger {

using LogTask = std::function<Sequence()>;

/// Prints "PLIX/", the topic, ": " and the message.
void Log(LogType type, LogTopic topic, std::string_view message);
inline void Log(LogTopic topic, std::string_view message) { Log(LogType::Log, topic, message); }

/// Starts the file anew with the device block.
void Init();
/// Puts the user block in front of the file.
void AddUserInfo();
std::string FilePath();

void EnqueueLogTask(LogTask task);
// These belong in a queued task: `EnqueueLogTask([] { return UploadLog("USERMAIL"); })`.
Sequence UploadLog(std::string source);
Future<std::string> ReadFileAsync(std::string path);
Sequence CreateOrClearFileWithContentAsync(std::string content);

}  // namespace Logger
}  // namespace Plix
