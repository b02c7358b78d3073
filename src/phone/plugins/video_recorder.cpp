/*
 * Makes a video by feeding raw frames to an ffmpeg process over a socket pair. Starting checks the
 * arguments and spawns the encoder, each frame is then sent whole, and finishing closes the
 * socket, waits for the process and returns the file's path. One recording at most is current,
 * held in a static pointer that the Java methods share. Failures reach the caller as Java
 * exceptions.
 */
#include <cerrno>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/format.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "phone/kit/java_stub.h"
#include "phone/modules.h"

namespace Phone {
namespace {

constexpr Service kService("video_recorder");
constexpr const char* kClass = "com.plix.plixvideocapture.VideoCapture";
constexpr std::size_t kBytesPerPixel = 4;

[[noreturn]] void Fail(const std::string& reason) { throw JavaException("java.io.IOException: " + reason); }

/// One H.264 file in the making. An ffmpeg process reads the raw frames from a socket, which unlike a pipe can be
/// written to without the risk of a signal.
class Recording {
public:
    // A frame of 1280 by 720 has 4 * 1280 * 720 = 3686400 bytes. The product starts with a size_t,
    // so the sides are widened before they are multiplied. The filter pads odd sides by one, 405
    // to 406, and the "file:" prefix keeps a colon in the path from being read as a protocol.
    Recording(std::string path, int width, int height, float fps)
        : _path(std::move(path)), _frameBytes(kBytesPerPixel * width * height) {
        // The codec needs even sides.
        Start({"ffmpeg",
               "-y",
               "-loglevel",
               "error",
               "-f",
               "rawvideo",
               "-pixel_format",
               "bgra",
               "-video_size",
               Format("{}x{}", width, height),
               "-framerate",
               ToText(fps),
               "-i",
               "pipe:0",
               "-vf",
               "pad=ceil(iw/2)*2:ceil(ih/2)*2",
               "-c:v",
               "libx264",
               "-preset",
               "veryfast",
               "-pix_fmt",
               "yuv420p",
               "-movflags",
               "+faststart",
               "-f",
               "mp4",
               "file:" + _path});
    }
    Recording(const Recording&) = delete;
    // A recording that is dropped midway still ends its encoder and waits for it, so no process is
    // left over. After Finish the input is -1, and nothing is closed or waited for twice.
    ~Recording() {
        if (_input >= 0) Close();
    }

    void Append(const Bytes& frame) {
        // Raw video has no marks between frames, so one of the wrong size would shift all that
        // follow.
        if (frame.size() != _frameBytes) Fail("The frame has the wrong size");
        // A call may take only part of a frame, so the loop carries on from what has been sent,
        // and an interrupted call is tried again. When the encoder falls behind, send blocks until
        // there is room.
        for (std::size_t sent = 0; sent < frame.size();) {
            const ssize_t count = send(_input, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
            if (count < 0 && errno != EINTR) Fail("The encoder has stopped");
            if (count > 0) sent += static_cast<std::size_t>(count);
        }
    }

    std::string Finish() {
        if (!Close()) Fail("The encoder has failed");
        return _path;
    }

private:
    void Start(std::vector<std::string> command) {
        int ends[2];
        // Both ends close on exec, so ffmpeg does not inherit the writing end. If it did, it would
        // never see its input end, and Close would wait for ever. The copy made on standard input
        // lacks that flag and survives.
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) Fail("There is no way to the encoder");
        // These pointers lead into the strings of command, which must stay unchanged until the
        // process is spawned. The list has to end with a null pointer.
        std::vector<char*> arguments;
        for (std::string& argument : command) arguments.push_back(argument.data());
        arguments.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        const int error = posix_spawnp(&_encoder, arguments.front(), &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With this copy of the reading end gone, sending fails once ffmpeg has exited, where it
        // could otherwise block on a full buffer.
        close(ends[0]);
        if (error != 0) {
            close(ends[1]);
            Fail("ffmpeg cannot be started");
        }
        _input = ends[1];
    }

    /// Waits for the encoder, and says whether it succeeded.
    bool Close() {
        // The order matters: the encoder completes the file when its input ends, so waiting before
        // closing would hang.
        close(std::exchange(_input, -1));
        int status = -1;
        while (waitpid(_encoder, &status, 0) < 0 && errno == EINTR) {
        }
        // Zero means a normal exit with code 0. If waiting itself fails, the status is still -1
        // and counts as a failure.
        return status == 0;
    }

    std::string _path;
    std::size_t _frameBytes;
    pid_t _encoder = 0;
    int _input = -1;
};

std::unique_ptr<Recording>& Current() { return Static<std::unique_ptr<Recording>>(); }

/// Takes the activity, the width, the height, the frame rate and the file's name.
void StartRecording(const JavaArgs& args) {
    const int width = args.at(1).As<int>();
    const int height = args.at(2).As<int>();
    const float fps = args.at(3).As<float>();
    std::string name = args.at(4).As<std::string>();
    if (kService.Fails("startRecording")) Fail("No encoder is available");
    // The frame rate is tested as not above zero, which also refuses NaN; a test for zero or less
    // would let it through.
    if (width <= 0 || height <= 0 || !(fps > 0) || !Files::IsPlainName(name)) {
        throw JavaException("java.lang.IllegalArgumentException");
    }
    if (!name.ends_with(".mp4")) name += ".mp4";

    // The former recording must end before the next begins, as both may have the same file name.
    // Assignment alone would destroy it only after the new encoder had started.
    Current().reset();
    Files::CreateFolder(Paths::Get().temporaryCache);
    Current() = std::make_unique<Recording>(Files::Combine(Paths::Get().temporaryCache, name), width, height, fps);
}

// Finishing takes the pointer out before it calls Finish, so even when that throws, nothing is
// current any more and a second finish reports that there is no recording.
std::unique_ptr<Recording>& Started() {
    if (!Current()) throw JavaException("java.lang.IllegalStateException: not recording");
    return Current();
}

void RegisterClass() {
    // Frames arrive in order and at the frame rate, so their times say nothing new.
    const JavaObject recorder =
        JavaStub(kService, kClass)
            .Method("startRecording", StartRecording)
            .Method("appendFrame", [](const JavaArgs& args) { Started()->Append(args.at(0).As<Bytes>()); })
            .Method("finishRecording", [] { return std::exchange(Started(), nullptr)->Finish(); })
            .Object();
    JavaStub(kService, kClass).Returns("getInstance", recorder).Register();
}

}  // namespace

Module VideoRecorderModule() { return {.services = {"video_recorder"}, .install = RegisterClass}; }

}  // namespace Phone
