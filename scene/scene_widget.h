#pragma once

// The screen a scene lives on: the played level, the level map and the menu
// backdrop. It owns the scene's objects in ten ordered layers, runs in one of
// four modes and hands every engine call to the current mode's operation,
// creates the base object classes by type id, reads and writes level files,
// keeps a camera with its view matrix, and in play mode updates and hovers
// the objects, turns short left clicks into object clicks and delivers the
// scene events that objects post.
//
// Objects taken out with RemoveObject stay alive (on the removal list) until
// the next ClearLevel or the destructor, so pointers that handlers, events
// and the hover state keep to them never dangle within a scene.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/byte_stream.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "engine/widget.h"
#include "scene/hint_popup.h"
#include "scene/talk_line.h"

class cLevelServices;
class cFloatingTexts;
class cObject;

enum WidgetMode : int32_t {
    WIDGET_MODE_NONE = 0,
    WIDGET_MODE_LOADING = 1,
    WIDGET_MODE_PLAY = 2,
    WIDGET_MODE_EDITOR = 3,
};

// Scene codes given to a scene's OnInput beside the engine's input codes.
// 5500 to 5503 are passed on the spot; the others are queued with PostEvent
// and delivered at the end of the next play-mode tick.
enum SceneEvent : int32_t {
    SCENE_EVENT_LEAVE_MODE = 5500,     // pointer to int32 {old mode, new mode}
    SCENE_EVENT_ENTER_MODE = 5501,     // the same pair
    SCENE_EVENT_EDITOR_COMMAND = 5502, // pointer to the command record
    SCENE_EVENT_OBJECT_CLICK = 5503,   // the clicked object
    SCENE_EVENT_RECOUNT_TASKS = 5504,  // the type id whose count changed; 0 all
    SCENE_EVENT_TASK_DONE = 5505,      // task index
    SCENE_EVENT_TASK_UNDONE = 5506,    // task index
    SCENE_EVENT_LEVEL_END = 5507,      // 0
    SCENE_EVENT_BONUS = 5508,          // the number in the bonus object's kind
    SCENE_EVENT_RESCUE_DOG = 5509,     // 0
    SCENE_EVENT_LEFT_ROAD = 7000,      // the object
    SCENE_EVENT_BARRIER = 7001,        // the object or 0
    SCENE_EVENT_BUILD_DONE = 7003,     // the building
    SCENE_EVENT_TRAIN = 7004,          // the train
    SCENE_EVENT_TRAIN_UPDATE = 7005,   // 0
    SCENE_EVENT_PLANE_STATE = 7006,    // the plane
    SCENE_EVENT_TAP_DONE = 7007,       // the tap's object id
    SCENE_EVENT_MAN_STATE = 7008,      // 0
};

// Bits of the play flags.
enum PlayFlag : int32_t {
    PLAY_FLAG_CLICKS_BLOCKED = 1,
    PLAY_FLAG_HOVER_OFF = 2,
    PLAY_FLAG_LEFT_HELD = 4,
    PLAY_FLAG_OVERLAYS_HIDDEN = 8,
};

// Bits of the editor flag word. A press sets at most one of band and drag,
// a release clears both.
enum EditorFlag : int32_t {
    EDITOR_FLAG_BAND = 1,
    EDITOR_FLAG_DRAG = 2,
    EDITOR_FLAG_INFO = 4,
    // What the scene starts with and every entry into the editor resets to.
    EDITOR_FLAG_DEFAULT = EDITOR_FLAG_INFO,
};

struct sSceneEvent {
    int32_t m_iCode;
    intptr_t m_iParam;
};

// What a toolbar cell, an editor key or the editor's entry asks of the scene.
struct EditorCommand {
    int32_t m_iType;     // an object type id; 0 for a command or a category
    std::string m_sName; // the command, category or template
    int32_t m_iIndex;    // the cell's index in its toolbar
};

typedef std::vector<cObject*> ObjectList;

// In place: the inverse by cofactors; a matrix whose determinant is below
// 1.1920929e-7 in magnitude becomes the identity.
void InvertMatrix(qim::Matrix4& matrix);

class cBaseWidget : public qim::cWidget {
public:
    static constexpr int kLayerCount = 10;

