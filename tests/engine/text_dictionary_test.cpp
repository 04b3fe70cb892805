/*
 * Checks the text dictionary, a global table from key to localized string. Because it is global,
 * the fixture clears it and loads the presets again both before and after each test, so entries do
 * not leak from one test to another.
 */
#include <gtest/gtest.h>

#include "engine/text_dictionary.h"

namespace {

class TextDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        qim::ClearTextDictionary();
        qim::InitTextDictionary();
    }
    void TearDown() override {
        qim::ClearTextDictionary();
        qim::InitTextDictionary();
    }
};

TEST_F(TextDictionaryTest, PresetsMapToThemselvesUntilALocaleOverwrites) {
    for (const char* key :
         {"Ok", "Cancel", "Yes", "No", "Ignore", "Abort", "Help", "Information", "Warning", "Error", "Player"})
        EXPECT_EQ(qim::GetLocalizedText(key), key);
    EXPECT_TRUE(qim::SetLocaleString("Ok", "Rendben"));
    EXPECT_EQ(qim::GetLocalizedText("Ok"), "Rendben");
}

TEST_F(TextDictionaryTest, LocaleSwitchKeepsKeysTheNewLocaleLacks) {
    // First locale.
    qim::SetLocaleString("[Play", "Play");
    qim::SetLocaleString("[OnlyFirst", "first");
    // Second locale defines only one of them.
    qim::SetLocaleString("[Play", "Spielen");
    EXPECT_EQ(qim::GetLocalizedText("[Play"), "Spielen");
    EXPECT_EQ(qim::GetLocalizedText("[OnlyFirst"), "first");
    // Keys are exact bytes: the bracket and the case count.
    EXPECT_EQ(qim::GetLocalizedText("Play"), "");
    EXPECT_EQ(qim::GetLocalizedText("[play"), "");
}

TEST_F(TextDictionaryTest, UnknownKeyYieldsOneEmptyEntry) {
    // Taken before the lookups because the presets already fill the table; two lookups of one
    // missing key must add one entry, not two.
    size_t before = qim::g_pTextDictionary->size();
    EXPECT_EQ(qim::GetLocalizedText("[Missing"), "");
    EXPECT_EQ(qim::GetLocalizedText("[Missing"), "");
    EXPECT_EQ(qim::g_pTextDictionary->size(), before + 1);
    EXPECT_EQ(qim::g_pTextDictionary->count("[Missing"), 1u);

    // The returned reference is the entry itself.
    qim::GetLocalizedText("[Missing") = "filled";
    // Reads the table directly: had the assignment gone to a copy, this would give an empty
    // string.
    EXPECT_EQ((*qim::g_pTextDictionary)["[Missing"], "filled");
}

} // namespace
