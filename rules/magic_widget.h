#pragma once

// The game's level screen, the scene named "level" on which every level is
// played. One exists for the program's run; the application object makes it
// once loading is over (through the screen factory) and it is reachable
// through GetMagicWidget() from then on.
//
// On top of the level widget it keeps the rules of a played level: the
// factory of the game's object classes, the set-up of a level from its
// script (start stock, music, time limit, building permissions, tasks and
// talks), the preparation of a loaded level (units get their homes and
// rescue states, vehicles their docking points, crowds and meteor points
// are gathered), and the player's orders: a click on an object pays and
// queues its job, the nearest free unit is sent, a right click calls back
// the units still on their way and refunds what was paid.
//
// It is the objects' cLevelRules and installs itself as such.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/level_script_records.h"
#include "engine/math2d.h"
#include "engine/tween.h"
#include "objects/effects/level_effects.h"
#include "objects/level_rules.h"
#include "rules/fire_spread.h"
#include "rules/level_end.h"
#include "rules/level_orders.h"
#include "rules/level_script_logic.h"
#include "rules/level_setup.h"
#include "rules/level_tick.h"
#include "rules/quakes_and_switches.h"
#include "rules/timed_bonuses.h"
#include "rules/weather_night.h"
#include "scene/level_widget.h"
#include "scene/light_spots.h"
#include "scene/training.h"

class cBuild;
class cMan;
struct ParticleEmitter;

namespace qim {
class cSound;
}

// The task kinds that count no object type.
enum LevelTaskKind : int32_t {
    TASK_ALL_FIRES_OUT = 1000,
    TASK_TRAIN_THROUGH = 1001,
    TASK_PLANE_GONE = 1002,
    TASK_EXIT_REACHED = 1003,
    TASK_LIFT_EVACUATED = 1004,
    TASK_BOAT_EVACUATED = 1005,
    TASK_OFFROAD_EVACUATED = 1006,
    TASK_SWARM_DONE = 1007,
};

// A random order of the pointers with the game's generator: for each i from
// 0, element i + 1 is swapped with element (draw mod (i + 2)). Fewer than two
// elements draw nothing.
void ShuffleObjects(cObject** first, cObject** last);

// Filters on a list of objects.
namespace ObjectListFilter {
// Keeps the objects at home (state 1).
void KeepIdle(ObjectList& list);
} // namespace ObjectListFilter

// The road-query filters of orders: a unit that can take an order now, and
// one that counts as on duty.
bool CanTakeOrderFilter(cGameObject* object);
bool IsOnDutyFilter(cGameObject* object);

class cMagicWidget : public cLevelWidget, public cLevelRules {
public:
    // Seconds a blocked route is previewed.
    static constexpr float kPathPreviewSeconds = 0.7f;
    // Seconds a click's hint stays up.
    static constexpr float kClickHintSeconds = 4.0f;

    // Screen "level"; installs itself as the current level screen and as the
    // level rules.
    cMagicWidget();
    // Lets go of both installations and of the ambient sound.
    ~cMagicWidget() override;

    // Focus (level_start.cpp): the level starts, loads its textures, its
    // tasks are counted; losing the focus clears it.
    void OnFocus() override;
    void OnLostFocus() override;
    // Unless the GUI is hidden, the level's overlays and the flights over
    // the windows.
    void RenderOverlay(qim::cRenderBatch* batch) override;
    // The flights by the frame time, then the scene's frame.
    void Update(float dt) override;
    // The level's effects after the objects of each layer.
    void RenderLayerHook(qim::cRenderBatch* batch, int layer) override;
    // A meteor of the shower has landed there.
    virtual void OnMeteorImpact(const qim::vec2& point);
    // The dust, meteors, markers and flights of the level (installed as
    // GetLevelEffects() while this screen exists).
    cLevelEffects& GetEffects() { return m_Effects; }

    // Set-up from the level script (level_setup.cpp). Inside a load it runs
    // the whole set-up; called on a loaded level (the editor's rename) it
    // only stores the name.
    void InitLevel(const std::string& name) override;
    int32_t LoadLevel(qim::cByteStream& stream) override;
    // Maps the record's task name to its kind, sub-type and target.
    virtual void AddLevelTask(const TaskRecord& record);
    // Marks the textures every level may show wanted.
    virtual void PreloadLevelData();