    explicit cBaseWidget(const std::string& name);
    // Deletes every object of the layers and of the removal list, once each.
    ~cBaseWidget() override;

    // The engine's screen calls, dispatched by mode.
    void Render() override;
    void Tick() override;
    void Update(float dt) override;
    // A scene starts loading when it gets the focus.
    void OnFocus() override;
    // Mode 0, the scene cleared, the achievement popup hidden.
    void OnLostFocus() override;
    int OnInput(int code, intptr_t param) override;
    virtual void RenderOverlay(qim::cRenderBatch* batch);
    // 5500 to the old mode's handler (a non-zero answer keeps the mode and is
    // returned), then 5501 to the new one's, whose answer is returned. The
    // same mode as now does nothing.
    virtual int SetMode(int32_t mode);

    // Level files (level_file.cpp).
    virtual void InitLevel(const std::string& name);
    // Clears the scene and builds it from the stream; the file's version.
    // A type CreateObject makes nothing of stops the load there.
    virtual int32_t LoadLevel(qim::cByteStream& stream);
    // Replaces the stream's contents with the scene.
    virtual void SaveLevel(qim::cByteStream& stream, int32_t version);
    // Attaches every node to the object whose id is the node's data.
    virtual void PrepareLevel();

    // Objects and layers.
    // A base class by type id, added with the id (0: the next free one);
    // null for a type the scene does not know.
    virtual cObject* CreateObject(int32_t type, int32_t id);
    // Appends the object to its layer; id 0 hands out the next id.
    virtual void AddObject(cObject* object, int32_t id);
    // Queued; taken out of the layers at the end of the tick.
    virtual void RemoveObject(cObject* object);
    virtual void ClearLevel();
    // Clamped to 0..9; returns the layer the object ends up in.
    virtual int SetObjectLayer(cObject* object, int layer);
    virtual void BringToFront(cObject* object);
    virtual void SendToBack(cObject* object);
    // Stable; the larger sort-point y first.
    virtual void SortLayer(int layer);

    // Queries in layer order, list order within a layer. A negative layer
    // searches all ten, 0..9 that one, 10 or more none.
    // The list ends with 0; an object is listed once for each entry of its type.
    virtual ObjectList FindObjectsByTypes(const int32_t* types, int layer) const;
    virtual ObjectList FindObjectsByType(int32_t type, int layer) const;
    virtual ObjectList FindObjectsKindOf(int32_t type, int layer) const;
    virtual ObjectList FindObjectsByName(const std::string& name, int layer) const;
    virtual ObjectList FindObjectsByKind(const std::string& kind, int layer) const;
    virtual cObject* FindObjectById(int32_t id, int layer) const;

    virtual qim::cRenderBatch* GetSpriteBatch() const;
    virtual void SetColor(uint32_t color);
    virtual uint32_t GetColor() const;
    // Marks the sprite's file texture wanted.
    virtual void RequireTexture(const std::string& sprite);
    // Frames / frames per second; 0 for an unknown sprite or no rate.
    virtual float GetAnimationDuration(const std::string& sprite);

    // Hint popups (scene_widget_hints.cpp).
    // The frame's own place: the text block grown by the style's padding at
    // the anchor plus its shift, moved left of the anchor when it would
    // pass x 1024 and below it when it would pass y 468.
    qim::sRectF GetOwnHintPopupRect(const HintPopup& popup) const;
    // Where it is drawn: its own place or the nearest one clear of the
    // shown windows' panels, of the keep-clear rectangle and of the popups
    // shown before it, inside the visible screen.
    virtual qim::sRectF GetHintPopupRect(const HintPopup& popup) const;
    virtual void RenderHintPopup(const HintPopup& popup);
    virtual HintPopupHandle ShowHintPopupAt(const std::string& text, const qim::vec2& point);
    // A new popup fading in; none without a style.
    virtual HintPopupHandle ShowHintPopup(const std::string& text, const HintAnchor& anchor);
    // The new text laid out in the same popup.
    virtual void SetHintPopupText(HintPopupHandle handle, const std::string& text);
    // Fades the popup out from full opacity; the handle is spent.
    virtual void HideHintPopup(HintPopupHandle handle);
    // The style from a label and a frame of a window; with either missing
    // (logged) the style stays.
    virtual void SetHintPopupStyle(const std::string& window, const std::string& label, const std::string& frame);

