#pragma once

namespace Plix {

/// Builds the first scene: the camera, the services that last for the whole run, and the splash that they start behind.
void BuildSplashScene();

}  // namespace Plix
