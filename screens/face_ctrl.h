#pragma once

// The talking portrait of the talk window: a face, its eyes and a mouth
// that runs while the line shows. The talks of the level reach it through
// the scene's portrait interface (cFacePortraits below).

#include <string>

#include "app/sprite_lookup.h"
#include "scene/frame_animation.h"
#include "scene/talk_portraits.h"
#include "screens/rect_ctrl.h"

enum FaceSide {
    FACE_SIDE_NORMAL = 0,
    FACE_SIDE_MIRRORED = 1,
    FACE_SIDE_AT_ORIGIN = 2, // drawn about the screen's origin, the face without its pivot
};

class cFaceCtrl : public cRectCtrl {
public:
    cFaceCtrl(qim::cWindow* owner, const std::string& name);

    // Face, eyes and the mouth's current frame, each at the rectangle's
    // centre less its pivot, rounded down to whole units.
    void Render() override;
    // 2 runs the mouth by a milliseconds; then the base.
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    const char* GetClassName() const override;

    // The three sprites (empty names clear them), the mouth looping from its
    // first frame at its sprite's rate, and the side (FaceSide).
    void SetFace(const std::string& face, const std::string& eye, const std::string& mouth, int side);

    const SpriteInfoEx& GetFaceSprite() const { return m_Face; }
    const SpriteInfoEx& GetEyeSprite() const { return m_Eye; }
    const SpriteInfoEx& GetMouthSprite() const { return m_Mouth; }
    const cFrameAnimation& GetMouthAnimation() const { return m_MouthAnimation; }
    int GetSide() const { return m_iSide; }

private:
    SpriteInfoEx m_Face;
    SpriteInfoEx m_Eye;
    SpriteInfoEx m_Mouth;
    cFrameAnimation m_MouthAnimation;
    int m_iSide;
};

// The talks' portraits on face controls; a portrait of another class shows
// nothing. Preparing the sprites is the scene's own default.
class cFacePortraits : public cTalkPortraits {
public:
    void SetFace(qim::cCtrl* portrait, const std::string& face, const std::string& eye, const std::string& mouth,
                 int side) override;
};