    // Camera and view transforms (scene_widget_camera.cpp).
    // Clamps zoom and camera and rebuilds the view matrix.
    virtual void UpdateView();
    // Window client pixels (y down) to virtual units (y up).
    virtual qim::vec2 ScreenToVirtual(const qim::vec2& point) const;
    virtual qim::vec2 VirtualToWorld(const qim::vec2& point) const;
    // The origin through the view matrix; width and height as they are.
    virtual qim::sRectF WorldRectToVirtual(const qim::sRectF& rect) const;
    virtual qim::vec2 WorldToVirtual(const qim::vec2& point) const;
    virtual qim::vec2 GetCursorWorldPosition() const;
    virtual void SetLevelSize(float width, float height);
    virtual void SetCameraPosition(float x, float y);
    virtual void SetCameraOffset(float x, float y);
    virtual void SetZoom(float zoom);

    // Play mode (scene_widget_play.cpp).
    // A rising text, when the scene keeps floating texts (the base keeps none).
    virtual void AddFloatingText(const std::string& text, const qim::vec2& point);
    // (x, y + half the current frame's height); (0, 0) for null.
    virtual qim::vec2 GetObjectTopCentre(const cObject* object) const;
    // Loading mode (scene_widget_loading.cpp): the texture registry brought
    // in line with what the scene wants, one changed texture per tick, with
    // the window "loading" over a black screen and its percentage; then
    // play mode.
    virtual void RenderLoading(qim::cRenderBatch* batch);
    virtual void TickLoading();
    virtual int OnLoadingEvent(int code, intptr_t param);
    virtual void RenderPlay(qim::cRenderBatch* batch);
    virtual void RenderLayerHook(qim::cRenderBatch* batch, int layer);
    // The objects of one layer through the batch, flushed; nothing for an
    // empty layer or without a batch.
    void DrawLayerObjects(qim::cRenderBatch* batch, int layer);
    virtual void RenderOverlayHook(qim::cRenderBatch* batch);
    virtual void TickPlay();
    virtual int OnPlayEvent(int code, intptr_t param);
    // The level name as a number is above 649.
    virtual bool IsExtraLevel() const;
    virtual bool IsPlayMode() const;
    virtual int OnEnterPlay();
    virtual int OnLeavePlay();
    // Queued only in play mode; dropped otherwise.
    virtual void PostEvent(int32_t code, intptr_t param);
    virtual int OnObjectClick(cObject* object);
    virtual void BeginCutscene();
    virtual void EndCutscene();
    // Sets the scroll velocity while the cursor rests within an edge margin.
    virtual void UpdateEdgeScroll();

    // Talk dialogs (scene_widget_talk.cpp): the opening talk (list 0) and
    // the closing talk (list 1) in the window "talk", one line per click.
    // Empties both lists, back to the opening talk, the window's frames and
    // texts hidden and its portraits cleared.
    virtual void ClearTalks();
    // The character's face alone ("<character>_face").
    virtual void AddTalkMessage(int side, const std::string& character, const std::string& text);
    // Face, eye ("<character>_eye", or "<character>_eye_<eyes>") and mouth
    // ("<character>_mouth").
    virtual void AddTalkMessageAnimated(int side, const std::string& character, const std::string& eyes,
                                        const std::string& text);
    // The current list is empty or every line has been shown.
    virtual bool IsTalkFinished() const;
    virtual void ShowNextTalkMessage();
    // Pauses the scene, shows "talk" with both speakers and the first line.
    virtual void StartTalk();
    // Unpauses and shows "level"; after the opening talk the closing one is
    // next, after the closing talk the level ends (5507).
    virtual void EndTalk();
    // Editor mode (scene_editor.cpp): every object of the visible layers on
    // a grey backdrop, picked by click or band, dragged, nudged, turned,
    // scaled, mirrored, re-layered, copied, pasted and deleted; palette
    // items placed; the view panned.
    virtual void RenderEditor(qim::cRenderBatch* batch);
    // Edge scrolling, then every object updated and hover-tested.
    virtual void TickEditor();
    // Keys, buttons and moves; 5500 closes the windows, 5501 opens the
    // editor afresh, 5502 runs the command record.
    virtual int OnEditorEvent(int code, intptr_t param);
    virtual bool IsEditorMode() const;
    // Objects of the unfrozen, unhidden layers, layer 0 first, whose rect
    // strictly contains the point (or overlaps the rect); the list emptied
    // first. The count.
    virtual int PickObjectsAt(ObjectList& out, const qim::vec2& point);
    virtual int PickObjectsInRect(ObjectList& out, const qim::sRectF& rect);
    // The same walk: each object at the point leaves the list when in it,
    // else joins it.
    virtual int TogglePickAt(ObjectList& list, const qim::vec2& point);
    // Any listed object's rect holds the point; no layer filter.
    virtual bool IsPointOnObjects(const ObjectList& list, const qim::vec2& point);
    virtual bool IsSelected(const cObject* object) const;
    virtual int OnEditorKey(int key);
    // 0 left, 1 middle, 2 right.
    virtual int OnEditorMouseDown(int button);
    virtual int OnEditorMouseUp(int button);
    virtual int OnEditorMouseMove(intptr_t position);