    // Starting (level_start.cpp).
    // False for an index outside the level list; else the level loaded from
    // its buffer, prepared, its music playing, the timer held until the
    // first order.
    bool StartLevel() override;
    // What gaining the focus does and every restart must do: StartLevel,
    // the loading mode, and the full recount of the tasks. StartLevel's
    // answer.
    virtual bool BeginLevel();
    // The scene into its level buffer as version 301.
    void SaveCurrentLevel() override;
    void PrepareLevel() override;

    // The editor (magic_widget_developer.cpp): the 4:3 frame and, with the
    // information display, the level's index and name; Tab plays the edited
    // level from its start, R restarts it, B stops the particle barriers, P
    // shows or hides the road marks, Q straightens the first selected
    // object; a placed item joins the building it lies in, a placed node
    // becomes the centre of the crowds whose area holds it; the level
    // palette, whose new crowds take their nodes at once.
    void RenderEditor(qim::cRenderBatch* batch) override;
    int OnEditorKey(int key) override;
    int OnEditorMouseDown(int button) override;
    int OnEditorCommand(int32_t type, const std::string& name, int32_t index) override;
    // The developer's keys in play: Tab opens the editor on the level
    // restarted from its buffer (true: the key is taken); the arrows move
    // the worker base, 1 to 4 add food, wood, money or gas (Shift takes),
    // B rolls the fog in (Shift out), D clears it, E puts the worker base
    // back on the road, F ends the level, G sets the buildings on fire, P
    // shows or hides the road's marks, T shakes the ground.
    virtual bool OnDeveloperKey(int key);
    void BindCrowdNode(cObject* crowd, cObject* node, int index) override;

    // The factory (magic_widget.cpp): the scene's types, then the game's
    // classes by type id; null for any other id.
    cObject* CreateObject(int32_t type, int32_t id) override;
    // A decoration goes to layer 3.
    void AddObject(cObject* object, int32_t id) override;
    void ClearLevel() override;
    // The scene's step, then the level's rules in their order.
    void TickPlay() override;
    // A right-button press calls back the orders not yet started.
    int OnPlayEvent(int code, intptr_t param) override;

    // Orders (level_orders.cpp).
    int OnObjectClick(cObject* object) override;
    // 1 a unit can come, 0 units exist but none reaches the object, 2 none
    // of the kind exists.
    int GetUnitAvailability(cGameObject* object) override;
    bool IsJobCancelled(const LevelJob& job) override;
    // What was paid back to the stock alone (no income, no score), and the
    // resource tasks recounted.
    void RefundJob(const LevelJob& job) override;
    // Each waiting job to the nearest unit of its kind that can take it.
    void ProcessJobs() override;
    virtual bool HasFreeUnitFor(cGameObject* object);
    virtual bool HasIdleUnitFor(cGameObject* object);
    // The person walks to the nearest finish base, which becomes its home.
    virtual bool SendToFinishBase(cMan* person);
    // The dictionary's text of the unit kind that is missing for the object.
    virtual std::string GetNeedMoreHint(cGameObject* object);

    // Timer and results (level_tick.cpp). Stars 1 to 3 by the alarms.
    int GetStars() const;
    int GetScore() const;
    // 100 per star the recorded result gained; only meaningful after the end.
    int GetGold() const;
    // The base operations, with the recount of the resource tasks; a gain
    // also counts as income (score, the heads-up display, a sound).
    bool SpendResources(const ResourceAmounts& asked) override;
    void AddResources(const ResourceAmounts& gained) override;

    // The current count of the task (task_progress.cpp); no side effects.
    int32_t GetTaskProgress(const LevelTask& task) override;

    // Events and the end of the level (level_end.cpp).
    // The dictionary's text of the key; the level is lost from now on, and
    // its end is posted.
    void SetFailText(const std::string& key) override;
    bool IsFailed() const { return m_End.m_bFailed; }
    // The parade of a won level; one step of it.
    virtual void CelebrateLevelDone();
    virtual void UpdateLevelFinish(float dt);
    float GetFinishDelay() const { return m_End.m_fFinishDelay; }

