#pragma once

// A collapsed ruin, or the wreck of a crashed plane ("goaf_8", "goaf_9"),
// that a rescue dog searches for bone. Its data says what the search
// brings: 0 nobody, 1 a person who walks home, 2 a sick person who waits
// for a medic; after a search that found someone it is 3. An unsearched
// ruin shows an exclamation mark; a burning one shows flames without
// burning down.

#include "objects/buildings/build.h"
#include "scene/typed_object.h"

enum GoafFind : int32_t {
    GOAF_NOBODY = 0,
    GOAF_PERSON = 1,
    GOAF_SICK_PERSON = 2,
    GOAF_SEARCHED = 3,
};

// Ruins of one level searched to the end that earn "achieve_009"; its
// description says the number.
constexpr int kSearchesFor009 = 5;

class cGoaf : public tTyped<OBJECT_TYPE_GOAF, cBuild> {
public:
    static constexpr float kSearchSeconds = 6.0f;

    explicit cGoaf(cBaseWidget* owner);

    void SetKind(const std::string& kind) override;
    int GetNeededUnitType() override;
    // The search; when it ends, what the data says comes out.
    int Work(float dt) override;
    bool HasBuildFireworks() override;
    // 6 s and bone while unsearched: 80 for a plane's wreck, else 40.
    void ApplyLevel() override;
    // Flames only: nobody is called to put them out.
    void SetOnFire() override;

    // The last search found nobody; the rescue dog shows it.
    virtual bool IsFoundEmpty() const { return m_bEmpty; }

private:
    bool IsPlaneWreck() const { return m_sKind == "goaf_8" || m_sKind == "goaf_9"; }
    // The person the data names, made through the level's factory.
    void Release();
    void CheckAchievements();

    bool m_bEmpty;
};
