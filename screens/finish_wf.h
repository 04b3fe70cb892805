#pragma once

// The window "finish" after a won level (and "finish_game", which has the
// same controls): a short show of the result. The stars earned fly in one
// after the other and the window thumps as each lands; the time, the
// resources, the buildings, the score and the gold count up in turn with a
// ticking sound and a burst of sparks; a gold coin pulses when the level
// brought new stars. "close" first skips the show, then saves and goes on
// to the level map, the main menu after the last main level, or the
// credits after the last extra one.

#include <cstdint>

#include "engine/tween.h"
#include "screens/base_wf.h"

namespace qim {
class cCtrl;
class cTextBoxSysCtrl;
} // namespace qim

struct ParticleEmitter;
struct FlyingSprite;

// What the window shows of the level just won.
struct sLevelResult {
    float m_fElapsed = 0.0f;
    int m_iStars = 1;
    int m_iScore = 0;
    int m_iGold = 0;
    int m_iResources = 0;
    int m_iBuilt = 0;
};

// The show's state. There is one, shared by every finish window: only one
// is up at a time.
struct FinishSequence {
    enum { STAGE_TIME = 0, STAGE_GOLD = 1, STAGE_RESOURCES = 2, STAGE_BUILDINGS = 3, STAGE_SCORE = 4 };
    // The values as last shown, for the ticking sound.
    enum { SHOWN_MINUTES, SHOWN_SECONDS, SHOWN_RESOURCES, SHOWN_BUILDINGS, SHOWN_SCORE, SHOWN_GOLD, SHOWN_COUNT };

    qim::FloatTween m_Time{1.0f};
    qim::IntTween m_Gold{1.0f};
    qim::IntTween m_Resources{1.0f};
    qim::IntTween m_Buildings{5.0f};
    qim::IntTween m_Score{1.0f};
    int m_iStage = STAGE_TIME;
    // 1-based: the star flying now.
    int m_iStarIndex = 1;
    int m_iStarsEarned = 1;
    bool m_bFlying = false;
    // 2 when a star lands, falling back to 0.
    float m_fThump = 0.0f;
    // The particles that follow the flying star; owned by the weather's
    // star system.
    ParticleEmitter* m_pFlyTail = nullptr;
    // The line of "vals" that the next spark burst goes to.
    int m_iSparkLine = 0;
    int m_aiShown[SHOWN_COUNT] = {0, 0, 0, 0, 0, 0};
};

FinishSequence& GetFinishSequence();

class cFinishWF : public cBaseWF {
public:
    cFinishWF();

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    // The level screen's result; tests give their own.
    virtual sLevelResult ReadLevelResult() const;

    // The scale the window is drawn at while it thumps.
    static float ThumpScale(float thump);

private:
    void StartShow();
    void Update(float dt);
    void LandStar();
    void StepStage(float dt, bool& stageFinished);
    void PlayCounterOnChange(int minutes, int seconds);
    void ShowValues(int minutes, int seconds);
    void SparkAtNextLine();
    void OnClose();
    // The show jumps to its end.
    void Skip();
    void FinishFlyTail();
    bool IsRelaxMode() const;

    qim::cCtrl* m_pVars;
    qim::cTextBoxSysCtrl* m_pVals;
    qim::cCtrl* m_pScore;
    qim::cCtrl* m_pGoldValue;
    qim::cCtrl* m_apStars[3];
    qim::cCtrl* m_pMapStar;
    // Centres of star0, star1, star2 and map_star.
    float m_afCentres[4][2];
};
