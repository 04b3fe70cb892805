#include "engine/text_dictionary.h"

namespace qim {

TextDictionary* g_pTextDictionary = nullptr;

namespace {

const char* const kPresets[] = {"Ok",   "Cancel",      "Yes",     "No",    "Ignore", "Abort",
                                "Help", "Information", "Warning", "Error", "Player"};

// Another file's static initialiser may look a text up before ours has run.
TextDictionary& Dictionary() {
    if (!g_pTextDictionary)
        InitTextDictionary();
    return *g_pTextDictionary;
}

struct sTextDictionaryInit {
    sTextDictionaryInit() {
        if (!g_pTextDictionary)
            InitTextDictionary();
    }
} g_TextDictionaryInit;

} // namespace

void InitTextDictionary() {
    // Kept for the whole run: texts are looked up until the very end.
    if (!g_pTextDictionary)
        g_pTextDictionary = new TextDictionary();
    for (const char* key : kPresets)
        (*g_pTextDictionary)[key] = key;
}

void ClearTextDictionary() {
    if (g_pTextDictionary)
        g_pTextDictionary->clear();
}

std::string& GetLocalizedText(const std::string& key) { return Dictionary()[key]; }

bool SetLocaleString(const std::string& key, const std::string& text) {
    Dictionary()[key] = text;
    return true;
}

} // namespace qim
