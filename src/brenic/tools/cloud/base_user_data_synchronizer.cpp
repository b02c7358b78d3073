#include "brenic/tools/cloud/base_user_data_synchronizer.h"

#include "brenic/core/config/resource_data.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/core/tracking/session_tracker.h"
#include "brenic/core/user_data.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/tools/cloud/item_service.h"
#include "brenic/tools/cloud/user_identification.h"
#include "brenic/tools/core_names.h"
#include "brenic/tools/stamp.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::Tools::Cloud {
namespace {

using GameData::RemoteConfigManager;
using Self = BaseUserDataSynchronizer;

// For this long after a change made elsewhere, the player counts as using two devices.
constexpr int kSecondDeviceDays = 7;

std::optional<JsonMap> ParseObject(std::string_view text) {
    try {
        JsonObject json = BrenicJson::Deserialize(text);
        if (json.GetKind() == JsonObject::Kind::Object) return std::move(json).TakeDictValue();
    } catch (const JsonError&) {
        // Text that is cut off is as unreadable as any other.
    }
    return std::nullopt;
}

bool IsArcade() { return Core::ResourceData::GetStore() == Core::Store::Arcade; }
TimeSpan TimeSince(const char* stampKey) {
    return DateTime::Now() - Stamp::Decode(Prefs::GetString(stampKey, Stamp::kNever));
}

void SaveStamp(const char* key, const std::string& stamp) {
    Prefs::SetString(key, stamp);
    Prefs::Save();
}

void Answer(const Delegate<CloudFetchStatus>& callback, CloudFetchStatus status) {
    if (callback) MainThreadDispatcher::Enqueue(Action([=] { callback(status); }));
}

}  // namespace

Self::BaseUserDataSynchronizer() : CLOUD_DATA_KEY(Device::Get().bundleIdentifier + ".cloudData") {
    Scenes::Unloaded() += [this](const SceneInfo&) { OnUserDataSet.plain.Clear(); };
}

void Self::Init() {
    const Action readConfig = [this] {
        _userDataConfig = RemoteConfigManager::GetJsonClass("BRX_user_data_config", UserDataConfig());
    };
    readConfig();
    RemoteConfigManager::AddFetchListener(readConfig);
    if (!IsActive()) return;

    _keys.PrepareDataEntryRules(CloudPrefsConfig::Instance());
    if (UserIdentification::IsVerified() || IsArcade()) return Setup();
    UserIdentification::AddUserIDListener({this, &Self::OnUserIdSet});
}

bool Self::IsActive() const {
    return CloudPrefsConfig::Instance().IsActive && _userDataConfig && _userDataConfig->dbActive;
}
bool Self::ServerSaveActive() const { return _userDataConfig->serverSave && !IsArcade(); }
DateTime Self::GetLastSaveDate() { return Stamp::Decode(Prefs::GetString(LAST_DATA_CHANGE_KEY, Stamp::kNever)); }

void Self::LockUserData() {
    isRequesting = false;
    _lockUserData = true;
    Answer(std::exchange(_requestedFetch, {}), CloudFetchStatus::Fail);
}

void Self::FetchUserData(Delegate<CloudFetchStatus> callback) {
    if (!IsActive() || isRequesting || _isExchanging || _isReadingStampsForSend || !UserIdentification::IsVerified())
        return Answer(callback, CloudFetchStatus::Fail);
    _lockUserData = false;
    _requestedFetch = std::move(callback);
    Setup();
}

void Self::DeleteUserData(Delegate<bool> callback) {
    if (!IsActive()) return SafeInvoke(callback, true);
    // The item service has no way to delete, and the transport would drop a second write.
    if (ServerSaveActive() || _isExchanging) return SafeInvoke(callback, false);
    const auto onSuccess = [callback] {
        for (const std::string_view key : SYNC_STATE_KEYS) Prefs::DeleteKey(key);
        Prefs::Save();
        callback(true);
    };
    SetCloudData({}, onSuccess, [callback] { callback(false); });
}

