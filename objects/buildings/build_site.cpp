/*
 * Swaps a plot and a building for each other on a level. Placing moves the plot's name, position,
 * layer and items to a new disabled building and links the two both ways; tearing down hands the
 * name back, cuts the links, refunds one level and removes the building. Both do nothing and
 * return null unless the object's owner is a level.
 */
#include "objects/buildings/build_site.h"

#include "engine/sound_manager.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/level_rules.h"
#include "scene/level_widget.h"

cBuild* PlaceBuildingOnPlot(cBuildPlace* place, const std::string& kind) {
    cLevelWidget* level = place ? dynamic_cast<cLevelWidget*>(place->GetOwner()) : nullptr;
    if (!level)
        return nullptr;
    cBuild* building = new cBuild(level);
    level->AddObject(building, 0);
    level->SetObjectLayer(building, place->GetLayer());
    building->SetKind(kind);
    building->SetName(place->GetName());
    // The name moves instead of being copied, so the two never share it.
    place->SetName("");
    building->SetPosition(place->GetPosition());
    // Comes after SetPosition, because the road link depends on where the building stands.
    level->AttachToRoad(building);
    building->InvalidateReachability();
    for (cGameObject* item : place->GetLinkedItems())
        building->AddProducedItem(item);
    building->SetBuildPlace(place);
    place->SetBuilding(building);
    building->Disable();
    place->SetOccupied(true);
    return building;
}

cBuildPlace* TearDownBuilding(cBuild* building) {
    cLevelWidget* level = building ? dynamic_cast<cLevelWidget*>(building->GetOwner()) : nullptr;
    if (!level)
        return nullptr;
    cBuildPlace* place = building->GetBuildPlace();
    if (place) {
        // This plot kept its linked items while occupied, so they need no copying back as they do
        // for a new plot.
        place->SetBuilding(nullptr);
    } else {
        place = new cBuildPlace(level);
        level->AddObject(place, 0);
        place->SetKind("");
        place->SetName(building->GetName());
        place->SetPosition(building->GetPosition());
        level->AttachToRoad(place);
        place->InvalidateReachability();
        for (cGameObject* item : building->GetProducedItems())
            place->AddLinkedItem(item);
    }
    place->SetName(building->GetName());
    place->SetOccupied(false);
    building->SetBuildPlace(nullptr);
    // Lowering the level before reading the price makes GetPrice return the cost of the step being
    // undone: a level 2 building drops to 1 and refunds the upgrade from 1 to 2.
    building->SetLevelNumber(building->GetLevelNumber() - 1);
    building->ApplyLevel();
    const ResourceAmounts refund = building->GetPrice();
    GetLevelRules()->RefundResources(level, refund);
    if (!refund.IsEmpty())
        level->AddFloatingText(refund.ToText(false), level->GetObjectTopCentre(place));
    // Last use of the building: its name, position, items and price have been read by now.
    level->RemoveObject(building);
    qim::PlaySoundOnce("build_destroy");
    return place;
}
