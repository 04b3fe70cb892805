/*
 * Turns the static palette tables into cells of a scene's palette. ShowPaletteCategory starts a
 * page with its back cell and hands the category's runs to AddPaletteRuns, which expands them into
 * numbered pictures and gets the matching object string from PaletteTemplate. No state is kept
 * here; the cells go straight to the scene, in table order.
 */
#include "scene/editor/editor_palette.h"

#include "app/format_string.h"
#include "scene/scene_widget.h"

// A null template counts as empty and yields an empty string. The lone "=" is compared as a whole,
// so "simple=%s" with the picture "decor0_bench" still becomes "simple=decor0_bench".
std::string PaletteTemplate(const char* templ, const std::string& picture) {
    const std::string text = templ ? templ : "";
    if (text == "=")
        return picture;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            out += picture;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void AddPaletteRuns(cBaseWidget& scene, const sPaletteRun* runs, size_t count) {
    for (size_t r = 0; r < count; ++r) {
        const sPaletteRun& run = runs[r];
        // An empty range marks a picture without a number, so it must not pass through
        // FormatString. Both bounds are inclusive: 0 to 4 gives five cells.
        if (run.m_iFirst > run.m_iLast) {
            scene.AddPaletteItem(run.m_sPicture, run.m_iType, PaletteTemplate(run.m_sTemplate, run.m_sPicture),
                                 run.m_iFrame);
            continue;
        }
        for (int n = run.m_iFirst; n <= run.m_iLast; ++n) {
            if (run.m_iInnerFirst > run.m_iInnerLast) {
                const std::string picture = FormatString(run.m_sPicture, n);
                scene.AddPaletteItem(picture, run.m_iType, PaletteTemplate(run.m_sTemplate, picture), run.m_iFrame);
                continue;
            }
            for (int k = run.m_iInnerFirst; k <= run.m_iInnerLast; ++k) {
                const std::string picture = FormatString(run.m_sPicture, n, k);
                scene.AddPaletteItem(picture, run.m_iType, PaletteTemplate(run.m_sTemplate, picture), run.m_iFrame);
            }
        }
    }
}

const sPaletteCategory* FindPaletteCategory(const sPaletteCategory* table, size_t count, const std::string& name) {
    for (size_t i = 0; i < count; ++i)
        if (name == table[i].m_sName)
            return &table[i];
    return nullptr;
}

void ShowPaletteCategory(cBaseWidget& scene, const sPaletteCategory& category) {
    scene.ClearPalette();
    scene.AddPaletteItem("editor_back", 0, "second", 0);
    AddPaletteRuns(scene, category.m_pRuns, category.m_uCount);
}
