#pragma once

#include "engine/ui/node.h"
#include "plix/plix.h"

// The layout of the admin's tools. They share the look of the framework's admin pages.
namespace Plix {

class LevelTestingPanel;

/// The game's tab of the admin panel, under the name that DeveloperData.json gives.
void RegisterAdminTab();
/// The main scene's part: the controller, the in-game panel and the level report.
void BuildAdminTools();

/// `canvas` gets the form.
LevelTestingPanel* BuildLevelReport(Node canvas);
/// A canvas for text that lies in the world, with as many units to the world's unit as a tall phone has pixels.
Node AddWorldCanvas(Node parent, std::string name, int sortingOrder);

}  // namespace Plix