    // The special-rules levels, the night, what the light reaches; the quake
    // and the meteor shower under way.
    bool IsSpecialRulesLevel() override;
    bool IsNightActive() override;
    bool IsObjectLit(cGameObject* object) override;
    virtual bool IsTrembling();
    virtual bool IsMeteorShowerActive();
    // The tutorial steps from the script's nodes; the level script's logic.
    virtual void BuildTrainingSteps();
    // The tutorial arrow over the level, unless the GUI is hidden.
    void RenderOverlayHook(qim::cRenderBatch* batch) override;
    // While a step is shown with a target, only a click on the target (or
    // on an object of its name, which becomes the target) goes through; a
    // click-to-continue step without a target ends at its next update.
    virtual bool TutorialLetsClickThrough(cObject* clicked);
    cTraining& GetTraining() { return m_Training; }
    virtual void UpdateLevelScript();
    // The fire spread of fire levels (fire_spread.cpp), called every tick by
    // the level script's logic: the first call lights the objects named
    // "fire..."; later ones, once the first order is given, let every
    // burning barrier (and building and plot, with include buildings) that
    // nobody works on light what it touches each period, and with check
    // victims a person or animal next to a new fire loses the level.
    virtual void ProcessFireDiffusion(float period, bool includeBuildings, bool checkVictims);
    // The weather by name; the night's day and night lengths.
    virtual void SetWeather(const std::string& weather);
    virtual void SetNightParams(float dayLength, float nightLength);

    // Weather, night and lightning (weather_night.cpp).
    // Night on or off: the tint and the light fade toward it.
    virtual void SetNight(bool on);
    virtual void OnNightStarted();
    virtual void OnNightEnded();
    // One tick of the strikes and their flashes; a white veil while a flash
    // lasts.
    virtual void UpdateLightning();
    virtual void RenderLightning(qim::cRenderBatch* batch);
    // The light spots the bonfires register and switch.
    LightSpotList& GetLightSpots() override { return m_Night.m_vLightSpots; }
    // A step of the level's tutorial shows its text (level_training.cpp).
    bool IsTutorialTextShown() override;
    const qim::FloatTween& GetNightPhase() const { return m_Night.m_NightPhase; }
    const qim::FloatTween& GetLightStrength() const { return m_Night.m_LightStrength; }
    const ObjectList& GetLightSources() const { return m_Night.m_vLightSources; }
    bool IsFlashing() const { return m_Night.m_fFlashLeft > 0.0f; }
    // Where the current strike's bolt comes down (level x).
    float GetBoltX() const { return m_Night.m_fBoltX; }
    ParticleEmitter* GetSnowEmitter() const { return m_Night.m_pSnowEmitter; }

    // Earthquakes, meteor showers, staged switches and scripted changes
    // (quakes_and_switches.cpp).
    virtual void StartTremble(int32_t ticks);
    virtual void StopTremble();
    virtual void UpdateTremble();
    virtual void StartMeteorShower(int32_t count);
    // The first barrier, else building, whose frame grown by 10 with round
    // corners holds the point.
    virtual cGameObject* FindBarrierAt(const qim::vec2& point);
    virtual void StartStagedSwitch(const std::string& name, float period, bool switchOn);
    virtual void UpdateStagedSwitches();
    virtual void SetNamedBarriersOpen(const std::string& name, bool open);
    virtual void ActivateObjectsByName(const std::string& name);
    virtual cGameObject* BuildOnPlace(cGameObject* place, const std::string& kind);
    cGameObject* DestroyBuilding(cGameObject* building) override;
    // A marker over the first object of the name ("oil" kind first) for the
    // seconds.
    virtual void HighlightObjects(const std::string& name, float seconds);
    ObjectList& GetShakenObjects() { return m_Quake.m_vShakenObjects; }
    bool IsTremblePending() const { return m_Quake.m_bTremblePending; }
    int32_t GetTrembleTicks() const { return m_Quake.m_iTrembleTotal; }
    bool IsMeteorWaiting() const { return m_Meteors.m_bMeteorWait; }
    const std::vector<StagedSwitch>& GetStagedSwitches() const { return m_Switches.m_vStagedSwitches; }

