/*
 * Lets callers ask for the auto-rotate setting through a base class; the placeholder answers true
 * without asking the system.
 */
#pragma once

#include "brenic/brenic.h"

namespace Kleb::Brenic::Core::Internal {

/// Reads the system's auto-rotate switch.
class BaseAutoRotationDetector {
public:
    virtual ~BaseAutoRotationDetector() = default;
    virtual bool AutoRotationEnabled() const = 0;
};

class AutoRotationDetectorPlaceholder : public BaseAutoRotationDetector {
public:
    bool AutoRotationEnabled() const override { return true; }
};

}  // namespace Kleb::Brenic::Core::Internal
