#pragma once

// Scenery, configured by its kind string (and for two classes its tag):
//
// cDecor (2): "<name>=<arguments>", the arguments split at ";":
//   simple=<sprite>                       the sprite stopped on frame 0 (the
//                                         whole rest is the sprite name)
//   anim=<sprite>[;random]                looping, from a random frame
//   fade=<sprite>;<seconds>               looping with a cross-fade
//   rand=<sprite>;<weight>;<sprite>;...   a variant drawn by weight (percent)
//                                         each time the last one ends
//   offset=<sprite>;<dx>;<dy>             the texture scrolling per second
//   tree=<sprite>;<from>;<to>;<speed>     the top swaying between two angles
//   snowman=<sprite>;<from>;<to>;<speed>  the same, breathing
//   wave=<sprite>;s1;a1;s2;a2;s3;a3       bobbing and rocking on three waves
//   rotate=<sprite>;<speed>[;scale[;source scale]]
// Any other name draws nothing.
//
// cFlyDecor (6): "<idle>;<fly>;<shadow or none>;<height>", tag
// "<wait min>;<wait max>;<speed>": flies across the level from left to
// right, waits, flies again. Its record carries the anchor, where the
// designer placed it, after the object record.
//
// cParticlesDecor (5): kind = a particle info, tag = the effect's options;
// state 1 emits, state 2 stops.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/byte_stream.h"
#include "engine/math2d.h"
#include "scene/object.h"
#include "scene/sprite.h"

class cParticleEffect;

enum DecorKind : int32_t {
    DECOR_NONE = 0,
    DECOR_SIMPLE = 1,
    DECOR_ANIM = 2,
    DECOR_FADE = 3,
    DECOR_RAND = 4,
    DECOR_OFFSET = 5,
    DECOR_TREE = 6,
    DECOR_SNOWMAN = 7,
    DECOR_WAVE = 8,
    DECOR_ROTATE = 10,
};

// A random number in [0, 1) from the game's shared generator.
float DecorRandom();

class cDecor : public cObject {
public:
    struct sWave {
        float m_fPhase = 0.0f; // radians
        float m_fSpeed = 1.0f; // radians per second
        float m_fAmplitude = 0.0f;
    };

    explicit cDecor(cBaseWidget* owner);

    void Update() override;
    void UpdateFrame(float dt) override;
    void Draw() override;
    // 5101 on the rand kind plays the next variant; always 0.
    int OnMessage(int code, intptr_t param) override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    void SetKind(const std::string& kind) override;
    // The wave kind moves the corners along its first two waves.
    void GetQuad(qim::vec2 out[4], int frame) const override;

    // The highest variant whose start weight is at most a random 0..100,
    // played once.
    virtual void PlayRandomAnimation();
    // The frame with its foot on the rectangle and its top turned by the
    // sway angle (the snowman also stretches).
    virtual void DrawSway();

    int GetDecorKind() const { return m_iDecorKind; }
    // A wheel that another object turns switches between still and animated.
    void SetDecorKind(int32_t kind) { m_iDecorKind = kind; }
    const std::vector<float>& GetVariantStarts() const { return m_vVariantStarts; }
    const qim::vec2& GetScrollSpeed() const { return m_ScrollSpeed; }
    float GetSwayPhase() const { return m_fSwayPhase; }
    float GetSwaySpeed() const { return m_fSwaySpeed; }
    // The angle the sway draws at now.
    float GetSwayAngle() const;
    const sWave& GetWave(int i) const { return m_aWaves[i]; }

private:
    int32_t m_iDecorKind;
    std::vector<float> m_vVariantStarts;
    qim::vec2 m_ScrollSpeed;
    float m_fSwayPhase;
    float m_fSwayFrom;
    float m_fSwayTo;
    float m_fSwaySpeed;
    // The rotate kind keeps its speed in the third wave's speed.
    sWave m_aWaves[3];
};

class cFlyDecor : public cObject {
public:
    enum FlyState : int32_t { FLY_NEW = 0, FLY_WAITING = 1, FLY_FLYING = 2 };

    explicit cFlyDecor(cBaseWidget* owner);

    void Update() override;
    // Only while flying, or at the anchor in the editor: the shadow, then
    // the bird.
    void Draw() override;
    // 5101: the next idle or fly animation; always 0.
    int OnMessage(int code, intptr_t param) override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    void SetKind(const std::string& kind) override;
    bool Load(qim::cByteStream& stream, int version) override;
    bool Save(qim::cByteStream& stream) override;
    // In the editor these work on the anchor, in play on the position.
    qim::vec2 GetPosition() const override;
    using cObject::SetPosition;
    void SetPosition(const qim::vec2& position) override;
    using cObject::MoveBy;
    void MoveBy(const qim::vec2& delta) override;
    // The position, also in the editor.
    qim::vec2 GetSortPoint() const override;

    // A flight at a random height from one and a half frame widths left of
    // the level to as far right of it.
    virtual void PickRoute();

    const qim::vec2& GetAnchor() const { return m_Anchor; }
    void SetAnchor(const qim::vec2& anchor) { m_Anchor = anchor; }
    int GetFlyState() const { return m_iFlyState; }
    float GetTimer() const { return m_fTimer; }
    float GetWaitTime() const { return m_fWaitTime; }
    float GetWaitMin() const { return m_fWaitMin; }
    float GetWaitMax() const { return m_fWaitMax; }
    float GetSpeed() const { return m_fSpeed; }
    float GetFlightHeight() const { return m_fFlightHeight; }
    const qim::vec2& GetRouteStart() const { return m_RouteStart; }
    const qim::vec2& GetRouteEnd() const { return m_RouteEnd; }
    const cSprite& GetShadow() const { return m_Shadow; }

private:
    cSprite m_Shadow;
    float m_fFlightHeight;
    float m_fWaitMin;
    float m_fWaitMax;
    float m_fSpeed;
    qim::vec2 m_Anchor;
    int32_t m_iFlyState;
    float m_fTimer; // waiting: seconds waited; flying: distance flown
    float m_fWaitTime;
    qim::vec2 m_RouteStart;
    qim::vec2 m_RouteEnd;
};

class cParticlesDecor : public cObject {
public:
    explicit cParticlesDecor(cBaseWidget* owner);
    ~cParticlesDecor() override;

    void Update() override;
    // The emitters follow the position; the effect steps by dt.
    void UpdateFrame(float dt) override;
    void Draw() override;
    // The high-water slot of the effect at the position, then the outline.
    void DrawDebug() override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    // The effect built again from the info named by the kind and the tag's
    // options.
    void SetKind(const std::string& kind) override;
    // After the state change (even a refused or repeated one): state 1
    // switches emission on at the effect's rates, 2 off.
    void SetState(int state) override;
    qim::sRectF GetRect(int frame) const override;

    cParticleEffect* GetEffect() const { return m_pEffect.get(); }

private:
    std::unique_ptr<cParticleEffect> m_pEffect;
};
