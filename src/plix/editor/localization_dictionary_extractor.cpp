/*
 * Writes all translations into one CSV table, with a row for each key and a column for each
 * language, and then quits the application. Header and rows walk the tables in the same order,
 * which keeps each text under its language.
 */
#include "plix/editor/localization_dictionary_extractor.h"

#include <set>

#include "brenic/core/config/developer_data.h"
#include "engine/core/console.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "plix/services/strings.h"

namespace Plix {
namespace {

std::string Line(std::vector<std::string> cells) {
    for (std::string& cell : cells) {
        // Cells with a comma, quote or line break are quoted and their inner quotes doubled: a,"b
        // becomes "a,""b".
        if (cell.find_first_of(",\"\r\n") != cell.npos) cell = '"' + ReplaceAll(cell, "\"", "\"\"") + '"';
    }
    return Join(cells, ",") + "\r\n";
}

}  // namespace

std::string LocalizationDictionaryExtractor::ToCsv(const Kleb::Brenic::Core::LocalizationData& tables) {
    std::vector<std::string> header{"Key"};
    // Collects the keys of all languages, sorted and without duplicates, so a key known to just
    // one language still gets a row.
    std::set<std::string> keys;
    for (const auto& [language, table] : tables) {
        header.push_back(EnumName(language));
        for (const auto& [key, text] : table->TextDict()) keys.insert(key);
    }
    std::string csv = Line(header);
    for (const std::string& key : keys) {
        std::vector<std::string> cells{key};
        for (const auto& [language, table] : tables) {
            // A missing translation leaves an empty cell, so the columns after it do not shift.
            cells.push_back(table->TextDict().contains(key) ? table->GetText(key) : "");
        }
        csv += Line(cells);
    }
    return csv;
}

void LocalizationDictionaryExtractor::ExportAndQuit() {
    const std::string path = Strings::LocalPaths::adminPath() + "localization.csv";
    Files::WriteText(path, ToCsv(Kleb::Brenic::Core::DeveloperData::Instance().LocalizationData));
    Console::Log("The texts are in " + path);
    Application::Quit();
}

}  // namespace Plix
