#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qim {

class cTexture;

// One character of a bitmap font. The texture rectangle is in pixels until
// the font knows its texture size, then normalised with v counted from the
// bottom of the image.
struct cGlyph {
    float u = 0.0f, v = 0.0f, du = 0.0f, dv = 0.0f;
    float width = 0.0f, height = 0.0f;
    float bearingX = 0.0f, bearingY = 0.0f;
    float advanceX = 0.0f, advanceY = 0.0f;
};

// A rectangle relative to the pen's start on the baseline, y up.
struct sTextRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

class cFont {
public:
    // Code points 0..0xFFFF have a slot each.
    static constexpr uint32_t kGlyphSlots = 0x10000;

    cFont();
    ~cFont();
    cFont(const cFont&) = delete;
    cFont& operator=(const cFont&) = delete;

    // Back to an empty font for a font script that runs again; the extents
    // are kept.
    void Reset();

    void Init(const std::string& name, const std::string& description, int lineHeight);
    // Binds the texture registered under the name (none when unknown: it is
    // looked up again until one appears) and sets the size that glyph
    // rectangles are normalised with.
    void SetTexture(const std::string& textureName, int width, int height);
    void SetLetterSpacing(float spacing) { m_fLetterSpacing = spacing; }

    // One row of a font script's glyph table; bad rows are logged and skipped.
    void AddGlyph(const std::string& character, int x, int y, int w, int h, int bearingX, int bearingY, int advanceX,
                  int advanceY);

    // The empty glyph for code points without one (and above 0xFFFF).
    const cGlyph& GetGlyph(uint32_t codePoint) const {
        return codePoint < kGlyphSlots ? *m_vTable[codePoint] : m_EmptyGlyph;
    }
    bool HasGlyph(uint32_t codePoint) const { return &GetGlyph(codePoint) != &m_EmptyGlyph; }
    const cGlyph& GetEmptyGlyph() const { return m_EmptyGlyph; }
    size_t GetGlyphCount() const { return m_Glyphs.size(); }

    // The bound texture; while none is bound the registry is asked again,
    // so a texture registered after the font script is still found.
    std::shared_ptr<cTexture> GetTexture() const;

    int GetLineHeight() const { return m_iLineHeight; }
    float GetLetterSpacing() const { return m_fLetterSpacing; }
    const std::string& GetName() const { return m_sName; }
    const std::string& GetDescription() const { return m_sDescription; }
    const std::string& GetTextureName() const { return m_sTextureName; }
    int GetTextureWidth() const { return m_iTextureWidth; }
    int GetTextureHeight() const { return m_iTextureHeight; }

    // Widened by every glyph added, never narrowed (Reset keeps them).
    float GetMinBearingX() const { return m_fMinBearingX; }
    float GetMinBottom() const { return m_fMinBottom; } // smallest bearing y - height
    float GetMaxWidth() const { return m_fMaxWidth; }
    float GetMaxHeight() const { return m_fMaxHeight; }

private:
    mutable std::shared_ptr<cTexture> m_pTexture;
    int32_t m_iLineHeight = 0;
    float m_fLetterSpacing = 0.0f;
    cGlyph m_EmptyGlyph;
    // Flat table so that every character is found in one step; free slots
    // point at the empty glyph, never at null.
    std::vector<const cGlyph*> m_vTable;
    std::deque<cGlyph> m_Glyphs; // stable addresses for the table
    float m_fMinBearingX = 0.0f;
    float m_fMinBottom = 0.0f;
    float m_fMaxWidth = 0.0f;
    float m_fMaxHeight = 0.0f;
    std::string m_sName;
    std::string m_sDescription;
    std::string m_sTextureName;
    int32_t m_iTextureWidth = 0;
    int32_t m_iTextureHeight = 0;
};

typedef std::map<std::string, std::shared_ptr<cFont>> FontRegistry;

// The fonts by name. Entries stay until the registry is cleared by the
// engine core at shutdown.
FontRegistry& GetFontRegistry();
// The registered font of the name, reset; else a new one stored under it.
std::shared_ptr<cFont> GetOrCreateFont(const std::string& name);
// Null for an unknown name; never adds an entry. logMissing: a name the data
// asks for, so an unknown one is logged (once per name) once fonts are
// loaded. The program's own lookups may come before that and stay silent.
std::shared_ptr<cFont> FindFont(const std::string& name, bool logMissing = false);
// Whether the pointer is a font held by the registry (for script handles).
bool IsRegisteredFont(const void* font);
void ClearFontRegistry();

// Measures relative to the pen's start on the baseline, y up.
sTextRect MeasureText(const cFont* font, const std::string& text, bool skipColorCodes);
sTextRect MeasureTextPlusChar(const cFont* font, const std::string& text, uint32_t codePoint);
// line + " " + word, or the word alone for an empty line.
sTextRect MeasureLineWithWord(const cFont* font, const std::string& line, const std::string& word);

// Line breaking. A negative maximum width means 4096. WrapText breaks at any
// character when the engine core's character-wrap flag is set (Japanese,
// Korean, Chinese), else at blanks. The outputs are emptied first; the
// result is the rectangle of the whole block.
sTextRect WrapText(const cFont* font, const std::string& text, float maxWidth, std::vector<std::string>& lines,
                   std::vector<sTextRect>& lineRects);
sTextRect WrapTextByChars(const cFont* font, const std::string& text, float maxWidth, std::vector<std::string>& lines,
                          std::vector<sTextRect>& lineRects);
sTextRect WrapTextByWords(const cFont* font, const std::string& text, float maxWidth, std::vector<std::string>& lines,
                          std::vector<sTextRect>& lineRects);

} // namespace qim
