#pragma once

#include <string>

#include "brenic/core/localization/text_table.h"
#include "plix/plix.h"

namespace Plix {

/// Exports the game's texts for translators. A development tool, outside the game's flow:
/// `--scene LocalizationDictionaryExtractor` writes "localization.csv" to the admin folder, and quits.
class LocalizationDictionaryExtractor {
public:
    static constexpr const char* kSceneName = "LocalizationDictionaryExtractor";

    /// A column for each language and a row for each key. A text that a language lacks is an empty cell.
    static std::string ToCsv(const Kleb::Brenic::Core::LocalizationData& tables);
    static void ExportAndQuit();
};

}  // namespace Plix
