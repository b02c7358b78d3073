#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "brenic/core/localization/language.h"
#include "engine/core/ordered_map.h"

namespace Kleb::Brenic::Core {

using StrStrDict = std::map<std::string, std::string, std::less<>>;
using IntStrDict = std::map<int, std::string>;

/// The texts of one language: all ".txt" files of one resource folder, read on first use.
///
///     # A comment.
///     Settings = Settings
///     Welcome = An indented line
///         goes on as the text's next line.
class TextTable {
public:
    /// What a missing key shows, and also the placeholder inside a text.
    static constexpr std::string_view kPlaceholder = "%@";

    explicit TextTable(std::string folder) : _folder(std::move(folder)) {}
    explicit TextTable(StrStrDict texts) : _texts(std::move(texts)) {}

    const StrStrDict& TextDict() const;
    std::string GetText(std::string_view key) const;

private:
    std::string _folder;
    mutable std::optional<StrStrDict> _texts;
};

using LocalizationData = OrderedMap<Language, std::shared_ptr<const TextTable>>;
using InternalLocalizationData = LocalizationData;

/// A table for each folder below `root` that is named after a language: English, then the others by name.
LocalizationData FindTextTables(const std::string& root);

}  // namespace Kleb::Brenic::Core
