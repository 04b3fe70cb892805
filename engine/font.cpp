/*
 * Builds bitmap fonts from the rows of font scripts and keeps them by name in one registry.
 * GetOrCreateFont supplies the font, and SetTexture has to come before the AddGlyph calls, because
 * each glyph is normalised with the texture size known at that moment. The table maps code points
 * to glyphs held in a deque.
 */
#include "engine/font.h"

#include <algorithm>

#include "engine/font_utf8.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace qim {

// The slots point at a member of this very object, so a copied table would refer to the other
// font; the class forbids copying.
cFont::cFont() : m_vTable(kGlyphSlots, &m_EmptyGlyph) {}

cFont::~cFont() = default;

void cFont::Reset() {
    m_pTexture.reset();
    m_iLineHeight = 0;
    m_fLetterSpacing = 0.0f;
    // The slots are turned away from the glyphs before these are destroyed, so none is left
    // dangling.
    std::fill(m_vTable.begin(), m_vTable.end(), &m_EmptyGlyph);
    m_Glyphs.clear();
    m_sName.clear();
    m_sDescription.clear();
    m_sTextureName.clear();
    m_iTextureWidth = 0;
    m_iTextureHeight = 0;
}

void cFont::Init(const std::string& name, const std::string& description, int lineHeight) {
    m_sName = name;
    m_sDescription = description;
    m_iLineHeight = lineHeight;
}

void cFont::SetTexture(const std::string& textureName, int width, int height) {
    m_sTextureName = textureName;
    // The registry's subscript: an unknown name keeps an empty entry, which
    // a texture registered later fills.
    m_pTexture = GetTextureRegistry()[textureName];
    // Only glyphs added from now on use this size; earlier ones keep their rectangles.
    m_iTextureWidth = width;
    m_iTextureHeight = height;
}

std::shared_ptr<cTexture> cFont::GetTexture() const {
    // Once found, the texture is kept until SetTexture or Reset, even if the registry's entry
    // changes.
    if (!m_pTexture && !m_sTextureName.empty())
        m_pTexture = FindTexture(m_sTextureName);
    return m_pTexture;
}

void cFont::AddGlyph(const std::string& character, int x, int y, int w, int h, int bearingX, int bearingY, int advanceX,
                     int advanceY) {
    if (character.empty()) {
        Log("cFont", QIM_LOG_WARNING, "%s - empty symbol founded", m_sName);
        return;
    }
    std::string scratch;
    const std::string& text = ValidUtf8Text(character, scratch);
    // Only the first character counts: a row for "AB" defines "A".
    const uint32_t codePoint = FirstCodePoint(text);
    if (codePoint >= 0xFFFF) {
        Log("cFont", QIM_LOG_WARNING, "%s - unsupported symbol: %s", m_sName, text);
        return;
    }
    // The first row for a character wins.
    if (m_vTable[codePoint] != &m_EmptyGlyph) {
        Log("cFont", QIM_LOG_WARNING, "%s - symbol %s already exist", m_sName, text);
        return;
    }

    cGlyph glyph;
    glyph.width = static_cast<float>(w);
    glyph.height = static_cast<float>(h);
    glyph.bearingX = static_cast<float>(bearingX);
    glyph.bearingY = static_cast<float>(bearingY);
    glyph.advanceX = static_cast<float>(advanceX);
    glyph.advanceY = static_cast<float>(advanceY);
    glyph.u = static_cast<float>(x);
    glyph.v = static_cast<float>(y);
    glyph.du = static_cast<float>(w);
    glyph.dv = static_cast<float>(h);
    // With a 256 x 128 texture, a 16 x 32 glyph at (64, 32) gets du 0.0625, dv 0.25, u 0.25 and v
    // 1 - 0.25 - 0.25 = 0.5.
    if (m_iTextureWidth != 0 && m_iTextureHeight != 0) {
        const float texW = static_cast<float>(m_iTextureWidth);
        const float texH = static_cast<float>(m_iTextureHeight);
        glyph.du = static_cast<float>(w) / texW;
        glyph.dv = static_cast<float>(h) / texH;
        glyph.u = static_cast<float>(x) / texW;
        // Rows are counted from the top of the image, v from its bottom.
        glyph.v = 1.0f - static_cast<float>(y) / texH - glyph.dv;
    }

    // The extents start at 0, so a font whose bearings are all positive keeps a minimum of 0. A
    // bearing y of 10 with height 14 lowers the bottom to -4.
    m_fMinBearingX = std::min(m_fMinBearingX, glyph.bearingX);
    m_fMaxWidth = std::max(m_fMaxWidth, glyph.width);
    m_fMinBottom = std::min(m_fMinBottom, glyph.bearingY - glyph.height);
    m_fMaxHeight = std::max(m_fMaxHeight, glyph.height);

    m_Glyphs.push_back(glyph);
    m_vTable[codePoint] = &m_Glyphs.back();
}

FontRegistry& GetFontRegistry() {
    static FontRegistry registry;
    return registry;
}

std::shared_ptr<cFont> GetOrCreateFont(const std::string& name) {
    std::shared_ptr<cFont>& entry = GetFontRegistry()[name];
    if (entry) {
        // Resetting in place keeps the object, so holders of the pointer see the reloaded font.
        entry->Reset();
        return entry;
    }
    entry = std::make_shared<cFont>();
    return entry;
}

std::shared_ptr<cFont> FindFont(const std::string& name, bool logMissing) {
    const FontRegistry& registry = GetFontRegistry();
    auto it = registry.find(name);
    if (it != registry.end())
        return it->second;
    // A font whose script is missing would otherwise only show as text that
    // never appears. Before any font is loaded a window may ask early (the
    // loading screen's label): that is not yet, not missing. The log keeps
    // one such line per name.
    if (logMissing && !name.empty() && !registry.empty())
        Log("cFont", QIM_LOG_WARNING, "Font with name '%s' not found.", name);
    return nullptr;
}

bool IsRegisteredFont(const void* font) {
    if (!font)
        return false;
    // The pointer is only compared, never dereferenced, so a handle to a destroyed font may be
    // tested.
    for (const auto& entry : GetFontRegistry())
        if (entry.second.get() == font)
            return true;
    return false;
}

// Fonts still shared elsewhere live on, but IsRegisteredFont no longer accepts them.
void ClearFontRegistry() { GetFontRegistry().clear(); }

} // namespace qim
