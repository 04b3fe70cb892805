#pragma once

// The base of everything that stands in a scene. An object belongs to one
// scene widget (its owner), which keeps it in one of ten layers, gives it
// its id, creates it by type id and reads and writes it through the level
// file. It shows one sprite at a time: a map of named animation sets, one of
// them played by a frame counter, cross-faded from the frame drawn before.
//
// Overriding one form of an overloaded operation (SetPosition, MoveBy,
// SetScale, ...) hides the others in the subclass: add
// `using cObject::SetPosition;` there. The (x, y) forms call the vector form
// through the virtual table, so overriding the vector form covers both.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/sprite_lookup.h"
#include "engine/byte_stream.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "scene/frame_animation.h"

namespace qim {
class cTexture;
}

class cBaseWidget;
class cNode;

// The ten layers of a scene; layer 0 is drawn first.
enum ObjectLayer : int32_t {
    OBJECT_LAYER_FIRST = 0,
    OBJECT_LAYER_UNITS = 6, // the people, animals and vehicles, drawn by depth
    OBJECT_LAYER_LAST = 9,
    OBJECT_LAYER_COUNT = 10,
};

// One number per object class: what GetType answers, what the factories
// create and the type queries, task filters and messages compare. No class
// has the numbers between them.
enum ObjectTypeId : int32_t {
    OBJECT_TYPE_NONE = 0,
    OBJECT_TYPE_OBJECT = 1,
    OBJECT_TYPE_DECOR = 2,
    OBJECT_TYPE_NODE = 3,
    OBJECT_TYPE_BACK = 4,
    OBJECT_TYPE_PARTICLES_DECOR = 5,
    OBJECT_TYPE_FLY_DECOR = 6,
    OBJECT_TYPE_GAME_OBJECT = 10,
    OBJECT_TYPE_HIGHLIGHT = 13,
    OBJECT_TYPE_COMICS_FRAME = 15,
    OBJECT_TYPE_COMICS_TEXT = 16,
    OBJECT_TYPE_ROAD = 18,
    OBJECT_TYPE_BUILD = 101,
    OBJECT_TYPE_BARRIER = 102,
    OBJECT_TYPE_MAN = 103,
    OBJECT_TYPE_WORKER = 104,
    OBJECT_TYPE_ANIMAL = 105,
    OBJECT_TYPE_ITEM = 108,
    OBJECT_TYPE_PERSON = 109,
    OBJECT_TYPE_WORKER_BASE = 110,
    OBJECT_TYPE_HELICOPTER = 111,
    OBJECT_TYPE_HELIPORT = 112,
    OBJECT_TYPE_BOAT = 113,
    OBJECT_TYPE_SEAPORT = 114,
    OBJECT_TYPE_MEDIC = 116,
    OBJECT_TYPE_HOSPITAL = 117,
    OBJECT_TYPE_TERMINAL = 118,
    OBJECT_TYPE_TRAIN = 119,
    OBJECT_TYPE_MARAUDER = 121,
    OBJECT_TYPE_DEN = 122,
    OBJECT_TYPE_COP = 123,
    OBJECT_TYPE_POLICE_STATION = 124,
    OBJECT_TYPE_FIREFIGHTER = 125,
    OBJECT_TYPE_FIRE_STATION = 126,
    OBJECT_TYPE_TAP = 128,
    OBJECT_TYPE_CROWD = 132,
    OBJECT_TYPE_MEDIC_PLACE_PLANE = 134,
    OBJECT_TYPE_MAP_POINT = 135,
    OBJECT_TYPE_MAP_PATH = 136,
    OBJECT_TYPE_MAP_DESTR = 138,
    OBJECT_TYPE_BONFIRE = 140,
    OBJECT_TYPE_PLANE = 141,
    OBJECT_TYPE_DELIVER_PLACE_PLANE = 142,
    OBJECT_TYPE_GENERATOR = 144,
    OBJECT_TYPE_BUILD_PLACE = 146,
    OBJECT_TYPE_BONUS = 147,
    OBJECT_TYPE_MAP_WATER = 148,
    OBJECT_TYPE_FINISH_BASE = 149,
    OBJECT_TYPE_BEACON = 150,
    OBJECT_TYPE_DIRTY_WATER = 151,
    OBJECT_TYPE_TRIGGER = 152,
    OBJECT_TYPE_OFFROAD = 153,
    OBJECT_TYPE_GARAGE = 154,
    OBJECT_TYPE_KENNEL = 155,
    OBJECT_TYPE_RESCUE_DOG = 156,
    OBJECT_TYPE_GOAF = 157,
    OBJECT_TYPE_CRANE = 158,
    OBJECT_TYPE_CRANE_BASE = 159,
    OBJECT_TYPE_SNAKE = 160,
    OBJECT_TYPE_LIFT = 161,
    OBJECT_TYPE_LIFTBASE = 162,
    OBJECT_TYPE_COLLECTIBLE = 163,
    OBJECT_TYPE_TRANSFORMATOR = 164,
    OBJECT_TYPE_LIGHTHOUSE = 165,
    OBJECT_TYPE_BATSFLOCK = 166,
    OBJECT_TYPE_AIRPORT = 167,
};

