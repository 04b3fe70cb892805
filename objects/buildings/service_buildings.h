#pragma once

// The buildings that house the player's units and the level's own: worker
// base, fire station, hospital, seaport, marauder den, police station,
// finish base, garage, lift base, kennel, crane base and airport. Each
// starts built or as a ruin that a worker repairs once; none is upgraded.
// Each shows one icon per unit inside; the worker base blinks as the level
// starts, and the den sends its marauders out to rob.

#include <string>

#include "objects/buildings/build.h"
#include "scene/typed_object.h"

// The type id every service building is also a kind of.
const int32_t OBJECT_TYPE_SERVICE_BASE = 106;

// How a service building looks and what it asks, by its kind.
struct sBaseLooks {
    std::string m_sSprite;       // animation "0"
    std::string m_sBrokenSprite; // animation "0_br"; "" none
    std::string m_sStoredKind;   // what GetKind answers
    std::string m_sNameKey;      // of the hint; "" none
    std::string m_sUnitIcon;     // "" none
    bool m_bStartsBuilt = false;
    ResourceAmounts m_BuildPrice; // of the first repair
};

class cBase : public cBuild {
public:
    static constexpr float kRepairSeconds = 7.0f;
    // The worker base pulses this long as the level starts.
    static constexpr float kBlinkSeconds = 12.566371f;

    explicit cBase(cBaseWidget* owner);
    ~cBase() override;

    void Update() override;
    void DrawOverlay() override;
    bool IsKindOf(int type) const override;
    void SetKind(const std::string& kind) override;
    std::string GetHintText() override;
    // A repair of 7 s; nothing to pay after the first.
    void ApplyLevel() override;
    // Service buildings are never robbed.
    bool IsReadyForOrderA() override;
    int32_t GetUnitCount() override { return m_iUnitCount; }
    void SetUnitCount(int32_t count) override { m_iUnitCount = count; }

    // The i-th unit icon's screen rectangle; zeros past the unit count.
    virtual qim::sRectF GetUnitIconRect(int i);
    virtual sBaseLooks DescribeKind(const std::string& kind) = 0;

    float GetBlinkTimer() const { return m_fBlinkTimer; }
    bool IsBlinking() const { return m_bBlink; }
    const std::string& GetNameKey() const { return m_sNameKey; }

protected:
    void DrawUnitIcons();

    int32_t m_iUnitCount;
    float m_fBlinkTimer;
    bool m_bBlink;
    std::string m_sNameKey;
};

class cWorkerBase : public tTyped<OBJECT_TYPE_WORKER_BASE, cBase> {
public:
    using tTyped::tTyped;
    void SetKind(const std::string& kind) override;
    void Update() override;
    void Draw() override;
    void DrawOverlay() override;
    sBaseLooks DescribeKind(const std::string& kind) override;

private:
    cSprite m_Flag;
};

class cFireStation : public tTyped<OBJECT_TYPE_FIRE_STATION, cBase> {
public:
    using tTyped::tTyped;
    sBaseLooks DescribeKind(const std::string& kind) override;
};

class cHospital : public tTyped<OBJECT_TYPE_HOSPITAL, cBase> {
public:
    using tTyped::tTyped;
    sBaseLooks DescribeKind(const std::string& kind) override;
};

// Services that park their vehicles at the attached node named after each.
class cDockingBase : public cBase {
public:
    using cBase::cBase;
    qim::vec2 GetEntryPoint(const qim::vec2& from, const cObject* unit = nullptr) override;
    // The ObjectTypeId of the vehicle that docks here.
    virtual int GetVehicleType() const = 0;
};

class cSeaport : public tTyped<OBJECT_TYPE_SEAPORT, cDockingBase> {
public:
    using tTyped::tTyped;
    sBaseLooks DescribeKind(const std::string& kind) override;
    int GetVehicleType() const override;
};

class cDen : public tTyped<OBJECT_TYPE_DEN, cBase> {
public:
    using tTyped::tTyped;
    void SetKind(const std::string& kind) override;
    // Sends a marauder out to rob every data seconds while one is inside.
    void Update() override;
    void Draw() override;
    void DrawEditor() override;
    void DrawOverlay() override;
    int HitTest(const qim::vec2& point) const override;
    sBaseLooks DescribeKind(const std::string& kind) override;
    float GetSpawnTimer() const { return m_fSpawnTimer; }

private:
    void Raid();
    float m_fSpawnTimer = 0.0f;
};

class cPoliceStation : public tTyped<OBJECT_TYPE_POLICE_STATION, cBase> {
public:
    using tTyped::tTyped;
    sBaseLooks DescribeKind(const std::string& kind) override;
};

class cFinishBase : public tTyped<OBJECT_TYPE_FINISH_BASE, cBase> {
public:
    using tTyped::tTyped;
    void Draw() override;
    void DrawEditor() override;
    int HitTest(const qim::vec2& point) const override;
    sBaseLooks DescribeKind(const std::string& kind) override;
};

class cGarage : public tTyped<OBJECT_TYPE_GARAGE, cDockingBase> {
public:
    using tTyped::tTyped;
    int OnMessage(int code, intptr_t param) override;
    sBaseLooks DescribeKind(const std::string& kind) override;
    int GetVehicleType() const override;
};

class cLiftbase : public tTyped<OBJECT_TYPE_LIFTBASE, cDockingBase> {
public:
    using tTyped::tTyped;
    int OnMessage(int code, intptr_t param) override;
    sBaseLooks DescribeKind(const std::string& kind) override;
    int GetVehicleType() const override;
};

class cKennel : public tTyped<OBJECT_TYPE_KENNEL, cDockingBase> {
public:
    using tTyped::tTyped;
    void DrawOverlay() override;
    sBaseLooks DescribeKind(const std::string& kind) override;
    int GetVehicleType() const override;
};

class cCraneBase : public tTyped<OBJECT_TYPE_CRANE_BASE, cDockingBase> {
public:
    using tTyped::tTyped;
    sBaseLooks DescribeKind(const std::string& kind) override;
    int GetVehicleType() const override;
};

class cAirport : public tTyped<OBJECT_TYPE_AIRPORT, cBase> {
public:
    using tTyped::tTyped;
    void SetKind(const std::string& kind) override;
    int OnMessage(int code, intptr_t param) override;
    sBaseLooks DescribeKind(const std::string& kind) override;
};

// The object's service-building side, or null.
cBase* AsBase(cObject* object);
