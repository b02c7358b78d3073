/*
 * Numbers and names the languages that texts can be in. The numbers link a Language to the
 * device's list, and the names are what a stored choice is written with, so both outlive a run of
 * the program.
 */
#pragma once

#include <optional>

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"

namespace Kleb::Brenic::Core {

/// Below 39 the numbers are those of the system's own list of languages.
enum class Language {
    Afrikaans = 0,
    Arabic = 1,
    Bulgarian = 4,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    PortuguesePortugal = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Turkish = 37,
    Ukrainian = 38,
    // From here on the numbers no longer match the system's list, so SystemLanguage does not yield
    // them.
    Albanian = 39,
    Azerbaijani = 40,
    Kazakh = 41,
    Malay = 42,
    Portuguese = 43,
};
// EnumName and ParseEnum work from these names. Renaming one makes a choice stored under the old
// name unreadable.
ENGINE_ENUM_NAMES(Language, Afrikaans, Arabic, Bulgarian, Czech, Danish, Dutch, English, Finnish, French, German, Greek,
                  Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian,
                  Polish, PortuguesePortugal, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish,
                  Turkish, Ukrainian, Albanian, Azerbaijani, Kazakh, Malay, Portuguese)

/// The device's language, when it is one that both lists share.
std::optional<Language> SystemLanguage();

}  // namespace Kleb::Brenic::Core
