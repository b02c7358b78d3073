#pragma once

#include "plix/scenes/kit/kit.h"

// The screens around play. Each is made below the given parent; the main scene puts them together.
namespace Plix {

UICanvas* BuildTransitionCanvas(Node parent);
UICanvas* BuildClosableBackground(Node parent);
UICanvas* BuildUnclosableBackground(Node parent);
UICanvas* BuildMainMenuCanvas(Node parent);
UICanvas* BuildTopAreaCanvas(Node parent);
UICanvas* BuildLevelEndCanvas(Node parent);
UICanvas* BuildTutorialCanvas(Node parent);
/// The TutorialManager with its hands, which are sprites of the world.
void BuildTutorialManager(Node node);

UIPopup* BuildSettingsPopup(Node parent);
UIPopup* BuildLanguagePopup(Node parent);
UIPopup* BuildRateUsPopup(Node parent);
UIPopup* BuildSharePopup(Node parent);
UIPopup* BuildFailPopup(Node parent);
UIPopup* BuildWelcomeGiftPopup(Node parent);
UIPopup* BuildAdLoadingPopup(Node parent);
UIPopup* BuildLevelLoadingPopup(Node parent);
UIPopup* BuildNoInternetPopup(Node parent);
UIPopup* BuildComingSoonPopup(Node parent);
UIPopup* BuildExplorerStagesPopup(Node parent);
UIPopup* BuildNewLevelsPopup(Node parent);

}  // namespace Plix
