// The preparation of the level's machines, lifts and trains once the level
// is loaded: each machine finds the objects of its name, each lift the
// wheel it turns, each train its track.

#include "objects/buildings/generator.h"
#include "objects/vehicles/lift.h"
#include "objects/vehicles/train.h"
#include "rules/magic_widget.h"

void cMagicWidget::PreparePlaces() {
    if (!IsEditorMode()) {
        for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_GENERATOR, -1))
            if (cGenerator* generator = dynamic_cast<cGenerator*>(object))
                generator->LinkByName();
        for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_TRANSFORMATOR, -1))
            if (cTransformator* machine = dynamic_cast<cTransformator*>(object))
                machine->LinkByName();
    }
    AttachLiftWheels(this);
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_TRAIN, -1))
        if (cTrain* train = dynamic_cast<cTrain*>(object))
            train->SetupTrack();
}
