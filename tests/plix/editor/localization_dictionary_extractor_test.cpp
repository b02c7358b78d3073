/*
 * Exports two small language tables to CSV and compares the whole text, including quoting and line
 * ends.
 */
#include "plix/editor/localization_dictionary_extractor.h"

#include <gtest/gtest.h>

namespace Plix {
namespace {

using namespace Kleb::Brenic::Core;

TEST(LocalizationExport, QuotesAwkwardTextsAndLeavesMissingOnesEmpty) {
    LocalizationData tables;
    tables[Language::English] = std::make_shared<TextTable>(StrStrDict{{"Hi", "Say \"hi\", twice"}, {"Ok", "OK"}});
    tables[Language::German] = std::make_shared<TextTable>(StrStrDict{{"Hi", "Hallo\ndu"}, {"Zoo", "Zoo"}});
    // Keys from both tables share one sorted column. Inner quotes are doubled, and a line feed
    // stays inside its quoted cell.
    EXPECT_EQ(LocalizationDictionaryExtractor::ToCsv(tables),
              "Key,English,German\r\nHi,\"Say \"\"hi\"\", twice\",\"Hallo\ndu\"\r\nOk,OK,\r\nZoo,,Zoo\r\n");
}

}  // namespace
}  // namespace Plix
