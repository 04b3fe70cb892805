#pragma once

#include <cstdint>
#include <string>

#include "engine/ctrl.h"
#include "engine/ctrl_composite.h"
#include "engine/ctrl_frame.h"
#include "engine/ctrl_label.h"

namespace qim {

// A one-line text field's behaviour without drawing or storage: the drawn
// field keeps the text and hands it over through GetEditText and SetText.
// It posts 50 after each change, 35 on Enter and 52 when it loses focus
// (b = its id), and every typed character sounds "typing". A text given to
// the field (a default such as "Player") is replaced by the first key:
// a character the field takes, or Backspace, which clears it.
class cEditCtrl : public cCtrl {
public:
    static constexpr int kDefaultMaxLength = 256;

    cEditCtrl(cWindow* owner, const std::string& name);

    void Render() override;
    // Keys: Backspace removes the last code point, Enter reports; every key
    // is handled. Characters are appended up to the maximum length.
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    void Refresh() override;
    bool HitTest(float x, float y) const override;
    sRectF GetRect() const override;
    void SetTexture(const std::string& textureName, int part = 0) override;
    void SetColor(float r, float g, float b, int variant = 0) override;
    // Nothing here: the drawn field stores the text.
    void SetText(const std::string& text, int unused = 0) override;
    const char* GetClassName() const override;

    virtual std::string GetEditText() const;
    // In code points.
    virtual void SetMaxLength(int length);
    virtual int GetMaxLength() const;

    // The text was given, not typed, and no key has changed it since.
    bool IsTextUntouched() const { return m_bUntouched; }

    // Why a typed character would not be added, so that a window can say so.
    enum eRefusal { EDIT_TAKES = 0, EDIT_FULL, EDIT_NO_GLYPH, EDIT_NEVER_TAKEN };
    virtual eRefusal WhyRefused(int code) const;

protected:
    // The text the keys made, through SetText; the text is typed from now on.
    void SetTypedText(const std::string& text);

    int32_t m_iMaxLength;
    bool m_bUntouched;
};

// The drawn field: a nine-part frame with the text inside it, left-aligned
// and centred in height, and a blinking caret after the text while the
// field has its window's focus.
class cEditSysCtrl : public cFramedCtrl<cEditCtrl> {
public:
    cEditSysCtrl(cWindow* owner, const std::string& name);

    // A text wider than the field shows its end, where the caret is; an
    // untouched text stands on a highlight while the field has the focus.
    void Render() override;
    // A character the font cannot draw is refused at once and silently.
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    eRefusal WhyRefused(int code) const override;
    // The text's box is the frame less its borders.
    void Refresh() override;
    // Into the text only: the field's own source text stays empty. A text
    // not empty is untouched until the next key.
    void SetText(const std::string& text, int unused = 0) override;
    const char* GetClassName() const override;

    std::string GetEditText() const override;

    const cLabelCtrl& GetTextPart() const { return m_Label; }
    const cFrameCtrl& GetFramePart() const { return m_Back; }
    // What is drawn of the text: its end, as much as fits the field with
    // the caret after it.
    std::string GetVisibleText() const;
};

} // namespace qim
