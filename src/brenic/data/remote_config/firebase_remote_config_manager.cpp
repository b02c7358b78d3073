/*
 * Fetches values through Firebase Remote Config and turns the outcome into the FetchStatus that
 * the base class reads. Init arranges the first fetch, the wait for its result and a time-out for
 * the listeners. Later fetches start when the app is paused and the interval has passed.
 */
#include "brenic/data/remote_config/firebase_remote_config_manager.h"

#include "brenic/core/base_mono_manager.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/log.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"
#include "platform/sdk/firebase.h"

namespace Kleb::Brenic::Data {

using Sdk = Platform::Firebase::RemoteConfig;

void FirebaseRemoteConfigManager::Init() {
    // 60 seconds become 60000 milliseconds. A minimum interval of 0 keeps the SDK from answering a
    // fetch out of its own cache.
    const Sdk::ConfigSettings settings = {.fetchTimeoutMilliseconds = ToInt(TIMEOUT_DURATION_SEC * 1000),
                                          .minimumFetchIntervalMilliseconds = 0};
    // Fetching waits for the settings, so that the first fetch already runs under them.
    Sdk::Get().SetConfigSettings(settings).Then([this](const Future<>&) { Fetch(); });
    CoroutineManager::Invoke(WaitForFetch());
    // Leaves FetchStatus alone, so a slow fetch can still end and be handled by WaitForFetch.
    CoroutineManager::InvokeAfterSecondsRealtime([this] { InvokeCallbacks(); }, TIMEOUT_DURATION_SEC);
    BaseMonoManager::AddPauseListener({this, &FirebaseRemoteConfigManager::PeriodicFetch});
}

void FirebaseRemoteConfigManager::Fetch() {
    Sdk::Get().FetchAndActivate().Then([this](const Future<>&) { OnFetchEnded(); });
}

void FirebaseRemoteConfigManager::OnFetchEnded() {
    const Sdk::FetchStatus status = Sdk::Get().Info().lastFetchStatus;
    FetchStatus = status == Sdk::FetchStatus::Success;
    switch (status) {
        case Sdk::FetchStatus::Success:
            Log::Info(Tag::DATA, "Remote config fetch completed");
            // Written on success alone, so a failed fetch keeps the app version of the last good
            // one.
            return Prefs::SetString(kLastSuccessfulVersionKey, Device::Get().version);
        case Sdk::FetchStatus::Pending:
            return Log::Info(Tag::DATA, "Remote config fetch is pending");
        case Sdk::FetchStatus::Failure:
            return Log::Info(Tag::DATA, "Remote config fetch failed");
    }
}

std::string FirebaseRemoteConfigManager::GetValueInternal(std::string_view key) const {
    return Sdk::Get().GetValue(key);
}

std::string FirebaseRemoteConfigManager::SerializeLastFetchedValues() const {
    return GameData::Internal::SerializeValues(Sdk::Get().AllValues());
}

void FirebaseRemoteConfigManager::PeriodicFetch(bool paused) {
    // Acts on the way into the pause; coming back from it does nothing.
    if (!paused || !IsRefetchDue()) return;
    Fetch();
    CoroutineManager::Invoke(WaitForFetch());
    CoroutineManager::InvokeAfterSecondsRealtime([this] { InvokePeriodicFetchCallbacks(); }, TIMEOUT_DURATION_SEC);
}

bool FirebaseRemoteConfigManager::IsRefetchDue() {
    const int intervalHours = GameData::RemoteConfigManager::GetIntValue(FETCH_PERIOD_KEY, 0);
    try {
        // The absolute value lets a fetch time ahead of a changed clock count as well. With an
        // interval of 12, a distance of 13 hours is due and one of exactly 12 is not.
        return ToInt(std::abs((DateTime::UtcNow() - Sdk::Get().Info().fetchTime).TotalHours())) > intervalHours;
    } catch (const std::exception& error) {
        Log::Error(Tag::DATA, Format("Handled:{}", error.what()));
        // When the time of the last fetch cannot be worked out, fetching again is the choice.
        return true;
    }
}

}  // namespace Kleb::Brenic::Data
