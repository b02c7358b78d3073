#pragma once

#include "brenic/brenic.h"

namespace Kleb::Brenic::GameData {

/// Reports the system's visual preferences, once, when the application is first opened.
class NativeDataManager {
public:
    static void Init();

private:
    static void LogVisualPrefs();
};

}  // namespace Kleb::Brenic::GameData