void Self::ForgetCloudCopy() {
    ++_erasures;
    _latestServerData.reset();
    for (const std::string_view key : SYNC_STATE_KEYS) Prefs::DeleteKey(key);
}

void Self::OnUserIdSet(Text, bool verified) {
    UserIdentification::RemoveUserIDListener({this, &Self::OnUserIdSet});
    if (verified) Setup();
}

void Self::Setup() {
    isRequesting = true;
    GetLastCloudUpdateTimestamp({this, &Self::CompareCloudAndLocalTimestamp},
                                {this, &Self::GetLastCloudUpdateTimestampOnFail});
    if (std::exchange(_hasSyncListeners, true)) return;
    Core::AppPauseTracker::AddPersistentPauseStateChangedListener([this](bool paused) {
        if (paused) SyncUserData(false);
    });
    Core::UserData::AddProgressListener([this](int) { SyncUserData(false); });
}

bool Self::IgnoresAnswer() {
    if (_lockUserData) isRequesting = false;
    return _lockUserData;
}

void Self::EndRead(ChangeSet changed, Audience audience) {
    SafeInvoke(OnUserDataSet.plain, changed);
    if (audience == Audience::All) SafeInvoke(OnUserDataSet.persistent, changed);
    isRequesting = false;
    using enum CloudFetchStatus;
    Answer(std::exchange(_requestedFetch, {}), !changed ? Fail : changed->empty() ? Empty : Success);
}

void Self::CompareCloudAndLocalTimestamp(Text dataTimestamps) {
    // A send that asked for the stamps meanwhile gets no answer.
    _isReadingStampsForSend = false;
    if (IgnoresAnswer()) return;
    const JsonMap stamps = ParseObject(dataTimestamps).value_or(JsonMap());
    const JsonObject* entry = stamps.Find(Device::Get().bundleIdentifier);
    if (entry && entry->StringValue() != Prefs::GetString(LAST_DATA_CHANGE_KEY, Stamp::kNever)) {
        SaveStamp(LAST_CLOUD_DEVICE_CHANGE_KEY, entry->StringValue());
        return FetchUserData(entry->StringValue());
    }
    // Whatever changed here since the cloud last confirmed it goes now: what an offline session did, and what a send
    // that was never answered carried. The copy is read first, while the loader waits, so that what another phone
    // did meanwhile is merged before the game loads.
    JsonMap confirmed = LoadConfirmedData();
    if (Prefs::HasKey(READ_OWED_KEY) || !_keys.ChangesAgainst(confirmed, !ServerSaveActive()).values.empty())
        return FetchUserData(Prefs::GetString(LAST_DATA_CHANGE_KEY, Stamp::kNever), false);
    SetLatestServerData(std::move(confirmed));
    EndRead(JsonMap(), Audience::Plain);
}

void Self::GetLastCloudUpdateTimestampOnFail() {
    _isReadingStampsForSend = false;
    if (!IgnoresAnswer()) EndRead(std::nullopt, Audience::Plain);
}

JsonMap Self::LoadConfirmedData() {
    return ParseObject(Prefs::GetString(CONFIRMED_DATA_KEY, "{}")).value_or(JsonMap());
}

void Self::SetLatestServerData(JsonMap data) {
    _latestServerData = std::move(data);
    SaveLatestServerData();
}

void Self::SaveLatestServerData() const {
    Prefs::SetString(CONFIRMED_DATA_KEY, BrenicJson::Serialize(*_latestServerData));
    Prefs::DeleteKey(LOCAL_DATA_SYNCED_VALUES_KEY);
}

void Self::FetchUserData(Text requestedDataTimestamp, bool forceSync) {
    const auto onSuccess = [this, requestedDataTimestamp, forceSync](Text json) {
        FetchUserDataSuccessCallback(json, requestedDataTimestamp, forceSync);
    };
    const auto onEmpty = [this, forceSync] { FetchUserDataEmptyCallback(forceSync); };
    ReadCopy(onSuccess, onEmpty, {this, &Self::FetchUserDataFailCallback});
}

