#pragma once

#include <string>

/// Scripts that several scenarios and the benchmark share.
namespace Testing::Scripts {

/// From a fresh install, through the tutorial, into the next level.
inline const std::string kTutorial = R"(
    until object PointingHand 60
    tap teddy_bear/Collider
    wait 1
    until object PointingHand
    tap watermelon/Collider
    until object PinchHand
    wait 1
    pinch 540 1000 2 0.6
    until object PointingHand
    tap soccer_ball/Collider
    until log "Panel opened: Tutorial"
    until log "Panel opened: Tutorial"
    wait 0.5
    tap 540 900
    wait 1
    tap guitar/Collider
    until log "Panel opened: Tutorial"
    wait 0.5
    tap 540 900
    wait 1
    tap kite/Collider
    tap turtle/Collider
    until log "Menu opened: RegularLevelEnd" 20
    wait 4
    tap RegularPlay
    until log "Menu opened: RegularGameplay"
)";

/// From any later start of a test build (`version=1.0.1`) until the bot is playing.
inline const std::string kStartBot = R"(
    until log "Game status changed: MainMenu" 60
    wait 2
    tap Penguin
)";

}  // namespace Testing::Scripts
