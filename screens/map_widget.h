#pragma once

// The level map, scene "map": the levels as points on a landscape 2808
// units wide that scrolls sideways, joined by a dotted path. Entering it
// turns the record of the level just finished into progress (the next level
// opens and is selected), sets every point's state and stars from the
// player's data, restores the destroyed places of open levels and numbers
// the points. A double click on a point starts its level through the map
// window's "play". The same class shows the main map and the extra map; the
// application's extra-levels flag chooses the buffer and the profile keys.
//
// The level points form a chain through their tags, each naming the
// previous level's point. Every walk along it stops after as many steps as
// there are map points, with a warning, so that a cycle in the tags never
// hangs the map.

#include <cstdint>
#include <string>

#include "app/flying_sprite.h"
#include "scene/effect_layer.h"
#include "scene/scene_widget.h"

class cMapPoint;

class cMapWidget : public cBaseWidget {
public:
    cMapWidget();
    ~cMapWidget() override;

    void Update(float dt) override;
    void OnFocus() override;
    void OnLostFocus() override;
    void RenderOverlay(qim::cRenderBatch* batch) override;
    void PrepareLevel() override;
    // The base classes, else the four map classes by type id.
    cObject* CreateObject(int32_t type, int32_t id) override;
    void ClearLevel() override;
    void UpdateView() override;
    void RenderLayerHook(qim::cRenderBatch* batch, int layer) override;
    void TickPlay() override;
    int OnPlayEvent(int code, intptr_t param) override;
    int OnEnterPlay() override;
    int OnLeavePlay() override;
    int OnObjectClick(cObject* object) override;
    int OnEditorEvent(int code, intptr_t param) override;
    // "_save" (type 0): the scene into the current map buffer and that to
    // its file. The rest goes to the base.
    int OnEditorCommand(int32_t type, const std::string& name, int32_t index) override;

    // The chain of points.
    // The first point of layer 6 with an empty tag.
    virtual cObject* GetFirstPoint() const;
    // The first point of layer 6 with data 0 whose name is no point's tag.
    virtual cObject* GetLastPoint() const;
    // Null for an empty tag, else the first object of any layer named by it.
    virtual cObject* GetPreviousPoint(const cObject* point) const;
    // The first point of layer 6 tagged with the point's name.
    virtual cObject* GetNextPoint(const cObject* point) const;
    // The first object of layer 6 with that name.
    virtual cObject* FindPoint(const std::string& name) const;
    // The name of the point after the named one; empty when either is missing.
    virtual std::string GetNextLevelName(const std::string& name) const;
    // The level a lies before the level b on the chain.
    virtual bool IsPointBefore(const std::string& a, const std::string& b) const;
    // An editing aid: one point per level of the application, on a grid,
    // each tagged with the level before.
    virtual void CreateLevelPoints();

    // What the map window's arrows follow.
    virtual bool CanScrollLeft() const;
    virtual bool IsScrollingLeft() const;
    virtual bool CanScrollRight() const;
    virtual bool IsScrollingRight() const;

    // The window's part of the virtual screen cut off on each side: c of the
    // camera, truncated, not yet raised to 0.
    static int GetSideMargin();

    FlyingSprite& GetStarFlight() { return m_StarFlight; }
    FlyingSprite& GetCoinFlight() { return m_CoinFlight; }
    cEffectLayer& GetEffectLayer() { return m_EffectLayer; }
    float GetDoubleClickTimer() const { return m_fDoubleClickTimer; }
    const cObject* GetRememberedPoint() const { return m_pRememberedPoint; }
    // The number of map points in all layers: the bound of every walk.
    int CountMapPoints() const;

private:
    // The current map buffer of the application; null without one.
    static qim::cByteStream* MapBuffer();
    void ShowMapControls();
    void ShowCounters();
    // Steps a walk may still take; false (and a warning, once per walk)
    // when it is used up.
    bool TakeStep(int& stepsLeft, const char* walk) const;

    cEffectLayer m_EffectLayer;
    float m_fDoubleClickTimer;
    cObject* m_pRememberedPoint;
    FlyingSprite m_StarFlight;
    FlyingSprite m_CoinFlight;
    // The save of what the refresh opened failed: told once the map's window
    // is up, which would close a box shown before it.
    bool m_bTellSaveFailure = false;
};

// The one map scene while it exists; the map window reads it.
extern cMapWidget* g_pMapWidget;
