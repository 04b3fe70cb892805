#pragma once

// The objects of the level map, a scene of its own ("map.lvl",
// "mapExtra.lvl"):
//
// cMapPoint (135): one level; its name is the level's name, its tag the name
//   of the previous level's point (empty for the first level). States: 0
//   locked (half transparent, not hit), 1 opening (pops, then 2), 2 open,
//   3 finishing (drops in with its stars, then 4), 4 finished. Turning rings
//   show the selection; under the cursor it lights up and shows a hint with
//   the level's results from the player's data.
// cMapPath (136): the dotted path through the chain of points.
// cMapWater (148): a 256 by 256 patch of two scrolling, wobbling textures.
// cMapDestr (138): a destroyed place; state 0 its frame 0, 1 a two-second
//   cross-fade to frame 1, 2 frame 1.
//
// All four keep the plain object record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/game_object.h"
#include "scene/object.h"
#include "scene/sprite.h"

namespace qim {
class cTexture;
}

class cMapPoint : public cObject {
public:
    enum MapPointState : int32_t {
        MAP_POINT_LOCKED = 0,
        MAP_POINT_OPENING = 1,
        MAP_POINT_OPEN = 2,
        MAP_POINT_FINISHING = 3,
        MAP_POINT_FINISHED = 4,
    };

    explicit cMapPoint(cBaseWidget* owner);
    // Hides its hint.
    ~cMapPoint() override;

    void Update() override;
    // The rings when selected, the point, and its stars once finished.
    void Draw() override;
    // The point with its name.
    void DrawEditor() override;
    // 5100 starts the pop or the drop; 5102 and 5103 begin and end the hover.
    // Never vetoes.
    int OnMessage(int code, intptr_t param) override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    void SetKind(const std::string& kind) override;
    // White: half transparent while locked, fading in while opening.
    uint32_t GetColor() const override;
    // Never while locked.
    int HitTest(const qim::vec2& point) const override;

    // The ready hint with the level's number, or the results of the level
    // from the player's data.
    virtual std::string GetHintText() const;
    // A finished point shows its highlighted picture while selected.
    virtual void SetSelected(bool on);
    // Held to 0..3.
    virtual void SetStars(int stars);
    // The texture's picture turned by the angle about the centre of the
    // unturned rectangle.
    virtual void DrawRotatedTexture(const std::shared_ptr<qim::cTexture>& texture, const qim::sRectF& rect, float angle,
                                    uint32_t color);

    // Shown in the hints; the map numbers its points.
    void SetLevelNumber(int number) { m_iLevelNumber = number; }
    int GetLevelNumber() const { return m_iLevelNumber; }
    bool IsSelected() const { return m_bSelected; }
    int GetStars() const { return m_iStars; }
    float GetRingAngle() const { return m_fRingAngle; }
    float GetRingAlpha() const { return m_fRingAlpha; }
    float GetStarAlpha() const { return m_fStarAlpha; }
    float GetStarScale() const { return m_fStarScale; }
    float GetBounceSpeed() const { return m_fBounceSpeed; }
    float GetPopSpeed() const { return m_fPopSpeed; }
    float GetOpenTimer() const { return m_fOpenTimer; }
    float GetHighlightSpeed() const { return m_fHighlightSpeed; }
    HintPopupHandle GetHintPopup() const { return m_hHintPopup; }

protected:
    // The sound once.
    virtual void PlaySound(const std::string& name);
    // The hint popup of the owner scene at the point; kNoHintPopup when none
    // is shown.
    virtual HintPopupHandle ShowHint(const std::string& text, const qim::vec2& point);
    virtual void HideHint(HintPopupHandle popup);

private:
    bool m_bSelected;
    int32_t m_iStars;
    float m_fHighlightSpeed;
    float m_fRingAngle;
    cSprite m_aStars[4];
    std::shared_ptr<qim::cTexture> m_apRings[2];
    HintPopupHandle m_hHintPopup;
    float m_fBounceSpeed;
    float m_fStarAlpha;
    float m_fStarScale;
    float m_fRingAlpha;
    float m_fRingPhase;
    float m_fPopSpeed;
    float m_fOpenTimer;
    int32_t m_iLevelNumber;
};

class cMapPath : public cObject {
public:
    explicit cMapPath(cBaseWidget* owner);

    void Update() override;
    void UpdateFrame(float dt) override;
    // Frame 0 of "map_pt" at every dot.
    void Draw() override;
    // A dark green box with the label "Map Path".
    void DrawEditor() override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    void SetKind(const std::string& kind) override;
    qim::sRectF GetRect(int frame) const override;
    void GetQuad(qim::vec2 out[4], int frame) const override;

    // The dots along a Catmull-Rom spline through the owner's chain of
    // points, walked from the last level back: point k of n at time
    // n - 1 - k, five dots a unit from the first level (time 0) on,
    // 5 x (n - 1) in all.
    virtual void BuildPath();

    const std::vector<qim::vec2>& GetDots() const { return m_vDots; }

private:
    std::vector<qim::vec2> m_vDots;
};

class cMapWater : public cObject {
public:
    explicit cMapWater(cBaseWidget* owner);

    // The flow time grows.
    void Update() override;
    void Draw() override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    // Looks "map_water0" and "map_water1" up and asks for them.
    void SetKind(const std::string& kind) override;
    qim::sRectF GetRect(int frame) const override;
    void GetQuad(qim::vec2 out[4], int frame) const override;

    float GetFlowTime() const { return m_fFlowTime; }

private:
    std::shared_ptr<qim::cTexture> m_apWater[2];
    float m_fFlowTime;
};

class cMapDestr : public cObject {
public:
    explicit cMapDestr(cBaseWidget* owner);

    int OnMessage(int code, intptr_t param) override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    // The kind names the sprite: frame 0 destroyed, frame 1 restored.
    void SetKind(const std::string& kind) override;
};

// A new object of one of the four map classes by type id, for the owner to
// add; null for any other id.
cObject* NewMapObject(cBaseWidget* owner, int32_t type);

// The chain of map points. The last point: the first map point of layer 6
// whose data is 0 and whose name is the tag of no point of layer 6. The
// previous point: none for an empty tag, else the first object of any layer
// named by the tag. Null when there is none.
cObject* FindLastMapPoint(const cBaseWidget& scene);
cObject* FindPreviousMapPoint(const cBaseWidget& scene, const cObject& point);
// The points from the last one back to the first, each once (a damaged
// chain that loops ends where it would repeat).
std::vector<cObject*> WalkMapChain(const cBaseWidget& scene);
