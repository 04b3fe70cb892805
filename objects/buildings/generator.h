#pragma once

// The machines a worker switches or turns, each acting on other objects:
// the generator (or water pump) that works the swarm and flood barriers of
// its name in paid cycles, the transformator that powers everything of its
// name once, the lighthouse it powers, and the gas or oil tap a worker
// closes. Generators and transformators find their targets by name once the
// level is loaded (LinkByName).

#include <vector>

#include "scene/game_object.h"
#include "scene/typed_object.h"

enum GeneratorState : int32_t {
    GENERATOR_OFF = 0,
    GENERATOR_RUNNING = 1,
    GENERATOR_DONE = 2,
};

// The transformator's and the lighthouse's states.
enum PowerState : int32_t {
    POWER_ON = 1,
    POWER_WAITING = 2,
};

enum TapState : int32_t {
    TAP_FLOWING = 1,
    TAP_CLOSED = 2,
};

// What the generator answers on a day level that runs it only at night.
const int32_t ACTION_ONLY_AT_NIGHT = 7;

class cGenerator : public tTyped<OBJECT_TYPE_GENERATOR, cGameObject> {
public:
    // Layer 5.
    explicit cGenerator(cBaseWidget* owner);
    ~cGenerator() override;

    // Shakes and charges while running; a full charge runs a cycle.
    void Update() override;
    void Draw() override;
    // 5105 switches it on or off.
    int OnMessage(int code, intptr_t param) override;
    // "generator" (or "") is a generator; any other kind is a water pump.
    void SetKind(const std::string& kind) override;
    int HitTest(const qim::vec2& point) const override;
    bool IsAvailable() const override;
    int OnStateChanged(int oldState, int newState) override;
    int GetActionStatus() override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;

    // Every other game object of the machine's name.
    virtual void LinkByName();

    bool IsPump() const { return m_sKind != "generator"; }
    float GetCharge() const { return m_fCharge; }
    const ResourceAmounts& GetCyclePrice() const { return m_Price; }
    const std::vector<cGameObject*>& GetLinked() const { return m_vLinked; }

private:
    void RunCycle();

    float m_fCharge;
    ResourceAmounts m_Price;
    std::vector<cGameObject*> m_vLinked; // not owned
};

class cTransformator : public tTyped<OBJECT_TYPE_TRANSFORMATOR, cGameObject> {
public:
    // Layer 5, waiting.
    explicit cTransformator(cBaseWidget* owner);
    ~cTransformator() override;

    void Update() override;
    void Draw() override;
    int OnMessage(int code, intptr_t param) override;
    void SetKind(const std::string& kind) override;
    // Switched on: powers, opens and sets off what is linked.
    int OnStateChanged(int oldState, int newState) override;
    int GetActionStatus() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;

    virtual void LinkByName();

    const std::vector<cGameObject*>& GetLinked() const { return m_vLinked; }

private:
    ResourceAmounts m_Price;
    std::vector<cGameObject*> m_vLinked; // not owned
};

class cLighthouse : public tTyped<OBJECT_TYPE_LIGHTHOUSE, cGameObject> {
public:
    // Layer 5.
    explicit cLighthouse(cBaseWidget* owner);

    // Reach of its beam: at night what stands this near a powered
    // lighthouse is lit as by a bonfire.
    static constexpr float kLightRadius = 220.0f;

    // Unpowered after it; its light spot made, switched off.
    void SetKind(const std::string& kind) override;
    bool IsAvailable() const override;
    int OnStateChanged(int oldState, int newState) override;
    int GetActionStatus() override;
    std::string GetHintText() override;

    bool IsLit() const { return m_iState == POWER_ON; }

private:
    int m_iLightSpot = -1;
};

class cTap : public tTyped<OBJECT_TYPE_TAP, cGameObject> {
public:
    static constexpr float kCloseSeconds = 3.0f;

    // Layer 6, flowing.
    explicit cTap(cBaseWidget* owner);
    ~cTap() override;

    // The handle only turns while a worker works it.
    void Update() override;
    void SetKind(const std::string& kind) override;
    int GetActionStatus() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    int Work(float dt) override;
    qim::sRectF GetClickRect() override;

private:
    void Close();

    ResourceAmounts m_Price;
};

// The machine's game objects of its name (none for an unnamed machine).
std::vector<cGameObject*> FindNamedPartners(const cGameObject* machine);
