#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::Privacy {

/// Runs the consent flow at every start, and then releases the post-privacy start-up, once. A user in Europe meets the
/// consent platform's notice, one in Brazil or California the framework's own popup, one of a build without ads a plain
/// notice, and everyone else nothing. The flow starts by itself when the first scene unloads, unless the game asks
/// earlier.
class PrivacyManager {
public:
    static void Init();

    /// With `isRevisiting` it reopens the screen that the user has met, or else the privacy policy.
    static void AskConsent(bool isRevisiting) { AskConsentAsync(isRevisiting); }
    /// The handle lets the caller wait for the end of the flow. A second request ends at once while one is running.
    static SequenceHandle AskConsentAsync(bool isRevisiting);
    /// Whether it is still open which screen this user needs.
    static bool LoaderHoldRequired();

    static void OpenPrivacyPolicyURL();
    /// The last advertising identifier that was not empty.
    static std::string GetIDFA();
    static void SetIDFA(const std::string& id);
};

}  // namespace Kleb::Brenic::Privacy
