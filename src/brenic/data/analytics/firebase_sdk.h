#pragma once

#include <string>

#include "brenic/brenic.h"

namespace Kleb::Brenic::Data {

/// Starts the analytics SDK, keeps it told of the user's consent, and then releases remote configuration and all that
/// was queued. When the SDK cannot start, none of that happens in this run.
class FirebaseSDK {
public:
    static void Init();
    static bool Initialized();
    static std::string GetServiceLog();
};

}  // namespace Kleb::Brenic::Data
