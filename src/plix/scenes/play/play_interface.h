#pragma once

#include "engine/ui/node.h"
#include "plix/plix.h"

// The screens and widgets of play. Each is made below the given parent; the main scene puts them together.
namespace Plix {

class UICanvas;
class UIPopup;

UICanvas* BuildGameplayCanvas(Node parent);
UICanvas* BuildBottomBarCanvas(Node parent);
UICanvas* BuildHintCanvas(Node parent);
UICanvas* BuildRewardsCanvas(Node parent);
UIPopup* BuildMissionPopup(Node parent);

/// Takes its own place at the top left; the top area registers it as its element Health.
Node BuildHealth(Node parent);
// These have their transitions, and are left for the caller to place.
Node BuildSideMissionButton(Node parent);
Node BuildOweButton(Node parent);
Node BuildLevelCounter(Node parent);

}  // namespace Plix