// The class name of a type id ("cDecor"); "" for a number no class has.
const char* GetObjectTypeName(int type);

// Codes given to cObject::OnMessage. The parameter is pointer-sized: some
// codes pass a pointer to a record.
enum ObjectMessage : int32_t {
    OBJECT_MSG_STATE_CHANGED = 5100,   // param: const int32_t[2] {old, new}; non-zero reply vetoes
    OBJECT_MSG_ANIMATION_ENDED = 5101, // param: the play mode that ran
    OBJECT_MSG_HOVER_BEGIN = 5102,     // param 0
    OBJECT_MSG_HOVER_END = 5103,       // param 0
    OBJECT_MSG_HOVER_CHANGED = 5104,   // param 0: entered, or the hit code changed
    OBJECT_MSG_WORK_DONE = 5105,       // param 0
    OBJECT_MSG_COMICS_NEXT = 5107,     // reply 0 when there was a step left
    OBJECT_MSG_JOB_QUEUED = 5108,      // param: the job record; a unit will come
    OBJECT_MSG_JOB_ASSIGNED = 5109,    // param: the job record, sent to the unit
    OBJECT_MSG_JOB_CANCELLED = 5110,   // param: the job record
    OBJECT_MSG_UNIT_ARRIVED = 5111,
    OBJECT_MSG_PLANE_OVER = 6000,  // a plane passes over the object it was sent to
    OBJECT_MSG_INCOME_TICK = 7002, // the level's ten-second income tick
};

// The payload every object class writes after its type id and object id in
// a level file or scene buffer: layer, name, kind, tag, data, x, y, angle,
// scale x, scale y (34 bytes plus the three strings). Floats go bit for bit.
struct ObjectRecord {
    int32_t m_iLayer = OBJECT_LAYER_LAST;
    std::string m_sName;
    std::string m_sKind;
    std::string m_sTag;
    int32_t m_iData = 0;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fAngle = 0.0f;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;

    void Write(qim::cByteStream& stream) const;
    // Bytes missing at the end read as zero.
    void Read(qim::cByteStream& stream);
};

// A snapshot of what one frame draws; the frame that fades out keeps one.
struct DrawState {
    std::shared_ptr<qim::cTexture> m_pTexture;       // null: nothing to draw
    qim::sRectF m_Source = {0.0f, 0.0f, 0.0f, 0.0f}; // with the source offset and scale applied
    qim::vec2 m_Pivot = {0.0f, 0.0f};
    qim::vec2 m_Size = {0.0f, 0.0f};
    qim::vec2 m_Position = {0.0f, 0.0f}; // the object's position plus its draw offset
    float m_fAngle = 0.0f;
    qim::vec2 m_Scale = {1.0f, 1.0f};

    // The four corners of the frame scaled, turned and placed: (-pivot),
    // (w - px, -py), (w - px, h - py), (-px, h - py).
    void GetQuad(qim::vec2 out[4]) const;
};

class cObject {
public:
    // The seconds of one fixed step.
    static constexpr float kTickSeconds = 1.0f / 30.0f;

    explicit cObject(cBaseWidget* owner);
    // The children are not deleted; they only forget this parent.
    virtual ~cObject();
    cObject(const cObject&) = delete;
    cObject& operator=(const cObject&) = delete;