    // Editor toolbars and commands (scene_editor_toolbar.cpp): the window
    // "editor" holds the command toolbar "first" and the palette "second".
    // The command at once (no queue) through OnEditorEvent; its answer.
    virtual int PostEditorCommand(int32_t type, const std::string& name, int32_t index);
    virtual void ClearPalette();
    // A picture without sprite or texture adds nothing.
    virtual void AddPaletteItem(const std::string& picture, int32_t type, const std::string& templ, int frame);
    // A decor cell ("simple=" for one frame, else "anim=") for each number
    // whose formatted name is a sprite; with the back cell first, the
    // palette is cleared before.
    virtual void AddNumberedPaletteItems(const std::string& format, int first, int last, bool withBack);
    // Selects or unselects the cell without notice.
    virtual void SetToolbarItemState(const std::string& toolbar, int index, bool state);
    // Every cell unselected and enabled.
    virtual void ResetToolbar(const std::string& toolbar);
    // "_info", "_freeze", "_save", "_sort"; cell 0 follows the information
    // display.
    virtual void FillEditorToolbar();
    // Each scene handles its own names and passes the rest on; the base
    // plays the click, arms items (type not 0) and runs "_info", "_freeze"
    // and "_sort". 0.
    virtual int OnEditorCommand(int32_t type, const std::string& name, int32_t index);
    // On: the hovered object gets 5103 and is forgotten, and no hover test
    // runs until it is turned off.
    virtual void LockHover(bool on);

    // State.
    int32_t GetMode() const { return m_iMode; }
    // The loading pass: the textures passed so far, and the registry name
    // the next tick looks at (empty once the pass is over).
    int32_t GetLoadedCount() const { return m_iLoadedCount; }
    const std::string& GetNextLoadName() const { return m_sNextLoadName; }
    const std::string& GetLevelName() const { return m_sLevelName; }
    int32_t GetLastObjectId() const { return m_iLastObjectId; }
    // Why the last LoadLevel stopped before the file's last record (the
    // record and what was wrong); empty when the level loaded whole.
    const std::string& GetLoadFault() const { return m_sLoadFault; }
    void SetLastObjectId(int32_t id) { m_iLastObjectId = id; }
    // Empty for a layer outside 0..9.
    const ObjectList& GetLayer(int layer) const;
    const ObjectList& GetRemovalList() const { return m_vRemoved; }
    // The number of objects in the ten layers.
    size_t GetObjectCount() const;
    int32_t GetLayerBlendMode(int layer) const;

    cObject* GetHoveredObject() const { return m_pHovered; }
    int32_t GetHoverCode() const { return m_iHoverCode; }
    bool IsHoverLocked() const { return m_bHoverLocked; }
    int32_t GetPlayFlags() const { return m_iPlayFlags; }
    void SetPlayFlags(int32_t flags) { m_iPlayFlags = flags; }
    float GetDragDistance() const { return m_fDragDistance; }
    float GetBarHeight() const { return m_fBarHeight; }
    float GetBarSpeed() const { return m_fBarSpeed; }
    const std::vector<sSceneEvent>& GetEventQueue() const { return m_vEvents; }

