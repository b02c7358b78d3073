/*
 * Acts out a script as a coroutine, so that frames go on while a command waits. Run takes a line
 * from NextLine and gives it to Execute, which picks the action by the first word and awaits it to
 * its end before the next line is read. A command fails by throwing; Run keeps the message and
 * quits the application, as it does at the script's end. _line stays filled while a line is
 * unfinished or has failed, and Failure judges by that. Console lines gather from construction on,
 * so a script can wait for one that has already come.
 */
#include "app/script_driver.h"

#include <csignal>
#include <iomanip>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "app/gestures.h"
#include "app/scene_dump.h"
#include "engine/core/format.h"
#include "engine/core/settings.h"
#include "engine/core/workers.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "engine/time/time.h"

namespace App {
namespace {

using namespace Engine;

constexpr float kDefaultPatience = 30;
/// A person waits a moment for a button to appear and come to rest before tapping it.
constexpr float kTapPatience = 10;
constexpr std::size_t kMaxLogLines = 20'000;

// Returns at once, because the timeout is 0. A hang-up or an error also counts as input, so that a
// closed pipe wakes the reader, whose read then finds the end.
bool HasInput(int file) {
    pollfd wanted{file, POLLIN};
    return poll(&wanted, 1, 0) != 0;
}

}  // namespace

/// The words of one line. Double quotes hold a text with spaces together.
class ScriptDriver::Words {
public:
    explicit Words(const std::string& line) : _stream(line) {}

    // Skips the white space first, so trailing spaces do not count as another argument.
    bool AtEnd() { return (_stream >> std::ws).eof(); }
    // Takes the remainder as it stands, with its spaces and quotes.
    std::string Rest() { return AtEnd() ? "" : std::string(std::istreambuf_iterator<char>(_stream), {}); }

    std::string Text() {
        std::string word;
        if (!(_stream >> std::quoted(word))) throw std::runtime_error("an argument is missing");
        return word;
    }

    float Number() { return ToNumber(Text()); }
    float SecondsOr(float fallback) { return AtEnd() ? fallback : Seconds(); }
    Vec2 Point() { return PointFrom(Text()); }

    float Seconds() {
        const float seconds = Number();
        if (seconds < 0) throw std::runtime_error("a duration cannot be negative");
        return seconds;
    }

    /// Scripts count pixels from the top.
    Vec2 PointFrom(const std::string& x) { return {ToNumber(x), Screen::Get().Size().y - Number()}; }

private:
    static float ToNumber(const std::string& word) {
        const auto number = ParseFloat(word);
        // Infinities and NaN are refused here because later checks would miss them: NaN < 0 is
        // false, so Seconds would let it through.
        if (!number || !std::isfinite(*number)) throw std::runtime_error(Format("\"{}\" is not a number", word));
        return *number;
    }