    // Scripted level logic (level_script_logic.cpp): a waiting crowd boards
    // the plane that has arrived.
    virtual void OnCrowdEvent(int code, intptr_t param);
    bool HasSourcePerson() const { return m_Script.m_bSourcePerson; }
    const qim::FloatTween& GetScriptTimer() const { return m_Script.m_ScriptTimer; }
    const ResourceAmounts& GetEvacuationPrice() const { return m_EvacuationPrice; }
    int32_t GetFogPhase() const { return m_Script.m_iFogPhase; }
    bool HasThreeHelicopters() const { return m_Script.m_bThreeHelicopters; }
    // The levels whose taps hold food back ("610" and "631"): the food
    // items named kTapFoodNames wait until the tap of the same index in
    // kTapNames is closed, and come back a few seconds later while the
    // tap's decor of that name fades out.
    static bool IsTapFoodLevel(const std::string& name);
    static const char* const kTapNames[2];
    static const char* const kTapFoodNames[2];
    float GetTapAlpha(int tap) const { return tap == 0 || tap == 1 ? m_Taps.m_afTapAlpha[tap] : 0.0f; }

    // cLevelRules: the timed bonus of the kind has seconds left.
    bool IsBonusActive(int32_t kind) override;
    void AddBarriersLeft(int32_t delta) override { m_Counters.m_iBarriersLeft += delta; }
    int32_t GetBuildMaxUp() override { return m_Setup.m_iBuildMaxUp; }
    bool IsBuildDestroyEnabled() override { return m_Setup.m_bBuildDestroyEnabled; }
    void OnBuildingRaised() override { ++m_Counters.m_iBuiltCount; }
    // The item shows itself again with its sound and a spark.
    void RespawnItem(cGameObject* item) override;
    cGameObject* GetBuildMenuTarget() override { return m_Orders.m_pBuildMenuTarget; }
    void SetRadarRepaired() override { m_Counters.m_bRadarRepaired = true; }
    void OnPlaneLanded() override { ++m_Counters.m_iPlanesLanded; }
    // What the train waits for on the evacuation levels: the gas the source
    // person's datum names.
    ResourceAmounts GetResourcesForTrain() override { return m_EvacuationPrice; }
    void AddDirtyWater(int32_t delta) override { m_Counters.m_iDirtyWaterCount += delta; }
    void ClearBonfireKeptBurning() override { m_Counters.m_bBonfireKeptBurning = false; }
    // The level's night lights (the bonfires that light their surroundings).
    int AddLightSpot(float radius, const std::string& sprite, const qim::vec2& centre, int32_t rgb) override;
    void SetLightSpotEnabled(int index, bool enabled) override;
    const LightSpotList& GetLightSpots() const { return m_Night.m_vLightSpots; }

    // Timed bonuses (timed_bonuses.cpp).
    // 30 seconds for the kinds 0 to 8, else 0.
    virtual float GetBonusDuration(int32_t kind);
    // The kind's timer at its duration, the sound, the after-images or the
    // buildings' look, and a dial of the display.
    void StartBonus(int32_t kind, cGameObject* pickup) override;
    // The timer off, the sound, the after-images or looks of the kind off.
    virtual void StopBonus(int32_t kind);
    // The dial "bonus0" to "bonus2" of the window "level" that shows the
    // bonus already, else the first idle one, started; the centre of its
    // rectangle, or a fixed point when no dial was free.
    virtual qim::vec2 UpdateBonusIcons(const std::string& name, float seconds);

    // Small queries.
    // A barrier, or a unit standing on the road.
    virtual bool IsBlockingObject(cObject* object);
    // A barrier whose kind begins with "bridge" or "bigbridge".
    virtual bool IsBreakableBridge(cObject* object);
    // The segment properly crosses an edge of the rectangle; a segment wholly
    // inside, or touching only at an end, does not.
    virtual bool SegmentIntersectsRect(const qim::vec2& a, const qim::vec2& b, const qim::sRectF& rect);
    cObject* FindPlane() const;
    cObject* FindWorkerBase() const;
    cObject* FindCrowd() const;
    cObject* FindMedicPlace() const;
    cObject* FindBonfire() const;

