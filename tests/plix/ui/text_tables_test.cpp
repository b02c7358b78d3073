/*
 * Holds each language's text table against the English one, for both sets of texts. A table must
 * have the same keys with the same marks, no empty text, and only characters that the fonts can
 * draw.
 */
#include <gmock/gmock.h>

#include "brenic/core/localization/text_table.h"
#include "engine/core/format.h"
#include "engine/text/text_layout.h"
#include "support/running_engine.h"

namespace Kleb::Brenic::Core {
namespace {

class TextTables : public Testing::RunningEngine, public testing::WithParamInterface<const char*> {};

/// For each key, how often its text has each of the marks that the code looks for.
std::map<std::string, std::string> MarksOf(const TextTable& table) {
    std::map<std::string, std::string> marks;
    for (const auto& [key, text] : table.TextDict()) {
        for (const char* mark : {"XX", "YY", "%@", "#"}) {
            // The pieces are one more than the marks: a text with XX twice splits into three,
            // which is noted as "XX:2", and one without it gives 0.
            marks[key] += Format("{}:{} ", mark, Split(text, mark).size() - 1);
        }
    }
    return marks;
}

TEST_P(TextTables, EveryLanguageHasEveryKeyWithItsPlaceholdersAndItsGlyphs) {
    const LocalizationData tables = FindTextTables(GetParam());
    const auto english = MarksOf(*tables.at(Language::English));
    std::vector<Language> languages;
    for (const auto& [language, table] : tables) {
        SCOPED_TRACE(EnumName(language));
        languages.push_back(language);
        // Compares keys as well as counts, so a missing or an extra key fails just like a lost
        // placeholder.
        EXPECT_THAT(MarksOf(*table), testing::ContainerEq(english));
        for (const auto& [key, text] : table->TextDict()) {
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_EQ(TextLayout(text, {}, Vec2(0)).MissingGlyphs(), 0) << key;
        }
    }
    using enum Language;
    // The order of the tables is free, but a language too many fails as much as one too few.
    EXPECT_THAT(languages, testing::UnorderedElementsAre(English, German, French, Spanish, Italian, PortuguesePortugal,
                                                         Dutch, Turkish, Russian, Japanese, Korean, Arabic));
}

INSTANTIATE_TEST_SUITE_P(Content, TextTables, testing::Values("localization", "framework_texts"));

}  // namespace
}  // namespace Kleb::Brenic::Core
