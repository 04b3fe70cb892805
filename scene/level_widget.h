#pragma once

// The scene of a playable level, the base of the game's level screen. On
// top of the scene widget it keeps the level's tasks and recounts them on
// the scene event 5504 (task done, task undone, level end), the level's
// resources and the queue of paid jobs that units carry out, the level's
// highlight and road with the road queries that give units their paths, a
// progress-bar sprite and object hints, the game mode, an effect layer, and
// opens the level with its talk or its window.
//
// The level screen of the game derives from it and answers the questions
// only it can: how far a task has come, and the night and light rules.
//
// Files: version 300 or older files have every object moved 171 units to
// the right on loading; a file without highlight or road gets them.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "app/sprite_lookup.h"
#include "engine/byte_stream.h"
#include "engine/math2d.h"
#include "scene/effect_layer.h"
#include "scene/game_object.h"
#include "scene/level_services.h"
#include "scene/resource_amounts.h"
#include "scene/road.h"
#include "scene/scene_widget.h"
#include "scene/sprite.h"

class cHighlight;

// One task of a level.
struct LevelTask {
    // The ObjectTypeId counted, or a pseudo type of 1000 or more.
    int32_t m_iType = 0;
    // A further filter, such as a kind; may be empty.
    std::string m_sSubType;
    // The count to reach; 0: the count must fall to 0.
    int32_t m_iTarget = 0;
    // Kept for the level screen (the minimum level of a building to count).
    int32_t m_iFlag = 0;
    // The key of the task's text.
    std::string m_sName;
    // The count of the last recount.
    int32_t m_iProgress = 0;
};

// Target above 0 reached, or target 0 and nothing left; as unsigned counts.
bool IsLevelTaskDone(const LevelTask& task);

// A paid order waiting for, or carried out by, a unit. The level owns the
// records; they never move while they exist. Units keep a LevelJobHandle,
// which turns empty when the job is cancelled or removed.
struct LevelJob : public std::enable_shared_from_this<LevelJob> {
    cGameObject* m_pObject = nullptr; // the object served
    cObject* m_pUnit = nullptr;       // set by the level screen; null while queued
    int32_t m_iValue = 0;             // the order's code (QueueJob's second argument)
    int32_t m_iUnitType = 0;          // the ObjectTypeId of the unit needed
    // What was really paid: nothing when the stock could not pay.
    ResourceAmounts m_Price;

    bool operator==(const LevelJob& other) const {
        return m_pObject == other.m_pObject && m_pUnit == other.m_pUnit && m_iValue == other.m_iValue &&
               m_iUnitType == other.m_iUnitType && m_Price == other.m_Price;
    }
};

typedef std::weak_ptr<LevelJob> LevelJobHandle;
typedef std::list<std::shared_ptr<LevelJob>> LevelJobList;

// Whether a game object counts for a road query; an empty filter takes all.
typedef std::function<bool(cGameObject*)> ObjectFilter;

// The level widget's game modes (the player's data names them "single",
// "relax" and anything else).
enum LevelGameMode : int32_t {
    LEVEL_MODE_NORMAL = 0,
    LEVEL_MODE_SINGLE = 1,
    LEVEL_MODE_RELAX = 2,
};

// The editor flag of road editing.
const int32_t EDITOR_FLAG_ROAD = 8;

// It is the level services of its own scene: game objects made on it ask it
// for routes, resources and popups.
class cLevelWidget : public cBaseWidget, public cLevelServices {
public:
    // The most tasks a level has: the heads-up display has a row for each.
    static constexpr int kMaxTasks = 5;

    explicit cLevelWidget(const std::string& name = "level");
    // Clears the level first: its objects still reach these services.
    ~cLevelWidget() override;

    // Sprites "progress" and "target"; "effect_firework" wanted.
    void InitLevel(const std::string& name) override;
    // Adds a highlight and a road when the file had none; a file of version
    // 300 or older has every object moved 171 units to the right.
    int32_t LoadLevel(qim::cByteStream& stream) override;
    // The game mode, the road's graph, every game object on the road.
    void PrepareLevel() override;
    // Adds 13 (the highlight) and 18 (the road) to the base classes and
    // remembers the last of each.
    cObject* CreateObject(int32_t type, int32_t id) override;
    void ClearLevel() override;
    // Layer 6 sorted, the scene's tick, the effect layer stepped.
    void TickPlay() override;
    // 5504 recounts the tasks, then the scene's handling.
    int OnPlayEvent(int code, intptr_t param) override;
    // A level opened in the editor ends its loading pass in the editor.
    void TickLoading() override;
    // The opening talk, else the window "level".
    int OnEnterPlay() override;
    // Every window closed but the achievement popup.
    int OnLeavePlay() override;
    // In the editor, or about to open in it.
    bool IsEditorMode() const override;
    void SetHintPopupText(HintPopupHandle popup, const std::string& text) override;
    void HideHintPopup(HintPopupHandle popup) override;

