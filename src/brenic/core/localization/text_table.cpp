/*
 * Reads key-to-text tables from resource folders. FindTextTables only pairs languages with
 * folders; TextDict loads a folder's files into one map at the first lookup and keeps it.
 */
#include "brenic/core/localization/text_table.h"

#include "engine/assets/resources.h"
#include "engine/core/strings.h"

namespace Kleb::Brenic::Core {
namespace {

// `current` points at the last key's text inside the map, whose entries stay in place when others
// are added. Indentation is tested first, so an indented line with "=" or "#" still continues the
// text.
void ParseTexts(std::string_view file, StrStrDict& texts) {
    std::string* current = nullptr;
    for (const std::string& line : Split(file, "\n")) {
        const std::size_t equals = line.find('=');
        if (line.starts_with(' ') || line.starts_with('\t')) {
            if (current) current->append("\n").append(Trim(line));
        } else if (line.starts_with('#') || equals == line.npos) {
            current = nullptr;
        } else {
            // A repeated key replaces the earlier text. The first "=" splits the line: "A = b=c"
            // gives A the text "b=c".
            current = &(texts[std::string(Trim(line.substr(0, equals)))] = Trim(line.substr(equals + 1)));
        }
    }
}

}  // namespace

const StrStrDict& TextTable::TextDict() const {
    if (!_texts) {
        _texts = StrStrDict();
        for (const std::string& name : Resources::List(_folder)) {
            if (name.ends_with(".txt")) ParseTexts(Resources::LoadText(_folder + "/" + name), *_texts);
        }
    }
    return *_texts;
}

std::string TextTable::GetText(std::string_view key) const {
    const auto entry = TextDict().find(key);
    return entry == TextDict().end() ? std::string(kPlaceholder) : entry->second;
}

LocalizationData FindTextTables(const std::string& root) {
    auto folders = Resources::List(root);
    const std::string english = EnumName(Language::English);
    // English moves to the front only if it has a folder.
    if (std::erase(folders, english)) folders.insert(folders.begin(), english);
    LocalizationData tables;
    for (const std::string& name : folders) {
        if (const auto language = ParseEnum<Language>(name))
            tables[*language] = std::make_shared<TextTable>(root + "/" + name);
    }
    return tables;
}

}  // namespace Kleb::Brenic::Core
