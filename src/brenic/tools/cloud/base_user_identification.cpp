/*
 * Settles which user id this installation uses and tells the listeners whether it is verified. The
 * device's own id is tried first, then the shared one, and the cloud is asked when neither is
 * already verified. An id found further out is written back to the nearer places, so that a later
 * start can finish sooner. Announce leaves isRequesting set; EndRequest clears it.
 */
#include "brenic/tools/cloud/base_user_identification.h"

#include <algorithm>

#include "brenic/core/config/resource_data.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/tools/cloud/user_identification.h"
#include "brenic/tools/core_names.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Tools {
namespace {

using GameData::Analytics;

// Only length, dash places and hexadecimal digits of either case count. The comparison includes
// the length, so an empty text fails. The unsigned char keeps isxdigit defined for bytes above
// 127.
bool IsValidId(std::string_view id) {
    constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    return std::ranges::equal(id, kShape, [](unsigned char found, char wanted) {
        return wanted == '-' ? found == '-' : std::isxdigit(found) != 0;
    });
}

// Not from the shared generator: two installations with the same seed must not share an id.
std::string NewId() { return Random::FromEntropy().Uuid(); }

}  // namespace

void BaseUserIdentification::CheckID() {
    if (Core::ResourceData::GetStore() == Core::Store::Arcade) return;
    isRequesting = true;
    id = GetLocalId();
    if (!id.empty() && IsLocalVerified()) {
        isVerified = true;
        return Announce(true);
    }

    const std::string sharedId = GetSharedId();
    if (sharedId.empty()) {
        if (id.empty()) return GetNativeId({this, &BaseUserIdentification::OnNativeIdRetrieved});
        SetSharedId(id);
        return CheckCloudIdSoon();
    }
    // The shared id outranks an unverified one from the device: with A here and B shared, B is
    // saved here and is the one checked from then on.
    if (sharedId != id) SetLocalId(id = sharedId);
    if (!IsSharedVerified()) return CheckCloudId();

    Analytics::LogUserIdSetEvent(id, "shared");
    isVerified = true;
    SetLocalVerified();
    Announce(true);
}

// The id is saved in both places before the cloud is asked, so a run that ends without an answer
// finds the same id at the next start instead of making another.
void BaseUserIdentification::OnNativeIdRetrieved(Text nativeId) {
    id = IsValidId(nativeId) ? nativeId : NewId();
    Log::Info("Native Id", id);
    Analytics::LogUserIdSetEvent(id, "new");
    SetLocalId(id);
    SetSharedId(id);
    CheckCloudIdSoon();
}

void BaseUserIdentification::CheckCloudIdSoon() {
    MainThreadDispatcher::Enqueue(Action(this, &BaseUserIdentification::CheckCloudId));
}

// A cloud id of the wrong shape, or an empty one, is replaced by the device's, and the outcome of
// that save then decides the verification. A valid one wins: with A here and B in the cloud, B is
// written to the device and the shared place before it is announced.
void BaseUserIdentification::OnCloudRetrieveSucceeded(Text cloudId) {
    if (!IsValidId(cloudId)) return SetCloudId(id);
    if (cloudId != id) {
        id = cloudId;
        SetLocalId(id);
        SetSharedId(id);
        Analytics::LogUserIdSetEvent(id, "cloud");
    }
    Verify();
}

void BaseUserIdentification::Verify() {
    isVerified = true;
    SetLocalVerified();
    SetSharedVerified();
    Announce(true);
}

void BaseUserIdentification::Announce(bool verified) { SafeInvoke(UserIdentification::OnUserIDSet(), id, verified); }

void BaseUserIdentification::SetAuthTracker() {
    SetAuthStatus();
    Core::AppPauseTracker::AddPersistentPauseStateChangedListener([this](bool paused) {
        // Pauses for other reasons leave the status as it is.
        if (paused && Core::AppPauseTracker::PauseReason() == Core::PauseReason::User) SetAuthStatus();
    });
}

void BaseUserIdentification::SetAuth(AuthStatus status) {
    Log::Info("Auth Status", status);
    userAuthStatus = status;
}

std::string BaseUserIdentification::GetLocalId() { return Prefs::GetString(USER_ID_KEY); }
void BaseUserIdentification::SetLocalId(Text newId) { Prefs::SetString(USER_ID_KEY, newId); }
bool BaseUserIdentification::IsLocalVerified() { return Prefs::GetInt(VERIFICATION_STATUS_KEY) == 1; }

// Marking the id as verified also sets the status to Authenticated. CheckID's early return for an
// id verified before does not come through here, so it leaves the status alone.
void BaseUserIdentification::SetLocalVerified() {
    SetAuth(AuthStatus::Authenticated);
    Prefs::SetInt(VERIFICATION_STATUS_KEY, 1);
}

void UserIdentificationPlaceholder::GetNativeId(Delegate<Text> callback) { callback(NewId()); }

}  // namespace Kleb::Brenic::Tools