void Self::ReadCopy(Delegate<Text> onSuccess, Action onEmpty, Action onFail) {
    if (!ServerSaveActive()) return GetCloudData(onSuccess, onEmpty, onFail);
    CoroutineManager::Invoke(ItemService::Read(_userDataConfig->apiUrl, onSuccess, onEmpty, onFail));
}

void Self::FetchUserDataSuccessCallback(Text jsonResponse, Text requestedDataTimestamp, bool forceSync) {
    if (IgnoresAnswer()) return;
    const std::optional<JsonMap> changed = SetUserPrefs(jsonResponse);
    if (!changed) return FetchUserDataFailCallback();
    Prefs::DeleteKey(READ_OWED_KEY);
    SaveStamp(LAST_DATA_CHANGE_KEY, requestedDataTimestamp);
    EndRead(changed, Audience::All);
    Log::Info(Tag::CLOUD, "User data fetched successfully");
    SyncUserData(forceSync, true);
}

void Self::FetchUserDataEmptyCallback(bool forceSync) {
    if (IgnoresAnswer()) return;
    EndRead(JsonMap(), Audience::All);
    Prefs::DeleteKey(READ_OWED_KEY);
    SetLatestServerData({});
    Log::Info(Tag::CLOUD, "User data not found on server. Syncing local data.");
    SyncUserData(forceSync, true);
}

void Self::FetchUserDataFailCallback() {
    if (IgnoresAnswer()) return;
    // The copy may have changed elsewhere, so an earlier picture of it is no ground to send on.
    _latestServerData.reset();
    EndRead(std::nullopt, Audience::All);
    Log::Error(Tag::CLOUD, "Failed to fetch user data");
}

std::optional<JsonMap> Self::SetUserPrefs(Text jsonResponse) {
    // A service with nothing stored says so, so an answer without a body is as unreadable as one cut off: taken for
    // an empty copy, it would let this phone's values overwrite the player's progress.
    const std::optional<JsonMap> server = ParseObject(jsonResponse);
    if (!server) return std::nullopt;
    // The saved record, since erasing the game's data may have removed it while the game runs.
    JsonMap changed = _keys.Merge(*server, LoadConfirmedData());
    SetLatestServerData(_keys.TrackedOf(*server));
    return changed;
}

void Self::SyncUserData(bool forceSync, bool copyIsFresh) {
    if (!_latestServerData) return;
    if (_isExchanging || isRequesting) {
        _deferredSync = forceSync || _deferredSync.value_or(false);
        return;
    }
    forceSync |= std::exchange(_deferredSync, std::nullopt).value_or(false);
    const auto [changed, anyPrimary] = Changes();
    if (changed.empty()) {
        if (!ServerSaveActive()) Log::Info(Tag::CLOUD, "No data changed to sync");
        return;
    }
    if (!forceSync && !ShouldSendData(anyPrimary)) return;

    _isExchanging = true;
    if (copyIsFresh) return Send({});
    // Another phone may have taken the copy further since this one last saw it.
    ReadCopy(
        {this, &Self::SendAfterRead}, [this] { SendAfterRead("{}"); },
        [this] {
            Log::Error(Tag::CLOUD, "Failed to fetch user data");
            EndExchange();
        });
}

KeyTable::Changes Self::Changes() const { return _keys.ChangesAgainst(*_latestServerData, !ServerSaveActive()); }

void Self::SendAfterRead(Text jsonResponse) {
    const std::optional<JsonMap> server = ParseObject(jsonResponse);
    if (!server) {
        Log::Error(Tag::CLOUD, "Failed to fetch user data");
        return EndExchange();
    }
    // What the cloud holds further on is merged at the next start, before the game loads, so that the game is not
    // changed under the player; until then none of it is taken back. The platform's cloud is written whole.
    const JsonMap confirmed = LoadConfirmedData();
    const KeyTable::Winners ahead = _keys.ServerWinners(*server, confirmed);
    // This device's own send will make the stamps match, so the mark is what brings those keys in at the next start.
    if (!ahead.values.empty()) Prefs::SetInt(READ_OWED_KEY, 1);
    SetLatestServerData(_keys.Reconfirmed(*server, confirmed));
    if (ahead.isWholeSet || (!ServerSaveActive() && !ahead.values.empty())) return EndExchange();
    Send(ahead.values);
}

