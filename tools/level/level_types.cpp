#include "tools/level/level_types.h"

namespace levelc {

namespace {

// Base scene classes: every scene makes them. Level screens add the
// highlight, the road and the game's classes; the level map its own four.
#define SCENE_TYPE(id, name, cls)                                                                                      \
    { id, name, cls, true, true, true }
#define LEVEL_TYPE(id, name, cls)                                                                                      \
    { id, name, cls, false, true, false }
#define MAP_TYPE(id, name, cls)                                                                                        \
    { id, name, cls, false, false, true }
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
    LEVEL_TYPE(101, "build", "cBuild"),
    LEVEL_TYPE(102, "barrier", "cBarrier"),
    NO_FACTORY(103, "man", "cMan"),
    LEVEL_TYPE(104, "worker", "cWorker"),
    LEVEL_TYPE(105, "animal", "cAnimal"),
    LEVEL_TYPE(108, "item", "cItem"),
    LEVEL_TYPE(109, "person", "cPerson"),
    LEVEL_TYPE(110, "worker_base", "cWorkerBase"),
    LEVEL_TYPE(111, "helicopter", "cHelicopter"),
    LEVEL_TYPE(112, "heliport", "cHeliport"),
    LEVEL_TYPE(113, "boat", "cBoat"),
    LEVEL_TYPE(114, "seaport", "cSeaport"),
    LEVEL_TYPE(116, "medic", "cMedic"),
    LEVEL_TYPE(117, "hospital", "cHospital"),
    LEVEL_TYPE(118, "terminal", "cTerminal"),
    LEVEL_TYPE(119, "train", "cTrain"),
    LEVEL_TYPE(121, "marauder", "cMarauder"),
    LEVEL_TYPE(122, "den", "cDen"),
    LEVEL_TYPE(123, "cop", "cCop"),
    LEVEL_TYPE(124, "police_station", "cPoliceStation"),
    LEVEL_TYPE(125, "firefighter", "cFirefighter"),
    LEVEL_TYPE(126, "fire_station", "cFireStation"),
    LEVEL_TYPE(128, "tap", "cTap"),
    LEVEL_TYPE(132, "crowd", "cCrowd"),
    LEVEL_TYPE(134, "medic_place_plane", "cMedicPlacePlane"),
    MAP_TYPE(135, "map_point", "cMapPoint"),
    MAP_TYPE(136, "map_path", "cMapPath"),
    MAP_TYPE(138, "map_destr", "cMapDestr"),
    LEVEL_TYPE(140, "bonfire", "cBonfire"),
    LEVEL_TYPE(141, "plane", "cPlane"),
    LEVEL_TYPE(142, "deliver_place_plane", "cDeliverPlacePlane"),
    LEVEL_TYPE(144, "generator", "cGenerator"),
    LEVEL_TYPE(146, "build_place", "cBuildPlace"),
    LEVEL_TYPE(147, "bonus", "cBonus"),
    MAP_TYPE(148, "map_water", "cMapWater"),
    LEVEL_TYPE(149, "finish_base", "cFinishBase"),
    LEVEL_TYPE(150, "beacon", "cBeacon"),
    LEVEL_TYPE(151, "dirty_water", "cDirtyWater"),
    LEVEL_TYPE(152, "trigger", "cTrigger"),
    LEVEL_TYPE(153, "offroad", "cOffroad"),
    LEVEL_TYPE(154, "garage", "cGarage"),
    LEVEL_TYPE(155, "kennel", "cKennel"),
    LEVEL_TYPE(156, "rescue_dog", "cRescueDog"),
    LEVEL_TYPE(157, "goaf", "cGoaf"),
    LEVEL_TYPE(158, "crane", "cCrane"),
    LEVEL_TYPE(159, "crane_base", "cCraneBase"),
    LEVEL_TYPE(160, "snake", "cSnake"),
    LEVEL_TYPE(161, "lift", "cLift"),
    LEVEL_TYPE(162, "liftbase", "cLiftbase"),
    LEVEL_TYPE(163, "collectible", "cCollectible"),
    LEVEL_TYPE(164, "transformator", "cTransformator"),
    LEVEL_TYPE(165, "lighthouse", "cLighthouse"),
    LEVEL_TYPE(166, "batsflock", "cBatsflock"),
    LEVEL_TYPE(167, "airport", "cAirport"),
};

#undef SCENE_TYPE
#undef LEVEL_TYPE
#undef MAP_TYPE
#undef NO_FACTORY

} // namespace

const sTypeInfo* FindTypeById(int id) {
    for (const sTypeInfo& info : kTypes)
        if (info.iId == id)
            return &info;
    return nullptr;
}

const sTypeInfo* FindTypeByName(const std::string& name) {
    for (const sTypeInfo& info : kTypes)
        if (name == info.pName)
            return &info;
    return nullptr;
}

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

bool ParseSceneName(const std::string& text, eScene& scene) {
    if (text == "level")
        scene = eScene::Level;
    else if (text == "map")
        scene = eScene::Map;
    else if (text == "base")
        scene = eScene::Base;
    else
        return false;
    return true;
}

const char* SceneName(eScene scene) {
    switch (scene) {
    case eScene::Level:
        return "level";
    case eScene::Map:
        return "map";
    case eScene::Base:
        return "base";
    case eScene::Any:
        break;
    }
    return "any";
}

} // namespace levelc