    float GetLevelWidth() const { return m_fLevelWidth; }
    float GetLevelHeight() const { return m_fLevelHeight; }
    const qim::Matrix4& GetViewMatrix() const { return m_mView; }
    const qim::vec2& GetCameraPosition() const { return m_vCamera; }
    const qim::vec2& GetCameraOffset() const { return m_vCameraOffset; }
    const qim::vec2& GetScrollVelocity() const { return m_vScrollVelocity; }
    void SetScrollVelocity(const qim::vec2& velocity) { m_vScrollVelocity = velocity; }
    float GetZoom() const { return m_fZoom; }
    float GetZoomTarget() const { return m_fZoomTarget; }
    void SetZoomTarget(float zoom) { m_fZoomTarget = zoom; }
    // Left, right, top, bottom, in virtual units.
    void SetEdgeScrollMargins(float left, float right, float top, float bottom);

    int32_t GetEditorFlags() const { return m_iEditorFlags; }
    void SetEditorFlags(int32_t flags) { m_iEditorFlags = flags; }
    ObjectList& GetSelection() { return m_vSelection; }
    const qim::sRectF& GetEditorBand() const { return m_EditorBand; }
    void SetEditorBand(const qim::sRectF& band) { m_EditorBand = band; }
    qim::cByteStream& GetClipboard() { return m_Clipboard; }
    int32_t GetArmedType() const { return m_iArmedType; }
    const std::string& GetArmedTemplate() const { return m_sArmedTemplate; }
    const qim::vec2& GetPasteOffset() const { return m_vPasteOffset; }
    // Layers outside 0..9 read false and ignore writes.
    bool IsLayerFrozen(int layer) const;
    void SetLayerFrozen(int layer, bool frozen);
    bool IsLayerHidden(int layer) const;
    void SetLayerHidden(int layer, bool hidden);

    // What the scene's game objects ask of their level: the services the
    // level screen installed, else the default. Never null.
    cLevelServices* GetLevelServices() const { return m_pLevelServices; }

    const std::list<HintPopup>& GetHintPopups() const { return m_HintPopups; }
    // Null for a handle that names no shown popup.
    const HintPopup* FindHintPopup(HintPopupHandle handle) const;
    const HintPopupStyle& GetHintPopupStyle() const { return m_HintStyle; }
    void AssignHintPopupStyle(const HintPopupStyle& style) { m_HintStyle = style; }
    // A part of the screen that popups keep clear of, a menu open over an
    // object: a popup that would overlap it stands above it (below when
    // there is no room above). A rectangle of no width keeps nothing clear.
    void SetHintKeepClear(const qim::sRectF& rect) { m_HintKeepClear = rect; }
    const qim::sRectF& GetHintKeepClear() const { return m_HintKeepClear; }

    const std::vector<TalkLine>& GetTalkLines(int list) const { return m_avTalkLines[list == 0 ? 0 : 1]; }
    int32_t GetTalkSelector() const { return m_iTalkSelector; }
    // Which list AddTalkMessage fills, and which one runs.
    void SetTalkSelector(int32_t selector) { m_iTalkSelector = selector; }
    int32_t GetTalkIndex() const { return m_iTalkIndex; }
    bool IsTalkRunning() const { return m_bTalkRunning; }

    // Null until a subclass makes one.
    cFloatingTexts* GetFloatingTexts() const { return m_pFloatingTexts.get(); }
    // Rising texts in the font from now on.
    void CreateFloatingTexts(const std::string& fontName);

protected:
    // The level screen installs itself when it is made, before its first
    // object; null goes back to the default.
    void SetLevelServices(cLevelServices* services);
    // Hands the view matrix to the renderer as the world transform, so the
    // 2D projection's pixel-centre correction still applies after it.
    static void ApplyViewMatrix(const qim::Matrix4& matrix);
    // Edges of the visible part of the virtual screen for the window, as
    // ScreenToVirtual uses them: the margin and its truncated edges.
    static void GetVirtualEdges(float& margin, int& left, int& right);
    // The client size the conversions use: the renderer's screen, else the
    // virtual screen's.
    static void GetClientSize(float& width, float& height);
    // Bumped by every ClearLevel: loops that call handlers stop when it
    // changes under them, since the objects they walk are gone.
    uint32_t GetClearGeneration() const { return m_uClearGeneration; }

