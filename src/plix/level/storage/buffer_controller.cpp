/*
 * Fills the bundles folder from the copies packed with the application, unless a saved flag says
 * that this has been done. Init empties the folder, starts a timer and a waiting sequence, then
 * starts the copy sequences, whose file work runs on a worker. The waiting sequence ends when the
 * counted copies have reported or the time-out passes, and then sets both the saved flag and
 * isInitialized.
 */
#include "plix/level/storage/buffer_controller.h"

#include "engine/core/format.h"
#include "engine/core/workers.h"
#include "engine/storage/files.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/storage/install_controller.h"
#include "plix/level/storage/level_files.h"
#include "plix/services/log/logger.h"
#include "plix/services/platform_detect.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"

namespace Plix {
namespace {

constexpr const char* kMeasurement = "BufferLevels";

/// A source that cannot be read leaves no file. The level is then downloaded like any other.
Sequence CopyIntoBundles(std::string source, std::string levelID) {
    // A refused id ends the sequence normally, so MoveAndroidBuffer still counts it.
    const auto target = LevelFiles::BundlePath(levelID);
    if (!target) co_return;
    try {
        co_await RunOnWorker([source, target] { Files::WriteBytes(*target, Files::ReadBytes(source)); });
    } catch (const FileError& error) {
        Logger::Log(LogType::Warning, LogTopic::BUFFERLEVEL, Format("Buffer level is not moved: {}", error.what()));
    }
}

}  // namespace

void BufferController::Init() {
    if (UserData::IsBufferLevelMoved()) {
        isInitialized = true;
        return;
    }
    // DeleteAllBundles records the remote edit version, so it has to run before the shipped
    // version is set below.
    Guarded(InstallController::DeleteAllBundles);
    // What comes into the folder now is as old as this build, whatever the server has edited since.
    UserData::BundleEditVersion.Set(InstallController::Instance()->binaryBundleEditVersion);

    // The timer has to run before CheckInitialization starts, since its wait condition reads the
    // elapsed time.
    Timer::Instance()->StartTimer(ApplicationTime::BufferLevels);
    Timer::LogTimeSpent(LogTimeState::Start, kMeasurement);
    StartSequence(CheckInitialization());
    MoveBuffers();
}

Sequence BufferController::CheckInitialization() {
    co_await WaitUntil([this] {
        return _isBufferMoved || Timer::Instance()->GetElapsedTime(ApplicationTime::BufferLevels) >= timeOut;
    });
    // Set after a time-out too, so the next start does not empty the folder again.
    UserData::IsBufferLevelMoved.Set(true);
    isInitialized = true;
    Timer::Instance()->RemoveTimer(ApplicationTime::BufferLevels);
    Timer::LogTimeSpent(LogTimeState::End, kMeasurement);
    Logger::Log(LogTopic::BUFFERLEVEL, "Buffer levels moved");
}

void BufferController::MoveBuffers() {
    if (PlatformDetect::IsIOS() || PlatformDetect::IsEditor()) return MoveIosBuffers();
    if (!PlatformDetect::IsAndroid()) return;
    // Set before the first copy starts, because each finished copy compares the counter with it.
    _bufferLevelCount = static_cast<int>(androidBufferLevelIDs.size());
    for (const std::string& levelID : androidBufferLevelIDs) StartSequence(MoveAndroidBuffer(levelID));
}

Sequence BufferController::MoveAndroidBuffer(std::string levelID) {
    co_await CopyIntoBundles(Strings::LocalPaths::streamingAndroidBundles() + levelID, levelID);
    // Failed copies count as well, since CopyIntoBundles catches the file error. With 3 levels,
    // whichever ends third sets the flag.
    if (++_counter == _bufferLevelCount) _isBufferMoved = true;
}

// These copies are not counted, so the boot gives them the whole time-out.
void BufferController::MoveIosBuffers() {
    for (const std::string& source : Files::List(Strings::LocalPaths::streamingIosBundles())) {
        const std::string levelID = Files::NameOf(source);
        if (Contains(levelID, Strings::Extensions::metaExtension)) continue;
        ++_bufferLevelCount;
        if (!LevelFiles::HasBundle(levelID)) StartSequence(CopyIntoBundles(source, levelID));
    }
}

}  // namespace Plix
