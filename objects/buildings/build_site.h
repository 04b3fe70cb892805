#pragma once

// How a building comes onto a plot and goes again: the object side of the
// level screen's building and tearing down, shared by the build menus and
// the buildings themselves.

#include <string>

class cBuild;
class cBuildPlace;
class cGameObject;

// A disabled building of the kind on the plot, which is then occupied: it
// takes the plot's name (the plot's becomes empty), its place, its layer
// and its linked items, and goes on the road. Null without a level or plot.
// The caller renames the items and queues the worker.
cBuild* PlaceBuildingOnPlot(cBuildPlace* place, const std::string& kind);

// Takes the building away: its plot (a new one where it stood on none)
// takes its name and is free again, the level just removed is given back
// as a refund with a floating text, and "build_destroy" plays. The plot, or
// null for null.
cBuildPlace* TearDownBuilding(cBuild* building);