    virtual cObject* FindObjectByName(const std::string& name, int layer);
    // Which of n equal sectors holds the vector's angle: sector 0 is centred
    // on +x, they count counter-clockwise.
    virtual uint32_t GetDirectionSector(const qim::vec2& v, int n);
    // A road exists and the editor's road-editing flag is set.
    virtual bool IsRoadEditing();
    // Both selections emptied, the flag set or cleared, toolbar cell 4
    // following it.
    virtual void SetRoadEditing(bool on);

    // Road editing (level_editor.cpp): while it is on, clicks, drags, bands
    // and keys work on the road's points; otherwise the scene editor, except
    // that a second background is refused and a placed node joins the game
    // object under it. The road's graph follows every edit, so paths search
    // the edited road at once.
    void RenderEditor(qim::cRenderBatch* batch) override;
    // The base cells and cell 4, "_road".
    void FillEditorToolbar() override;
    int OnEditorKey(int key) override;
    int OnEditorMouseDown(int button) override;
    int OnEditorMouseUp(int button) override;
    int OnEditorMouseMove(intptr_t position) override;
    // The base handler, then "_road" toggles road editing.
    int OnEditorCommand(int32_t type, const std::string& name, int32_t index) override;

    // The level palette (level_palette.cpp): the level screen's own
    // OnEditorCommand calls it. Categories fill the palette; "crowd",
    // "gen_water0".."gen_water3", "_save", "level_prev", "level_next",
    // "level_down", "level_up" and "level_clear" are run here; the rest ends
    // in cLevelWidget::OnEditorCommand.
    int RunLevelPaletteCommand(int32_t type, const std::string& name, int32_t index);
    // The scene into the level buffer it was started from (else the
    // application's current one), version 301; nothing out of range.
    virtual void SaveCurrentLevel();
    // The application's current level from its buffer, prepared; that
    // buffer is the one saved into from now on. False out of range.
    virtual bool StartLevel();
    // The node joins the crowd as its index-th bound node: tag
    // "crowd_bound", the crowd's data value. The level screen's crowds keep
    // their own list as well.
    virtual void BindCrowdNode(cObject* crowd, cObject* node, int index);
    // The level buffer SaveCurrentLevel writes; -1: the application's
    // current level.
    int32_t GetLevelBufferIndex() const;
    void SetLevelBufferIndex(int32_t index) { m_iLevelBuffer = index; }
    // Posts the level end (5507).
    virtual void FinishLevel();

    // Resources and jobs (level_widget_jobs.cpp).
    // Every stock entry at least the asked one; a stock without entries
    // can pay anything.
    bool HasResources(const ResourceAmounts& asked) override;
    // Subtracts when HasResources, else changes nothing.
    virtual bool SpendResources(const ResourceAmounts& asked);
    virtual void AddResources(const ResourceAmounts& gained);
    // 0: the level screen answers.
    int GetUnitAvailability(cGameObject* object) override;

    // Road queries (level_widget_road.cpp). The from and to objects' road
    // points are what their GetRoadNodes answer; flags 4 (start may be
    // occupied) and 2 (goal may be occupied) come from the two booleans.
    // 1 reachable, 0 not, 2 no candidate of the type.
    virtual int CanReachAnyOfType(cGameObject* from, int32_t type, bool startOccupied, bool goalOccupied,
                                  const ObjectFilter& filter, int layer);
    virtual bool CanReach(cGameObject* from, cGameObject* to, bool startOccupied, bool goalOccupied);
    // Empty when the goal cannot be reached.
    virtual PointList FindPath(cGameObject* from, cGameObject* to, bool startOccupied, bool goalOccupied);
    // To the candidate nearest in road steps (of two on one road point the
    // later in layer and list order); found is null when none is reached.
    virtual PointList FindPathToNearest(cGameObject* from, cGameObject** found, int32_t type, bool startOccupied,
                                        bool goalOccupied, const ObjectFilter& filter, int layer, bool ignoreObstacles);
    // To a road point drawn at random among those between smallest and
    // largest links away.
    virtual PointList FindPathToRoadPoint(cGameObject* from, int largest, int smallest);
    // To the road point nearest the point, and then the point itself.
    virtual PointList FindPathToPoint(cGameObject* from, const qim::vec2& point, bool startOccupied, bool goalOccupied);
    virtual IndexList GetRoadPoints(cObject* object);
    virtual int GetNearestRoadPoint(const qim::vec2& point);
    virtual qim::vec2 SnapToRoad(const qim::vec2& point);
    // The object's road points: those it covers, else the one nearest its
    // position.
    virtual void AttachToRoad(cGameObject* object);
    // The objects' entry points at the ends of the path, each only when it
    // lies more than 2 units from the path's end (always on an empty path);
    // each object is asked with the path's other end as the unit.
    virtual void AddPathEnds(PointList& path, cGameObject* from, cGameObject* to);
    virtual void InvalidateReachability();
    // The object occupies its road points; a game object is attached anew.
    virtual void OnObjectMoved(cObject* object);
    virtual void RemoveFromRoad(cObject* object);