void Self::Send(const JsonMap& ahead) {
    JsonMap changed = Changes().values;
    for (const auto& [key, value] : ahead) changed.erase(key);
    if (changed.empty()) return EndExchange();
    // Until the cloud answers, it may hold either value of these keys. Should the game end meanwhile, they count as
    // changed at the next start, whatever value they have by then. The platform's cloud is written whole.
    JsonMap data = changed;
    if (ServerSaveActive()) {
        for (const auto& [key, value] : data) _latestServerData->erase(key);
    } else {
        data = _keys.LocalValues();
        _latestServerData->clear();
    }
    SaveLatestServerData();
    if (ServerSaveActive()) Log::Info(Tag::CLOUD, "Sending user data");
    CoroutineManager::Invoke(Write(std::move(data)));
    RequestStampUpdate();
}

Sequence Self::Write(JsonMap data) {
    // The frame's preferences are committed when it ends, and the keys' marks must be saved before the cloud can
    // hold the new values.
    co_await NextFrame();
    const Action onSuccess = SendDataSuccessCallback(data);
    if (ServerSaveActive()) {
        co_await ItemService::Write(_userDataConfig->apiUrl, std::move(data), onSuccess, {this, &Self::EndExchange});
    } else {
        SetCloudData(data, onSuccess, [this] {
            Log::Error(Tag::CLOUD, "Failed to sync user data");
            EndExchange();
        });
    }
}

bool Self::ShouldSendData(bool anyPrimaryKeyChanged) const {
    const UserDataConfig& config = *_userDataConfig;
    if (Core::SessionTracker::GetActiveDayCount() < config.daysBeforeInitialSync) {
        Log::Info(Tag::CLOUD,
                  Format("User data sync skipped, active day count is less than {}", config.daysBeforeInitialSync));
        return false;
    }
    const int minutes = std::max(0, ToInt(TimeSince(LAST_DATA_CHANGE_KEY).TotalMinutes()));
    if (minutes >= config.secondaryCooldown) return true;
    const bool hasSecondDevice = TimeSince(LAST_CLOUD_DEVICE_CHANGE_KEY).Days() < kSecondDeviceDays;
    if (hasSecondDevice && anyPrimaryKeyChanged && minutes >= config.primaryCooldown) return true;
    Log::Info(Tag::CLOUD, "User data sync skipped");
    return false;
}

Action Self::SendDataSuccessCallback(JsonMap data) {
    return [this, data = std::move(data), erasures = _erasures] {
        if (_latestServerData && erasures == _erasures) {
            for (const auto& [key, value] : data) (*_latestServerData)[key] = value;
            SaveLatestServerData();
        }
        Prefs::Save();
        EndExchange();
    };
}

void Self::EndExchange() {
    _isExchanging = false;
    // Later, since a transport may count the request that has just answered as under way until its handler returns.
    if (_deferredSync) MainThreadDispatcher::Enqueue(Action([this] { SyncUserData(false); }));
}

void Self::RequestStampUpdate() {
    GetLastCloudUpdateTimestamp({this, &Self::UpdateCloudTimestamp}, [this] { _isReadingStampsForSend = false; });
    _isReadingStampsForSend = true;
}

void Self::UpdateCloudTimestamp(Text dataTimestamps) {
    _isReadingStampsForSend = false;
    JsonMap stamps = ParseObject(dataTimestamps).value_or(JsonMap());
    const std::string stamp = Stamp::Now();
    stamps[Device::Get().bundleIdentifier] = stamp;
    const Action onSuccess = [this, stamp, erasures = _erasures] {
        if (erasures == _erasures) SaveStamp(LAST_DATA_CHANGE_KEY, stamp);
    };
    SetLastCloudUpdateTimestamp(BrenicJson::Serialize(stamps), onSuccess, {});
}

}  // namespace Kleb::Brenic::Tools::Cloud
