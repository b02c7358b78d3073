#pragma once

#include <filesystem>
#include <vector>

#include "sound/instrument.h"

namespace Content {

struct Note {
    const Instrument* instrument;
    double volume;
    /// In seconds.
    double start;
    double length;
    /// In hertz. The two differ when the note slides.
    double pitch;
    double endPitch;
};

/// A sound or a piece of music, read from the notation that docs/art.md describes.
struct Score {
    std::vector<Note> notes;
    /// The seconds after which the piece starts again; 0 for one that plays once.
    double loopLength = 0;
    /// The loudest sample, as a fraction of full scale.
    double peak = 0.5;
    double reverb = 0;

    /// Throws std::runtime_error, naming the file and line.
    static Score Read(const std::filesystem::path& file);
};

}  // namespace Content
