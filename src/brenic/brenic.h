#pragma once

namespace Engine {}

// Every header of this library includes this one, which lets it use the engine's names as its own.
namespace Kleb {
using namespace Engine;
}

// The core is part of every module's vocabulary, so Log, Tag and CoroutineManager need no prefix inside the framework.
namespace Kleb::Brenic {
namespace Core {
namespace Internal {}
using namespace Internal;
}  // namespace Core
using namespace Core;
}  // namespace Kleb::Brenic