    int32_t m_iMode;
    std::string m_sLevelName;
    int32_t m_iLastObjectId;
    std::string m_sLoadFault;
    ObjectList m_aLayers[kLayerCount];
    ObjectList m_vRemoved;
    int32_t m_aLayerBlend[kLayerCount];
    uint32_t m_uColor;

    cObject* m_pHovered;
    int32_t m_iHoverCode;
    bool m_bHoverLocked;

    float m_fLevelWidth;
    float m_fLevelHeight;
    qim::Matrix4 m_mView;
    qim::vec2 m_vCamera;
    qim::vec2 m_vScrollVelocity;
    qim::vec2 m_vCameraOffset;
    float m_fZoom;
    float m_fZoomTarget;
    float m_fEdgeLeft;
    float m_fEdgeRight;
    float m_fEdgeTop;
    float m_fEdgeBottom;

    int32_t m_iPlayFlags;
    float m_fDragDistance;
    qim::vec2 m_vPressPosition;
    float m_fBarHeight;
    float m_fBarSpeed;
    std::vector<sSceneEvent> m_vEvents;

    int32_t m_iEditorFlags;
    ObjectList m_vSelection;
    qim::sRectF m_EditorBand;
    qim::cByteStream m_Clipboard;
    int32_t m_iArmedType;
    std::string m_sArmedTemplate;
    qim::vec2 m_vLastCursor;
    qim::vec2 m_vPasteOffset;
    cLevelServices* m_pLevelServices;
    bool m_abFrozenLayers[kLayerCount];
    bool m_abHiddenLayers[kLayerCount];

    std::list<HintPopup> m_HintPopups;
    HintPopupStyle m_HintStyle;
    HintPopupHandle m_hLastHintPopup;
    qim::sRectF m_HintKeepClear{0.0f, 0.0f, 0.0f, 0.0f};

    std::vector<TalkLine> m_avTalkLines[2];
    int32_t m_iTalkSelector;
    int32_t m_iTalkIndex;
    bool m_bTalkRunning;

    std::unique_ptr<cFloatingTexts> m_pFloatingTexts;

    int32_t m_iLoadedCount;
    std::string m_sNextLoadName;
    // The editor's pickable layers: neither frozen nor hidden.
    bool IsLayerPickable(int layer) const;
    // Band and drag ended, the band zeroed.
    void EndEditorGesture();
    // A band of no size at the point.
    void BeginEditorBand(const qim::vec2& point);
    // While a band is drawn: its far corner at the cursor; true then.
    bool StretchEditorBand(const qim::vec2& cursor);

private:
    void DeliverEvents();
    // The object under the cursor now (the last hit in drawing order) and
    // its hit code; none while the hover is locked or off.
    cObject* FindHoverCandidate(const qim::vec2& cursor, int32_t& code) const;
    // The hovered object becomes the candidate, with the hover messages;
    // false when a handler cleared the scene.
    bool ChangeHover(cObject* candidate, int32_t code);
    // A press or release acts on what is under the cursor at that moment,
    // not on what the last tick saw: the pointer may have come there since.
    bool RefreshHover();
    // Alpha by fade speed x 3 / 30 a tick; gone at 0.
    void FadeHintPopups();
    HintPopup* FindHintPopupRecord(HintPopupHandle handle);
    // The line's text in the dictionary; "" for an unknown key.
    static std::string TalkText(const std::string& key);
    void AddTalkLine(const TalkLine& line);
    // Every object of the layers and the removal list, deleted once each.
    void DeleteAllObjects();
    static bool SearchesLayer(int layer, int query);
    // The objects of the layers searched that the test accepts, in layer order.
    template <class Test>
    ObjectList CollectObjects(int layer, Test test) const;

    uint32_t m_uClearGeneration;
};