    std::istringstream _stream;
};

// Standard input is duplicated, so that the destructor can close _file in both cases and leave the
// process's own descriptor open.
ScriptDriver::ScriptDriver(const std::string& path)
    : _file(path == "-" ? dup(STDIN_FILENO) : open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (_file < 0) throw std::runtime_error("Cannot read the script " + path);
    Console::MessageLogged() += {this, [this](const std::string& line, LogType) {
                                     _log.push_back(line);
                                     // Drops the oldest line beyond the limit, so a long run that
                                     // never waits for the log does not grow without bound.
                                     if (_log.size() > kMaxLogLines) _log.pop_front();
                                 }};
}

ScriptDriver::~ScriptDriver() { close(_file); }

void ScriptDriver::Start() { StartSequence(this, Run()); }

std::optional<std::string> ScriptDriver::Failure() const {
    // An empty _line means that no command was in progress. A line without an error was still
    // being acted out when the frame loop ended.
    if (_line.empty()) return std::nullopt;
    return Format("Script line {} ({}): {}", _lineNumber, _line, _error.empty() ? "the application ended" : _error);
}

Sequence ScriptDriver::Run() {
    co_await NextFrame();
    try {
        while (const auto line = co_await NextLine()) {
            // Blank lines and comments count too, so that the number matches the script as an
            // editor shows it.
            ++_lineNumber;
            _line = Trim(*line);
            if (!_line.empty() && !_line.starts_with('#')) co_await Execute(Words(_line));
            // Skipped when Execute throws, which leaves the line for Failure to quote.
            _line.clear();
        }
    } catch (const std::exception& error) {
        _error = error.what();
    }
    Application::Quit();
}

Task<std::optional<std::string>> ScriptDriver::NextLine() {
    while (!Contains(_unread, "\n")) {
        // A virtual clock stands still while the next command is being thought of; a real one must not.
        if (!Clock::IsVirtual()) co_await WaitUntil([this] { return HasInput(_file); });
        char buffer[4096];
        const ssize_t count = read(_file, buffer, sizeof buffer);
        // A last line without a newline is still given out. The exchange empties _unread, so the
        // next call returns nothing and ends the script. A read error is treated like the end.
        if (count <= 0) co_return _unread.empty() ? std::nullopt : std::optional(std::exchange(_unread, ""));
        _unread.append(buffer, static_cast<std::size_t>(count));
    }
    // One read can bring several lines or part of one. From "back\nwa" this returns "back",
    // removes the newline with it and keeps "wa" for the next read to complete.
    const std::string line = _unread.substr(0, _unread.find('\n'));
    _unread.erase(0, line.size() + 1);
    co_return line;
}

// The words are taken by value, so they live in this coroutine across its waits. Until may borrow
// them by reference because it is awaited to its end here.
Sequence ScriptDriver::Execute(Words words) {
    const std::string command = words.Text();
    if (command == "wait") {
        co_await WaitForSecondsRealtime(words.Seconds());
    } else if (command == "until") {
        co_await Until(words);
    } else if (command == "tap") {
        const std::string first = words.Text();
        // A single word names an object, and a word with more behind it is an x. On a screen 1920
        // high, "tap 100 200" touches (100, 1720).
        co_await (words.AtEnd() ? TapObject(first) : Gestures::Tap(words.PointFrom(first)));
    } else if (command == "hold" || command == "drag") {
        // Arguments are read in separate statements, since C++ does not fix the order in which a
        // call's arguments are evaluated. A hold is a drag that ends where it began.
        const Vec2 from = words.Point();
        const Vec2 to = command == "drag" ? words.Point() : from;
        co_await Gestures::Drag(from, to, words.Seconds());
    } else if (command == "pinch") {
        const Vec2 center = words.Point();
        const float factor = words.Number();
        co_await Gestures::Pinch(center, factor, words.Seconds());
    } else if (command == "back" || command == "key") {
        co_await Gestures::PressKey(command == "back" ? std::string(Input::kBackKey) : words.Text());
    } else if (command == "type") {
        Input::Type(words.Text());
        co_await NextFrame();
    } else if (command == "background") {
        co_await Gestures::Background(words.Seconds());
    } else if (command == "set") {
        Settings::Assign(words.Rest());
    } else if (command == "screenshot" || command == "dump") {
        co_await Save(words.Text(), command == "screenshot");
    } else if (command == "kill") {
        // SIGKILL cannot be caught, so no destructor or shutdown handler runs, as when the system
        // kills an application.
        std::raise(SIGKILL);
    } else {
        throw std::runtime_error("there is no such command");
    }
    // Checked after the command has run, so a surplus word fails the line although its action has
    // already happened.
    if (command != "set" && !words.AtEnd()) throw std::runtime_error("there are too many arguments");
}

Sequence ScriptDriver::Until(Words& words) {
    const std::string kind = words.Text();
    const std::string subject = words.Text();
    if (kind != "log" && kind != "object") throw std::runtime_error("expected \"log\" or \"object\"");
    const auto happened = [&] {
        return kind == "log" ? TakeLogLine(subject) : World::Get().FindActive(subject) != nullptr;
    };
    if (!co_await WaitUntilOrTimeout(happened, words.SecondsOr(kDefaultPatience)))
        throw std::runtime_error("timed out");
}

// Uses up lines to the first match, including it. With A, B and C logged, waiting for B leaves C,
// and a later wait for A needs a new A. One line thus cannot satisfy two waits.
bool ScriptDriver::TakeLogLine(const std::string& text) {
    while (!_log.empty()) {
        const bool matches = Contains(_log.front(), text);
        _log.pop_front();
        if (matches) return true;
    }
    return false;
}

Sequence ScriptDriver::TapObject(std::string name) {
    std::optional<Vec2> point;
    // Compares the point with that of the previous check, so the first check cannot succeed. An x
    // going from 100 to 140 to 141 counts as at rest at the third check, when it has moved by 1.
    const auto isAtRest = [&] {
        SceneObject* object = World::Get().FindActive(name);
        const auto before = std::exchange(point, object ? PointThatHits(*object) : std::nullopt);
        return point && before && Distance(*point, *before) < 3;
    };
    // An object that is still moving when the time is up gets tapped at its latest point; it is an
    // error only if there is no point at all.
    if (!co_await WaitUntilOrTimeout(isAtRest, kTapPatience) && !point) {
        throw std::runtime_error(World::Get().FindActive(name) ? "it is covered or off the screen"
                                                               : "there is no such object");
    }
    co_await Gestures::Tap(*point);
}

Sequence ScriptDriver::Save(std::string path, bool picture) {
    // Waits until the frame is complete, so the picture or the listing does not show one that is
    // half updated.
    co_await EndOfFrame();
    const std::string content = picture ? ToString(CaptureScreen().EncodePng()) : DumpScene();
    Files::WriteText(path, content);
}

}  // namespace App
