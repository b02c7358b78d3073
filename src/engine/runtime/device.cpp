/*
 * Keeps the shared Device and Screen in the engine's static storage.
 */
#include "engine/runtime/device.h"

#include "engine/core/static.h"

namespace Engine {

Device& Device::Get() { return Static<Device>(); }

Screen& Screen::Get() { return Static<Screen>(); }

}  // namespace Engine
