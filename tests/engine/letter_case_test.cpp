#include "engine/text/letter_case.h"

#include <gtest/gtest.h>

TEST(LetterCase, ChangesLettersOfAnyScript) {
    EXPECT_EQ(Engine::AllCapitals("¿Anúncios à medida?"), "¿ANÚNCIOS À MEDIDA?");
    EXPECT_EQ(Engine::SentenceCase("пРОДОЛЖИТЬ"), "Продолжить");
    EXPECT_EQ(Engine::SentenceCase(""), "");
}
