#include "brenic/tools/support/faq_localization_handler.h"

#include <algorithm>

#include "brenic/tools/core_names.h"

namespace Kleb::Brenic::Tools {
namespace {

using Cells = std::vector<std::string>;
using enum DeviceLanguage;

constexpr const char* kDefaultLocale = "en-us";
constexpr DeviceLanguage kSupportedLanguages[] = {Bulgarian,
                                                  Czech,
                                                  Danish,
                                                  Dutch,
                                                  English,
                                                  Finnish,
                                                  French,
                                                  German,
                                                  Greek,
                                                  Hungarian,
                                                  Indonesian,
                                                  Italian,
                                                  Japanese,
                                                  Korean,
                                                  Norwegian,
                                                  Polish,
                                                  Portuguese,
                                                  Romanian,
                                                  Russian,
                                                  Spanish,
                                                  Swedish,
                                                  Turkish,
                                                  Vietnamese,
                                                  ChineseSimplified,
                                                  ChineseTraditional};

std::string LocaleOf(DeviceLanguage language) {
    if (language == Portuguese) return "pt-br";
    if (language == Chinese || language == ChineseSimplified) return "zh-cn";
    if (language == ChineseTraditional) return "zh-tw";
    if (language == English || language == Slovenian || language == Hindi || language == Unknown) return kDefaultLocale;
    return std::string(CodeOf(language));
}

Cells SplitCells(std::string_view line) {
    Cells cells(1);
    bool isQuoted = false;
    for (const char character : line) {
        isQuoted ^= character == '"';
        if (character == ',' && !isQuoted) {
            cells.emplace_back();
        } else if (character != '\r') {
            cells.back() += character;
        }
    }
    for (std::string& cell : cells) {
        if (cell.size() >= 2 && cell.starts_with('"') && cell.ends_with('"')) cell = cell.substr(1, cell.size() - 2);
    }
    return cells;
}

/// The number of cells when there is no such column.
std::size_t ColumnOf(const Cells& header, std::string_view locale) {
    return std::ranges::find_if(header, [&](const auto& cell) { return EqualsIgnoringCase(cell, locale); }) -
           header.begin();
}

}  // namespace

void FaqLocalizationHandler::SetLocaleISO(DeviceLanguage language) {
    if (language == Unknown) language = CurrentDeviceLanguage();
    _locale = std::ranges::count(kSupportedLanguages, language) ? LocaleOf(language) : kDefaultLocale;
}

std::string FaqLocalizationHandler::SetLocaleISOForUserAuth() { return LocaleOf(CurrentDeviceLanguage()); }

const char* FaqLocalizationHandler::ChooseLocale(const Cells& header, const std::string& helpCenterLocale) {
    const auto hasColumn = [&](const std::string& locale) {
        return !locale.empty() && std::ranges::count(header, locale) > 0;
    };
    if (hasColumn(_locale)) return "usdk_locale_set_success_message";
    if (hasColumn(helpCenterLocale)) {
        _locale = helpCenterLocale;
        return "usdk_locale_set_help_center_locale_message";
    }
    if (ColumnOf(header, kDefaultLocale) == header.size()) {
        throw std::runtime_error(
            "<color='red'><b>[ZENDESK ERROR]</b>Control the csv file under Zendesk/Localization folder, locale can not "
            "be found.</color>");
    }
    _locale = kDefaultLocale;
    return "usdk_locale_set_default_locale_message";
}

void FaqLocalizationHandler::ReadData(const std::string& helpCenterLocale, bool checkSuccess) {
    _translations.clear();
    const std::vector<std::string> lines = SplitNonEmpty(translationsFile, "\n");
    const Cells header = SplitCells(lines.empty() ? "" : lines.front());
    const char* outcome = ChooseLocale(header, helpCenterLocale);
    const std::size_t chosen = ColumnOf(header, _locale);
    const std::size_t fallback = ColumnOf(header, kDefaultLocale);

    for (std::size_t row = 1; row < lines.size(); ++row) {
        Cells cells = SplitCells(lines[row]);
        // Missing cells, and a missing default column, read as empty.
        cells.resize(header.size());
        cells.emplace_back();
        if (!_translations.emplace(cells[0], cells[chosen].empty() ? cells[fallback] : cells[chosen]).second) {
            throw std::runtime_error("The help center's text table has this key twice: " + cells[0]);
        }
    }
    if (checkSuccess) Log::Info(Tag::FAQ, Text(outcome, _locale));
}

std::string FaqLocalizationHandler::Text(const std::string& key, const std::string& argument) const {
    const auto found = _translations.find(key);
    if (found == _translations.end()) throw std::out_of_range("The help center's text table lacks the key " + key);
    return ReplaceAll(found->second, "{0}", argument);
}

}  // namespace Kleb::Brenic::Tools