    // Fixed 1/30 s step of the animation; starts the cross-fade when the
    // frame moved and sends 5101 when a play-once mode ran out.
    virtual void Update();
    // Runs the fade timer down by dt, not below 0.
    virtual void UpdateFrame(float dt);
    // The current frame axis-aligned and pixel-snapped, with cross-fade and
    // highlight.
    virtual void Draw();
    // The current frame scaled and turned, with cross-fade and highlight.
    virtual void DrawTransformed();
    virtual void DrawEditor();
    virtual void DrawOverlay();
    // Outline of the rectangle and a square at each hot point.
    virtual void DrawDebug();
    virtual int OnMessage(int code, intptr_t param);
    virtual int GetType() const;
    virtual bool IsKindOf(int type) const;
    virtual void SetName(const std::string& name);
    virtual std::string GetName() const;
    virtual void SetKind(const std::string& kind);
    virtual std::string GetKind() const;
    virtual void SetTag(const std::string& tag);
    virtual std::string GetTag() const;
    virtual void SetData(int data);
    virtual int GetData() const;
    // The same state changes nothing; otherwise 5100 with {old, new}, and the
    // state is stored only when the reply is 0.
    virtual void SetState(int state);
    virtual int GetState() const;
    // Reads the ObjectRecord (the layer through the owner), then SetKind.
    virtual bool Load(qim::cByteStream& stream, int version);
    virtual bool Save(qim::cByteStream& stream);
    // False for a sprite without texture (the lookup logs it).
    virtual bool AddAnimation(const std::string& name, const std::string& sprite);
    // Switches to the set and restarts it in the mode; an unknown name
    // leaves the object without a set.
    virtual void StartAnimation(const std::string& name, int mode);
    // Switches to the set keeping the play mode and the frame (clamped).
    virtual void SetAnimation(const std::string& name);
    // Null without a current set.
    virtual const SpriteInfoEx* GetAnimationSet() const;
    virtual std::string GetAnimationName() const;
    virtual void SetPlayMode(int mode, bool restart);
    virtual int GetPlayMode() const;
    virtual bool IsStopped() const;
    virtual bool IsLooping() const;
    // The factor of the 1/30 s step in Update.
    virtual float GetAnimationSpeed() const;
    virtual void SetFadeTime(float seconds);
    virtual float GetFadeTime() const;
    virtual int GetFrameCount() const;
    // Shows the frame (clamped into the set) and stops.
    virtual void SetFrame(int frame);
    virtual int GetFrame() const;
    // The mask's bits of the colour come from the object, the others from
    // the owner's scene colour.
    virtual void SetColor(uint32_t color, uint32_t mask);
    virtual uint32_t GetColor() const;
    virtual void SetHighlight(float highlight);
    virtual float GetHighlight() const;
    virtual qim::vec2 GetPosition() const;
    // What the owner sorts a layer by (larger y first).
    virtual qim::vec2 GetSortPoint() const;
    // The frame's rectangle around its pivot; a negative frame is the
    // current one. Without a set: zero size at the position; a frame the set
    // lacks: all zero.
    virtual qim::sRectF GetRect(int frame) const;
    virtual float GetAngle() const;
    virtual void SetScale(const qim::vec2& scale);
    void SetScale(float x, float y) { SetScale(qim::vec2{x, y}); }
    virtual qim::vec2 GetScale() const;
    // The four corners of the frame scaled, turned and placed; all zero
    // without a set or for a frame the set lacks.
    virtual void GetQuad(qim::vec2 out[4], int frame) const;
    // A hit code; 0 is no hit.
    virtual int HitTest(const qim::vec2& point) const;
    virtual DrawState GetDrawState() const;
    // Position plus offset of each hot point of the current set with the id
    // (0xFFrrggbb), in the set's order.
    virtual std::vector<qim::vec2> GetHotPoints(uint32_t id) const;
    virtual bool HasHotPoint(uint32_t id) const;
    // In the editor the children move along.
    virtual void SetPosition(const qim::vec2& position);
    void SetPosition(float x, float y) { SetPosition(qim::vec2{x, y}); }
    virtual void MoveBy(const qim::vec2& delta);
    void MoveBy(float dx, float dy) { MoveBy(qim::vec2{dx, dy}); }
    virtual void SetAngle(float angle);
    virtual void SetSourceScale(const qim::vec2& scale);
    void SetSourceScale(float x, float y) { SetSourceScale(qim::vec2{x, y}); }
    virtual void SetDrawOffset(const qim::vec2& offset);
    void SetDrawOffset(float x, float y) { SetDrawOffset(qim::vec2{x, y}); }
    virtual void SetSourceOffset(const qim::vec2& offset);
    void SetSourceOffset(float x, float y) { SetSourceOffset(qim::vec2{x, y}); }
    virtual bool IsAvailable() const;
    // The node takes this object's id as its data and this object as parent.
    virtual void AttachChild(cNode* node);
    // The node forgets its parent even when it is not a child here.
    virtual void DetachChild(cNode* node);
    virtual void DetachAllChildren();
    // Only takes the node off the list (a parent's bookkeeping; the node's
    // own pointer is left alone).
    void ForgetChild(cNode* node);

