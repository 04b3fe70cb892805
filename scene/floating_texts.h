#pragma once

// Short texts that appear at a point of a scene, drift up and fade out within
// two seconds (points won, amounts paid). A scene keeps one holder; its fixed
// tick steps it and its play-mode drawing draws it through the view matrix.

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "engine/font.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"

struct FloatingText {
    float m_fLife = 2.0f; // seconds left
    std::string m_sText;  // drawn as given
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    uint32_t m_uColor = 0xFFFFFFFFu;
};

class cFloatingTexts {
public:
    static constexpr float kLifetime = 2.0f;
    // Units per second upward.
    static constexpr float kRiseSpeed = 12.0f;

    // The font from the registry; none when the name is not registered.
    cFloatingTexts(qim::cRenderBatch* batch, const std::string& fontName);

    // Centred on the point, as measured without skipping colour codes.
    void Add(const std::string& text, const qim::vec2& point);
    // Each text loses dt of life and is removed at 0; the others rise, and
    // in their last second turn white with an alpha of their life.
    void Update(float dt);
    // Empties the batch, adds every text at its position through the matrix
    // (rows 1, 2 and 4) and flushes.
    void Render(const qim::Matrix4& matrix);
    void Clear() { m_Texts.clear(); }

    const std::list<FloatingText>& GetTexts() const { return m_Texts; }
    const std::shared_ptr<qim::cFont>& GetFont() const { return m_pFont; }

private:
    qim::cRenderBatch* m_pBatch; // not owned
    std::list<FloatingText> m_Texts;
    std::shared_ptr<qim::cFont> m_pFont;
};
