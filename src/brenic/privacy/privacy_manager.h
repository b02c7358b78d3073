#pragma once

#include "brenic/brenic.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::Privacy {

/// Runs the consent flow, whose end releases the post-privacy start-up.
class PrivacyManager {
public:
    static bool LoaderHoldRequired() { return false; }
    /// The handle lets the caller wait for the end of the flow.
    static SequenceHandle AskConsentAsync(bool isRevisiting);
};

}  // namespace Kleb::Brenic::Privacy