    // State.
    // The level buffer the level was started from, which every save and
    // restart uses (the editor moves it with the level it reorders).
    int32_t GetLevelIndex() const { return GetLevelBufferIndex(); }
    const std::string& GetLevelTitle() const { return m_sLevelTitle; }
    const std::string& GetFailText() const { return m_End.m_sFailText; }
    uint32_t GetGranted() const { return m_Setup.m_uGranted; }
    bool IsGranted(uint32_t bit) const { return (m_Setup.m_uGranted & bit) != 0; }

    float GetElapsedTime() const { return m_Clock.m_fElapsed; }
    float GetTimeLimit() const { return m_Clock.m_fTimeLimit; }
    float GetBonusTimer(int kind) const;
    const std::string& GetAmbientMusic() const { return m_Setup.m_sAmbientMusic; }
    const std::string& GetWeather() const { return m_Night.m_sWeather; }
    // Null when the level has none.
    qim::cSound* GetAmbientSound() const { return m_Setup.m_pAmbientSound.get(); }
    const std::string& GetAmbientSoundName() const { return m_Setup.m_sAmbientSoundName; }
    bool IsFirstTick() const { return m_Script.m_bFirstTick; }
    int32_t GetPeopleAtRiskCount() const { return m_Counters.m_iPeopleAtRisk; }
    int32_t GetBuiltCount() const { return m_Counters.m_iBuiltCount; }
    int32_t GetResourcesReceived() const { return m_Counters.m_iResourcesReceived; }
    void SetBuildMenuTarget(cGameObject* target) { m_Orders.m_pBuildMenuTarget = target; }
    int32_t GetNightCount() const { return m_Night.m_iNightCount; }
    int32_t GetNightsBegunCount() const { return m_Night.m_iNightsBegun; }
    float GetDayLength() const { return m_Night.m_fDayLength; }
    float GetNightLength() const { return m_Night.m_fNightLength; }
    // Seconds to the next lightning strike; the largest float when none comes.
    float GetNextStrike() const { return m_Night.m_fNextStrike; }
    const ColorTween& GetColorTween() const { return m_Night.m_ColorTween; }
    const ObjectList& GetMeteorNodes() const { return m_Meteors.m_vMeteorNodes; }
    const qim::FloatTween& GetPathPreviewTimer() const { return m_Orders.m_PathPreviewTimer; }
    const qim::FloatTween& GetFireTimer() const { return m_Fire.m_FireTimer; }
    int32_t GetBarriersLeft() const { return m_Counters.m_iBarriersLeft; }
    bool IsBonfireKeptBurning() const { return m_Counters.m_bBonfireKeptBurning; }
    bool IsRadarRepaired() override { return m_Counters.m_bRadarRepaired; }
    int32_t GetDirtyWaterCount() const { return m_Counters.m_iDirtyWaterCount; }

protected:
    // Set-up steps (level_setup.cpp).
    void RunSetUp(const std::string& name);
    void StartAmbientSound();
    // Preparation steps (level_start.cpp).
    // The file of the first background picture that was found but cannot
    // be drawn; empty when the level has none or all of them draw.
    std::string UndrawableBackground();
    // Dynamite to its stone, the other items to the building or plot their
    // datum names.
    void PrepareItems();
    void PrepareUnits();
    // The first production building ready to be robbed that overlaps the
    // rectangle.
    cBuild* FindBuildingToRob(const qim::sRectF& rect);
    // Each helicopter's heliport: the one its rectangle overlaps.
    void PrepareHeliports();
    void PrepareDockingPairs();
    void PrepareCrowds();
    // Machines linked by name, lifts given their wheel, trains their track.
    void PreparePlaces();
    // Orders (level_orders.cpp).
    // The route a unit would take were nothing in the way, previewed.
    void PreviewBlockedPath(cGameObject* object, int32_t unitType);
    // An obstacle that units already clear stands on the way a unit of the
    // kind would take if nothing blocked the roads.
    bool IsWayBeingCleared(cGameObject* object, int32_t unitType);
    // A person lying on that way whom a unit is already helping; null: none.
    cGameObject* HelpedPersonInTheWay(cGameObject* object, int32_t unitType);
    std::string ShortfallHint(cGameObject* object);
    // Task counts (task_progress.cpp).
    bool CountsAsPerson(cObject* object) const;
    int32_t CountResourceTask(const std::string& sub) const;
    bool AnythingBurns() const;
    // The first train has run to its track's end; the first plane has left
    // the screen; some "tech" generator exists and every object linked to
    // such a generator is tagged "swarm_done".
    bool IsTrainThrough() const;
    bool IsPlaneGone() const;
    bool IsSwarmDriven() const;
    bool IsExitReachable();
    // The end of the level (level_end.cpp).
    void EndLevel();
    void RecordWin(const std::string& name);
    void ShowGameOver();
    void OnTapClosed(int32_t id);
    void SendHomelessHome();
    void TickLevelTimer();
    void TickIncome();
    // The income pulses of the running income bonuses (the cycle had the
    // value before this tick's income step), then the timers run down.
    void TickBonuses(float cycleBefore);
    void PayIncomePulses();
    void SetBonusEffects(int32_t kind, bool on);
    // The level of a building whose upgrade menu a worker's click opens; -1
    // (a ruin) for a building that keeps none.
    virtual int32_t GetBuildingLevel(cGameObject* building);
    void DispatchLiftJob(const std::shared_ptr<LevelJob>& job);
    void DispatchWalkingJob(const std::shared_ptr<LevelJob>& job);
    // A parked helicopter without an order, or the first idle plane.
    void DispatchHelicopterJob(const std::shared_ptr<LevelJob>& job);
    void DispatchPlaneJob(const std::shared_ptr<LevelJob>& job);
    // Fire spread steps (fire_spread.cpp).
    void LightNamedFires(bool includeBuildings);
    void SpreadFire(bool includeBuildings, bool checkVictims);
    void MarkPeopleInFiresWay(cObject* lit, const ObjectList& candidates);
    void StepFireMarkers();
    // Tick steps of the world's rules.
    void TickDayNight();
    void StepLightSpots();
    void TickTimedHighlights();
    void TickTremble();
    // False while the meteor shower's wait holds the rest of the tick.
    bool TickMeteors();
    bool StartTrembleWhenWorkerHome();
    void SendWaitingWorkersHome();
    bool IsMeteorCandidate(cObject* target);
    // The level's own rules by name.
    void RunNamedLevelRule(const std::string& name);
    // Not relax mode, the first order given, tasks still open.
    bool IsLevelTimerRunning() const;
    void RunTapRule();
    // The tap rule's requests: the items of the name come back after the
    // seconds; the tap's decor fades out.
    void RespawnItemsLater(const std::string& name, float seconds);
    void FadeTap(int tap, float rate);
    void RunTrainEvacuation();
    void RunFogRule();
    void RunMeteorTrees(float period);
    void RunPlaneEvacuation(int32_t crowdLimit, bool needsRadar);
    void RunLiftIntroduction();
    void TakeSourcePerson();
    void SpawnEvacuee();

