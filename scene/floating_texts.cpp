/*
 * Keeps a list of texts that age, rise and fade. Add stores a corner worked out from the measured
 * size, Update moves and removes entries, and Render only reads them, so drawing more often
 * changes nothing.
 */
#include "scene/floating_texts.h"

#include "engine/math2d.h"

cFloatingTexts::cFloatingTexts(qim::cRenderBatch* batch, const std::string& fontName)
    : m_pBatch(batch),
      m_pFont(qim::FindFont(fontName)) {}

void cFloatingTexts::Add(const std::string& text, const qim::vec2& point) {
    const qim::sTextRect size = qim::MeasureText(m_pFont.get(), text, false);
    FloatingText entry;
    entry.m_fLife = kLifetime;
    entry.m_sText = text;
    entry.m_fX = point.x - size.width / 2.0f;
    entry.m_fY = point.y - size.height / 2.0f;
    m_Texts.push_back(entry);
}

void cFloatingTexts::Update(float dt) {
    for (auto it = m_Texts.begin(); it != m_Texts.end();) {
        it->m_fLife -= dt;
        if (it->m_fLife <= 0.0f) {
            it = m_Texts.erase(it);
            continue;
        }
        it->m_fY += kRiseSpeed * dt;
        // Half a second of life gives 127, so the colour becomes 0x7FFFFFFF; the test keeps the
        // alpha within its eight bits.
        if (it->m_fLife < 1.0f)
            it->m_uColor = static_cast<uint32_t>(qim::TruncToInt(it->m_fLife * 255.0f)) << 24 | 0x00FFFFFFu;
        ++it;
    }
}

void cFloatingTexts::Render(const qim::Matrix4& matrix) {
    if (!m_pBatch)
        return;
    m_pBatch->Clear();
    for (const FloatingText& text : m_Texts) {
        // Scene points have no depth, so the third row is left out.
        const qim::vec2 at{matrix.m[0][0] * text.m_fX + matrix.m[1][0] * text.m_fY + matrix.m[3][0],
                           matrix.m[0][1] * text.m_fX + matrix.m[1][1] * text.m_fY + matrix.m[3][1]};
        m_pBatch->AddText(m_pFont.get(), text.m_sText, at, text.m_uColor);
    }
    m_pBatch->Flush();
}
