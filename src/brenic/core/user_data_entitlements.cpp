// The no-ads and pro states of UserData.

#include "brenic/admin/super_user.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "brenic/core/user_data.h"
#include "brenic/core/utilities/stored_time.h"

namespace Kleb::Brenic::Core {
namespace {

// Names of stored values: renaming a key makes a state that was already granted read as off.
constexpr std::string_view kNoAdsKey = "BRX.NoAds";
constexpr std::string_view kProKey = "BRX.Pro";
// Not 1, so that a guess at the stored value grants nothing.
constexpr int kNoAdsMarker = 48'611;
constexpr int kProMarker = 73'907;
// Added to the delay so that the check lands after the end, since only a remaining time below zero
// counts as expired. With 3600 seconds left it runs after 3610, when about -10 remain.
constexpr float kExpiryMarginSeconds = 10;

/// A state that lasts until a stored time.
struct TemporaryStatus {
    std::string_view key;
    std::string_view name;
    // Points at the UserData method rather than at Clear, so that an expiry also reaches the
    // listeners.
    void (*revoke)();
    // The pending check. CheckRemaining stops it before scheduling another, so extending a state
    // leaves no second timer behind.
    SequenceHandle expiryCheck;

    // Looks only for a stored text, not at the clock: a state whose end has passed stays on until
    // CheckRemaining revokes it.
    bool IsOn() const { return !Prefs::GetString(key).empty(); }
    void Clear() const { Prefs::SetString(key, ""); }

    /// Gives the time that then remains, or nothing when the end would lie in the past.
    std::optional<TimeSpan> Extend(float days) {
        const DateTime now = DateTime::UtcNow();
        // Counts from the later of the stored end and now: 3 days added to 2 remaining give 5,
        // while a missing or past end starts from now. Negative days shorten the state: -1 on 2
        // remaining leaves 1, and -3 is refused with the stored end untouched.
        const DateTime end = std::max(LoadTime(key), now).AddDays(days);
        if (end < now) {
            Log::Error(Tag::ADS, "End date is in the past. Revoke instead.");
            return std::nullopt;
        }
        StoreTime(key, end);
        // Needed here because extending a running state raises no change event, so OnStatusChanged
        // would not move the check to the new end.
        CheckRemaining();
        return end - now;
    }

    void LogGrant(TimeSpan remaining) const {
        Log::Info(Tag::ADS, Format("Temporary {} status has been granted. Remaining time: {}", name, remaining));
    }

    void CheckRemaining() {
        if (!IsOn()) return;
        CoroutineManager::Stop(expiryCheck);
        const TimeSpan remaining = LoadTime(key) - DateTime::UtcNow();
        if (remaining < TimeSpan()) {
            Log::Info(Tag::ADS, Format("Temporary {} status expired", name));
            return revoke();
        }
        Log::Info(Tag::ADS, Format("Temporary {} status remaining time: {}", name, remaining));
        const float delay = static_cast<float>(remaining.TotalSeconds()) + kExpiryMarginSeconds;
        // The delay follows real time, but the check compares UTC dates. If the end is not yet
        // past by then, the check schedules itself again.
        expiryCheck = CoroutineManager::InvokeAfterSecondsRealtime({this, &TemporaryStatus::CheckRemaining}, delay);
    }

    void OnStatusChanged(bool isOn) {
        if (isOn) CheckRemaining();
    }
};

struct Entitlements {
    // Checks and listeners are bound to the addresses of these two members, so the object must not
    // move.
    TemporaryStatus tempNoAds{"BRX.TempNoAds", "no ads", &UserData::RevokeTempNoAds};
    TemporaryStatus tempPro{"BRX.TmpPro", "pro", &UserData::RevokeTempPro};
    Event<bool> onNoAdsStatus;
    Event<bool> onNoAdsPermanentStatus;
    Event<bool> onProStatus;
    bool adsSuppressed = false;
};

Entitlements& State() { return Static<Entitlements>(); }

/// The states as they were before a change.
struct Before {
    // Read at construction, so a Before has to be made ahead of the write it is compared with.
    bool hadNoAds = UserData::HasNoAds();
    bool hadPro = UserData::HasPro();

    bool NoAdsChanged() const { return UserData::HasNoAds() != hadNoAds; }

