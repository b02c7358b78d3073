#pragma once

namespace Engine {}

// Every header of this library includes this one, which lets it use the engine's names as its own.
namespace Plix {
using namespace Engine;
}