    // Shows the text (the object's own hint for "") next to the object for
    // the seconds before the object's regular refresh takes over; hides the
    // object's popup when there is nothing to show.
    void ShowObjectHint(cGameObject* object, const std::string& text, float seconds) override;
    // Frame 0 of "progress" centred on the point, frame 1 over it filled
    // from the left by the fraction.
    void DrawProgressBar(const qim::vec2& centre, float fraction) override;
    // The target marker.
    const cSprite* GetUnitIconSprite() override;

    // Pays the object's price (a short stock pays nothing), queues the job
    // and tells the object (5108); false for a null object.
    virtual bool QueueJob(cGameObject* object, int32_t value, int32_t unitType);
    // Every queued job equal to this one.
    virtual void RemoveJob(const LevelJob& job);
    // Each job IsJobCancelled picks: 5110 to its object, what was paid back
    // to the stock, the job gone (its unit's handle empty).
    virtual void CancelJobs();
    virtual bool IsJobCancelled(const LevelJob& job);
    // What a cancelled job paid goes back to the stock.
    virtual void RefundJob(const LevelJob& job);
    // The level screen hands queued jobs to free units.
    virtual void ProcessJobs();

    virtual bool IsSingleMode() const;
    virtual bool IsRelaxMode() const;
    virtual bool IsNormalMode() const;

    // Tasks (level_widget_tasks.cpp). Past kMaxTasks a task is left out
    // with a warning: a goal the player cannot see is no goal.
    virtual void AddTask(int32_t type, const std::string& subType, int32_t target, const std::string& name,
                         int32_t flag);
    virtual int32_t GetTaskCount() const;
    // "<name>_<n>" from the dictionary, else the name's text formatted
    // with n, else "not found"; n is what is left to do (the target once
    // done).
    virtual std::string GetTaskText(int index);
    virtual bool IsTaskDone(int index) const;
    // The current count of the task.
    virtual int32_t GetTaskProgress(const LevelTask& task) = 0;
    // The level screen's rules: special rules, the night, lit objects.
    bool IsSpecialRulesLevel() override = 0;
    bool IsNightActive() override = 0;
    bool IsObjectLit(cGameObject* object) override = 0;

    // State.
    cHighlight* GetHighlight() const { return m_pHighlight; }
    cRoad* GetRoad() const { return m_pRoad; }
    cEffectLayer& GetEffectLayer() { return m_EffectLayer; }
    const SpriteInfoEx& GetProgressSprite() const { return m_ProgressSprite; }
    const cSprite& GetTargetSprite() const { return m_TargetSprite; }
    int32_t GetGameMode() const { return m_iGameMode; }
    void SetGameMode(int32_t mode) { m_iGameMode = mode; }
    bool IsOpenInEditor() const { return m_bOpenInEditor; }
    void SetOpenInEditor(bool open) { m_bOpenInEditor = open; }
    const ResourceAmounts& GetResources() const { return m_Resources; }
    void SetResources(const ResourceAmounts& stock) { m_Resources = stock; }
    const LevelJobList& GetJobs() const { return m_Jobs; }
    const std::vector<LevelTask>& GetTasks() const { return m_vTasks; }
    bool IsShowLevelGui() const { return m_bShowLevelGui; }
    void SetShowLevelGui(bool show) { m_bShowLevelGui = show; }
    IndexList& GetRoadPointSelection() { return m_vRoadSelection; }
    PointList& GetRoadPointClipboard() { return m_vRoadClipboard; }
    bool IsWaitingForFirstOrder() const { return m_bWaitingForFirstOrder; }
    void SetWaitingForFirstOrder(bool waiting) { m_bWaitingForFirstOrder = waiting; }
    bool IsLevelEndSuppressed() const { return m_bLevelEndSuppressed; }
    void SetLevelEndSuppressed(bool suppressed) { m_bLevelEndSuppressed = suppressed; }
    bool AreAllTasksDone() const { return m_bAllTasksDone; }

protected:
    // The recount of 5504 for tasks of the type (0 all).
    void RecountTasks(int32_t type);
    // After an edit of the road's points: the graph built anew.
    void OnRoadEdited();
    // flags 4 and 2 from the booleans.
    static int32_t PassFlags(bool startOccupied, bool goalOccupied);
    // The candidates' road points, the later candidate winning a shared
    // point; ascending.
    void CollectCandidatePoints(int32_t type, const ObjectFilter& filter, int layer, IndexList& points,
                                std::vector<cGameObject*>& owners);

    SpriteInfoEx m_ProgressSprite;
    cSprite m_TargetSprite;
    cHighlight* m_pHighlight;
    cEffectLayer m_EffectLayer;
    int32_t m_iGameMode;
    bool m_bOpenInEditor;
    ResourceAmounts m_Resources;
    LevelJobList m_Jobs;
    std::vector<LevelTask> m_vTasks;
    bool m_bShowLevelGui;
    cRoad* m_pRoad;
    IndexList m_vRoadSelection;
    PointList m_vRoadClipboard;
    bool m_bWaitingForFirstOrder;
    bool m_bLevelEndSuppressed;
    bool m_bAllTasksDone;
    int32_t m_iLevelBuffer;
};
