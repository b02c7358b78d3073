#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/time/sequence.h"

namespace App {

/// Plays the game from a script, one command a line, and asks the application to quit at the script's end or at the
/// first line that fails. docs/running.md describes the language.
class ScriptDriver : public Engine::Tracked {
public:
    /// "-" is standard input. Throws std::runtime_error when the file cannot be read.
    explicit ScriptDriver(const std::string& path);
    ~ScriptDriver() override;

    void Start();
    /// Says which line failed and why, or was cut short by the application's end; nothing when the script succeeded.
    std::optional<std::string> Failure() const;
    /// The number of the line that is being acted out, or of the last one read; 0 before the first.
    int LineNumber() const { return _lineNumber; }

    bool RunsWhilePaused() const override { return true; }

private:
    class Words;

    Engine::Sequence Run();
    Engine::Task<std::optional<std::string>> NextLine();
    Engine::Sequence Execute(Words words);
    Engine::Sequence Until(Words& words);
    Engine::Sequence TapObject(std::string name);
    Engine::Sequence Save(std::string path, bool picture);
    bool TakeLogLine(const std::string& text);

    int _file;
    std::string _unread;
    int _lineNumber = 0;
    /// The line that is being acted out.
    std::string _line;
    std::string _error;
    /// What the console has said since the last match.
    std::deque<std::string> _log;
};

}  // namespace App
