#pragma once

// The object classes a level description can name, with the type ids the
// factories know, and the scenes that can create them.

#include <cstdint>
#include <string>

namespace levelc {

// Which factory reads a file: a level screen, the level map, or a plain scene
// (the menu backdrop, the comics). Any: whatever some scene can create.
enum class eScene { Any, Level, Map, Base };

struct sTypeInfo {
    int iId;
    const char* pName; // the name in descriptions
    const char* pClass;
    // Scenes whose factory creates the class; none for abstract ones
    // (cGameObject, cMan), which a file can never hold.
    bool bBase, bLevel, bMap;
};

// Null for an id outside the table.
const sTypeInfo* FindTypeById(int id);
const sTypeInfo* FindTypeByName(const std::string& name);

// Whether the scene's factory builds the type (for Any: some scene does).
bool SceneCreates(eScene scene, int id);

bool ParseSceneName(const std::string& text, eScene& scene);
const char* SceneName(eScene scene);

// The two classes whose record is not the plain object record.
constexpr int kFlyDecorType = 6;
constexpr int kRoadType = 18;

} // namespace levelc