    // For the owner widget, which hands out ids and keeps the object in the
    // list of its layer (-1 once taken out of the scene): these only store
    // the fields.
    cBaseWidget* GetOwner() const { return m_pOwner; }
    int GetId() const { return m_iId; }
    void SetId(int id) { m_iId = id; }
    int GetLayer() const { return m_iLayer; }
    void StoreLayer(int layer) { m_iLayer = layer; }

    const std::vector<cNode*>& GetChildren() const { return m_vChildren; }
    const qim::vec2& GetSourceScale() const { return m_SourceScale; }
    const qim::vec2& GetDrawOffset() const { return m_DrawOffset; }
    const qim::vec2& GetSourceOffset() const { return m_SourceOffset; }
    uint32_t GetOwnColor() const { return m_uColor; }
    uint32_t GetColorMask() const { return m_uColorMask; }
    float GetFadeTimer() const { return m_fFadeTimer; }
    const DrawState& GetPreviousDrawState() const { return m_PrevDrawState; }
    const cFrameAnimation& GetFrameCounter() const { return m_Animation; }

protected:
    // The batch of the owner (the application's when there is no owner).
    qim::cRenderBatch* GetBatch() const;
    bool IsOwnerInEditor() const;
    // The frame's index when the current set has it (a negative frame is the
    // current one); -1 otherwise.
    int ValidFrame(int frame) const;
    // Fade timer = fade time and the current frame as the one fading out.
    void BeginFade();
    // The highlight pass around a draw of the current frame.
    void BeginHighlight(qim::cRenderBatch* batch) const;
    void EndHighlight(qim::cRenderBatch* batch) const;
    // Six vertices of a quad (corners 0, 1, 3 and 3, 1, 2); false when the
    // batch has no room.
    static bool AddTurnedQuad(qim::cRenderBatch* batch, const std::shared_ptr<qim::cTexture>& texture,
                              const qim::vec2 quad[4], const qim::sRectF& uv, uint32_t color);

    cBaseWidget* m_pOwner;
    int32_t m_iLayer;
    int32_t m_iId;
    std::string m_sName;
    std::string m_sKind;
    std::string m_sTag;
    int32_t m_iData;
    int32_t m_iState;
    qim::vec2 m_Position;
    float m_fAngle;
    qim::vec2 m_Scale;
    qim::vec2 m_SourceScale;
    qim::vec2 m_DrawOffset;
    qim::vec2 m_SourceOffset;
    // Sets by name. Map nodes never move, so the current set may point into
    // it; each set shares its sprite's blocks, so scripts that run again
    // cannot free what it reads.
    std::map<std::string, SpriteInfoEx> m_Animations;
    const SpriteInfoEx* m_pCurrentSet;
    std::string m_sAnimationName;
    cFrameAnimation m_Animation;
    float m_fFadeTime;
    float m_fFadeTimer;
    DrawState m_PrevDrawState;
    uint32_t m_uColor;
    uint32_t m_uColorMask;
    float m_fHighlight;
    std::vector<cNode*> m_vChildren; // not owned
};

// Colour with its alpha replaced by alpha x 255, truncated into 0..255;
// an alpha at or above the colour's own keeps it unchanged.
uint32_t FadeColor(uint32_t color, float alpha);
