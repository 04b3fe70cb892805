/*
 * Holds the table of object classes and answers which scene can create which type. The fixed rows
 * and the game's own class list are joined into one vector on first use, and both lookups walk
 * that vector from the start. SceneCreates finds the row by id and reads the flag of the asked
 * scene.
 */
#include "tools/level/level_types.h"

#include <iterator>
#include <vector>

#include "objects/level_objects.h"

namespace levelc {

namespace {

// Base scene classes: every scene makes them. Level screens add the
// highlight, the road and the game's classes (the objects' own table); the
// level map its own four.
#define SCENE_TYPE(id, name, cls)                                                                                      \
    { id, name, cls, true, true, true }
// The three flags stand in the order of sTypeInfo: base, level, map.
#define LEVEL_TYPE(id, name, cls)                                                                                      \
    { id, name, cls, false, true, false }
#define MAP_TYPE(id, name, cls)                                                                                        \
    { id, name, cls, false, false, true }
// These rows can be found by name or id, yet SceneCreates refuses them for every scene, Any
// included.
#define NO_FACTORY(id, name, cls)                                                                                      \
    { id, name, cls, false, false, false }

const sTypeInfo kTypes[] = {
    SCENE_TYPE(1, "object", "cObject"),
    SCENE_TYPE(2, "decor", "cDecor"),
    SCENE_TYPE(3, "node", "cNode"),
    SCENE_TYPE(4, "back", "cBack"),
    SCENE_TYPE(5, "particles_decor", "cParticlesDecor"),
    SCENE_TYPE(6, "fly_decor", "cFlyDecor"),
    NO_FACTORY(10, "game_object", "cGameObject"),
    LEVEL_TYPE(13, "highlight", "cHighlight"),
    SCENE_TYPE(15, "comics_frame", "cComicsFrame"),
    SCENE_TYPE(16, "comics_text", "cComicsText"),
    LEVEL_TYPE(18, "road", "cRoad"),
    NO_FACTORY(103, "man", "cMan"),
    MAP_TYPE(135, "map_point", "cMapPoint"),
    MAP_TYPE(136, "map_path", "cMapPath"),
    MAP_TYPE(138, "map_destr", "cMapDestr"),
    MAP_TYPE(148, "map_water", "cMapWater"),
};

#undef SCENE_TYPE
#undef LEVEL_TYPE
#undef MAP_TYPE
#undef NO_FACTORY

// The scene's rows, then the game's classes as the level screen makes them.
const std::vector<sTypeInfo>& AllTypes() {
    // Built once, on the first call, and not changed afterwards. The lookups return pointers into
    // this vector, so adding rows later could leave callers with dangling ones.
    static const std::vector<sTypeInfo> types = [] {
        std::vector<sTypeInfo> all(std::begin(kTypes), std::end(kTypes));
        // Only the pointers to the names are copied, so the strings must outlive the table.
        for (const sLevelObjectClass& row : GetLevelObjectClasses())
            all.push_back(sTypeInfo{row.m_iType, row.m_sName, row.m_sClass, false, true, false});
        return all;
    }();
    return types;
}

} // namespace

// The first match wins, so a fixed row hides a game class with the same id.
const sTypeInfo* FindTypeById(int id) {
    for (const sTypeInfo& info : AllTypes())
        if (info.iId == id)
            return &info;
    return nullptr;
}

const sTypeInfo* FindTypeByName(const std::string& name) {
    for (const sTypeInfo& info : AllTypes())
        if (name == info.pName)
            return &info;
    return nullptr;
}

// An id outside the table gives false for any scene. Any leaves the switch and accepts a type that
// at least one of the three factories makes.
bool SceneCreates(eScene scene, int id) {
    const sTypeInfo* info = FindTypeById(id);
    if (!info)
        return false;
    switch (scene) {
    case eScene::Base:
        return info->bBase;
    case eScene::Level:
        return info->bLevel;
    case eScene::Map:
        return info->bMap;
    case eScene::Any:
        break;
    }
    return info->bBase || info->bLevel || info->bMap;
}

} // namespace levelc
