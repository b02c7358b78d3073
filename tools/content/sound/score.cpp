/*
 * Reads a score line by line into notes timed in seconds. The first word of a line picks a
 * setting, a new voice or a row of steps. The steps of a voice collect in a buffer that is copied
 * into the score, repeated to fill the loop, when the next voice or the end comes. Lengths turn
 * into seconds as they are read, so a tempo applies only to the lines after it.
 */
#include "sound/score.h"

#include <cmath>
#include <stdexcept>

#include "common/text_file.h"

namespace Content {
namespace {

/// "A4", "F#3" or "Bb5" in hertz.
double PitchOf(const std::string& name) {
    // A letter's position is its semitones above C, with blanks for the black keys. A4 gives 9 +
    // 48 = 57, so 440 Hz; Bb5 gives 11 - 1 + 60 = 70, 13 semitones higher, so about 932 Hz.
    constexpr std::string_view kScale = "C D EF G A B";
    constexpr double kConcertA = 440;
    constexpr int kSemitonesToConcertA = 57;
    const bool sharp = name.size() == 3 && name[1] == '#';
    const bool flat = name.size() == 3 && name[1] == 'b';
    if ((name.size() != 2 && !sharp && !flat) || kScale.find(name[0]) == kScale.npos || !std::isdigit(name.back())) {
        throw std::runtime_error("\"" + name + "\" is not a note");
    }
    const int semitones = static_cast<int>(kScale.find(name[0])) + sharp - flat + 12 * (name.back() - '0');
    return kConcertA * std::exp2((semitones - kSemitonesToConcertA) / 12.0);
}

// Refuses zero as well, which keeps the tempo's division and the step lengths valid. To go without
// a loop or reverb, a score leaves the line out.
double ReadNumber(std::istream& words) {
    double number = 0;
    if (!(words >> number) || number <= 0) throw std::runtime_error("a positive number is missing");
    return number;
}

class ScoreReader {
public:
    void ReadLine(const std::string& first, std::istream& words) {
        if (first == "tempo")
            _beat = 60 / ReadNumber(words);
        else if (first == "loop")
            _score.loopLength = ReadNumber(words) * _beat;
        else if (first == "peak")
            _score.peak = ReadNumber(words);
        else if (first == "reverb")
            _score.reverb = ReadNumber(words);
        else if (first == "voice")
            StartVoice(words);
        else if (first == "|")
            for (std::string step; words >> step;) ReadStep(step);
        else
            throw std::runtime_error("a line cannot start with \"" + first + "\"");
    }

    Score Finish() {
        EndVoice();
        if (_score.notes.empty()) throw std::runtime_error("the score has no notes");
        return _score;
    }

private:
    void StartVoice(std::istream& words) {
        // Must come first, while the instrument and the time still belong to the voice that is
        // ending.
        EndVoice();
        std::string name;
        words >> name;
        _instrument = &Instrument::Named(name);
        _volume = ReadNumber(words);
        _step = ReadNumber(words) * _beat;
    }

    void ReadStep(const std::string& step) {
        if (!_instrument) throw std::runtime_error("notes need a voice");
        if (step == "|") return;
        // A note or a rest ends what was held; after a rest the held range is empty, so a
        // following "-" only prolongs the silence. With steps of 0.25 seconds, "C4 - ." makes a
        // note of 0.5 seconds and moves the time on by 0.75.
        if (step != "-") _firstHeld = _voice.size();
        if (step != "-" && step != ".") {
            std::istringstream chord(step);
            for (std::string note; std::getline(chord, note, '+');) {
                const std::size_t slide = note.find('>');
                const double pitch = PitchOf(note.substr(0, slide));
                const double endPitch = slide == note.npos ? pitch : PitchOf(note.substr(slide + 1));
                _voice.push_back({_instrument, _volume, _time, 0, pitch, endPitch});
            }
        }
        for (std::size_t held = _firstHeld; held < _voice.size(); ++held) _voice[held].length += _step;
        _time += _step;
    }

    /// A voice repeats until it fills the loop, which also shows up a bar with a step too few or too many.
    void EndVoice() {
        constexpr double kRounding = 1e-6;
        if (_time == 0) return;
        // In a loop of 8 seconds, a voice of 2 seconds plays 4 times, while one of 2.25 gives 3.56
        // passes and is refused. The loop length must be known by now, or the voice plays once.
        const double passes = _score.loopLength > 0 ? _score.loopLength / _time : 1;
        if (std::abs(passes - std::round(passes)) > kRounding) {
            throw std::runtime_error("the " + std::string(_instrument->name) + " voice does not divide the loop");
        }
        for (long pass = 0; pass < std::lround(passes); ++pass) {
            for (const Note& note : _voice) _score.notes.emplace_back(note).start += pass * _time;
        }
        _voice.clear();
        _firstHeld = 0;
        _time = 0;
    }

    Score _score;
    double _beat = 1;
    const Instrument* _instrument = nullptr;
    double _volume = 1;
    double _step = 1;
    double _time = 0;
    // One pass of the current voice, with starts counted from the beginning of that voice.
    std::vector<Note> _voice;
    std::size_t _firstHeld = 0;
};

}  // namespace

Score Score::Read(const std::filesystem::path& file) {
    ScoreReader reader;
    ForEachLine(file, [&](const std::string& first, std::istringstream& words) { reader.ReadLine(first, words); });
    return reader.Finish();
}

}  // namespace Content