    // What lives across levels; the tutorial and the effects clear themselves.
    std::string m_sLevelTitle;
    bool m_bLoading = false;
    // The save at the end of the level failed: it is tried again, and told
    // to the player, when the finish window shows the result.
    bool m_bSaveFailed = false;
    // The level file did not load whole, its script did not run or its
    // background cannot be drawn: the next update goes back to the map and
    // tells the player (the text key and the file).
    bool m_bReturnToMap = false;
    std::string m_sRefusalKey;
    std::string m_sRefusedFile;
    // The level script that did not run at the set-up; empty when it ran.
    std::string m_sScriptFault;
    // Set with the source person before it is read; a new level keeps it.
    qim::vec2 m_SourcePoint{0.0f, 0.0f};
    cTraining m_Training;
    cLevelEffects m_Effects;

    // What a new level starts again, each reset by ClearLevel.
    sLevelSetup m_Setup;
    sLevelClock m_Clock;
    sLevelCounters m_Counters;
    sLevelEndState m_End;
    sOrderState m_Orders;
    cBonusTimers m_Bonuses;
    sNightState m_Night;
    sQuakeState m_Quake;
    sMeteorState m_Meteors;
    sSwitchState m_Switches;
    sFireState m_Fire;
    sScriptState m_Script;
    sTapState m_Taps;
    // The first crowd of the level, which the evacuations fill.
    cObject* m_pCrowd = nullptr;
    // Cleared, not made anew: the price keeps its length.
    ResourceAmounts m_EvacuationPrice;
};

// The level screen while it exists; null before it is made.
cMagicWidget* GetMagicWidget();
