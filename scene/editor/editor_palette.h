#pragma once

// Palette tables of the scene editors. A run is one cell, or a numbered
// range of cells ("%i" in the picture, once or twice), each with an object
// type id and a template: "=" stands for the picture itself and every "%s"
// in a template is replaced by the picture. Cells whose picture is neither a
// sprite nor a texture are left out by the toolbar.

#include <cstddef>
#include <cstdint>
#include <string>

class cBaseWidget;

struct sPaletteRun {
    const char* m_sPicture;
    int32_t m_iType;
    const char* m_sTemplate;
    int m_iFirst; // first > last: a single cell, the picture as it stands
    int m_iLast;
    int m_iInnerFirst; // a second number within each of the first
    int m_iInnerLast;
    int m_iFrame;
};

constexpr sPaletteRun Cell(const char* picture, int32_t type, const char* templ, int frame = 0) {
    return sPaletteRun{picture, type, templ, 0, -1, 0, -1, frame};
}
constexpr sPaletteRun Range(const char* picture, int32_t type, const char* templ, int first, int last) {
    return sPaletteRun{picture, type, templ, first, last, 0, -1, 0};
}
constexpr sPaletteRun Grid(const char* picture, int32_t type, const char* templ, int first, int last, int innerFirst,
                           int innerLast) {
    return sPaletteRun{picture, type, templ, first, last, innerFirst, innerLast, 0};
}

struct sPaletteCategory {
    const char* m_sName;
    const sPaletteRun* m_pRuns;
    size_t m_uCount;
};

// The template of a cell with that picture.
std::string PaletteTemplate(const char* templ, const std::string& picture);
// The runs' cells appended to the scene's palette.
void AddPaletteRuns(cBaseWidget& scene, const sPaletteRun* runs, size_t count);
// The category of that name in the table, or null.
const sPaletteCategory* FindPaletteCategory(const sPaletteCategory* table, size_t count, const std::string& name);
// Cleared, the back cell, then the category's cells.
void ShowPaletteCategory(cBaseWidget& scene, const sPaletteCategory& category);
