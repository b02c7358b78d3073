#pragma once

#include "brenic/brenic.h"

namespace Kleb::Brenic::Privacy {

class NativeConsentManager {
public:
    /// Android has no conversion value.
    static void UpdateConversionValue(int /*value*/) {}
};

}  // namespace Kleb::Brenic::Privacy