    /// Says whether there was anything to announce.
    bool AnnounceProChange() const {
        if (UserData::HasPro() == hadPro) return false;
        State().onProStatus(!hadPro);
        // Pro counts as no-ads, so its change may flip that state too. With permanent no-ads held,
        // only the pro event goes out.
        if (NoAdsChanged()) State().onNoAdsStatus(!hadNoAds);
        return true;
    }
};

void StorePermanentNoAds(bool isOn) {
    const Before before;
    const bool wasOn = UserData::HasPermanentNoAds();
    Prefs::SetInt(kNoAdsKey, isOn ? kNoAdsMarker : 0);
    if (before.NoAdsChanged()) {
        SafeInvoke(State().onNoAdsStatus, isOn);
        Log::Info(Tag::ADS, isOn ? "Status changed: No Ads status set" : "Status changed: No Ads status removed");
    }
    // Compared apart from the overall state: when pro already hides ads, storing permanent no-ads
    // raises this event alone.
    if (wasOn != isOn) SafeInvoke(State().onNoAdsPermanentStatus, isOn);
}

void StorePermanentPro(bool isOn) {
    const Before before;
    Prefs::SetInt(kProKey, isOn ? kProMarker : 0);
    if (!before.AnnounceProChange()) return;
    Log::Info(Tag::ADS, isOn ? "Status changed: Pro status set" : "Status changed: Pro status removed");
}

}  // namespace

void UserData::InitEntitlements() {
    Entitlements& state = State();
    state.tempNoAds.CheckRemaining();
    state.tempPro.CheckRemaining();
    AddNoAdsStatusListener({&state.tempNoAds, &TemporaryStatus::OnStatusChanged});
    AddProStatusListener({&state.tempPro, &TemporaryStatus::OnStatusChanged});
}

void UserData::SuppressAds(bool suppress) {
    const Before before;
    State().adsSuppressed = suppress;
    if (before.NoAdsChanged()) SafeInvoke(State().onNoAdsStatus, HasNoAds());
}

bool UserData::HasNoAds() {
    // The order is the rule: suppression beats the super user's forced value, which beats what the
    // user holds. While either of the first two decides, a grant or revocation changes no result
    // here and raises no no-ads event.
    if (State().adsSuppressed) return true;
    if (Admin::SuperUser::HasForcedAdsStatus()) return !Admin::SuperUser::GetForcedAds();
    return HasTempNoAds() || HasPermanentNoAds() || HasPro();
}

bool UserData::HasPermanentNoAds() { return Prefs::GetInt(kNoAdsKey) == kNoAdsMarker; }
bool UserData::HasTempNoAds() { return State().tempNoAds.IsOn(); }
bool UserData::HasPro() { return HasTempPro() || Prefs::GetInt(kProKey) == kProMarker; }
bool UserData::HasTempPro() { return State().tempPro.IsOn(); }

void UserData::SetNoAds() { StorePermanentNoAds(true); }
void UserData::RevokeNoAds() { StorePermanentNoAds(false); }
void UserData::SetPro() { StorePermanentPro(true); }
void UserData::RevokePro() { StorePermanentPro(false); }

void UserData::SetTempNoAds(float days) {
    const Before before;
    const auto remaining = State().tempNoAds.Extend(days);
    if (!remaining) return;
    if (before.NoAdsChanged()) SafeInvoke(State().onNoAdsStatus, HasNoAds());
    State().tempNoAds.LogGrant(*remaining);
}

void UserData::RevokeTempNoAds() {
    if (!HasTempNoAds()) return;
    const Before before;
    State().tempNoAds.Clear();
    // If permanent no-ads or pro still applies, ads stay off and nothing is announced.
    if (before.NoAdsChanged()) State().onNoAdsStatus(HasNoAds());
    Log::Info(Tag::ADS, "Status changed: Temp No Ads status removed");
}

void UserData::SetTempPro(float days) {
    const Before before;
    const auto remaining = State().tempPro.Extend(days);
    if (!remaining) return;
    before.AnnounceProChange();
    State().tempPro.LogGrant(*remaining);
}

void UserData::RevokeTempPro() {
    if (!HasTempPro()) return;
    const Before before;
    State().tempPro.Clear();
    before.AnnounceProChange();
}

void UserData::AddNoAdsStatusListener(Delegate<bool> listener) { State().onNoAdsStatus += std::move(listener); }
void UserData::RemoveNoAdsStatusListener(const Delegate<bool>& listener) { State().onNoAdsStatus -= listener; }

void UserData::AddNoAdsPermanentStatusListener(Delegate<bool> listener) {
    State().onNoAdsPermanentStatus += std::move(listener);
}
void UserData::RemoveNoAdsPermanentStatusListener(const Delegate<bool>& listener) {
    State().onNoAdsPermanentStatus -= listener;
}

void UserData::AddProStatusListener(Delegate<bool> listener) { State().onProStatus += std::move(listener); }
void UserData::RemoveProStatusListener(const Delegate<bool>& listener) { State().onProStatus -= listener; }

}  // namespace Kleb::Brenic::Core
