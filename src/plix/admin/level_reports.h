#pragma once

#include "engine/time/sequence.h"
#include "plix/plix.h"

/// What level designers ask of the in-game bar about the level being played. The files go to the admin folder.
namespace Plix::LevelReports {

/// Two pictures in "level_screenshots": the level as it is, and without its targets.
Sequence TakeScreenshots();
/// One line on the areas of the targets' sprites, in "bigsprites.txt" of today's folder, unless it is there already.
void LogSpriteSizes();

}  // namespace Plix::LevelReports
