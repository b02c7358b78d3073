#pragma once

/// What the host calls to make the game part of an application.
namespace Plix::Game {

/// Registers the game's templates and its two scenes: the splash, which starts, and the main scene.
void Install();

}  // namespace Plix::Game
