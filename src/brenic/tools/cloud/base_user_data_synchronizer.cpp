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
        const JsonObject json = BrenicJson::Deserialize(text);
        if (json.GetKind() == JsonObject::Kind::Object) return json.DictValue();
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
    if (!IsActive() || isRequesting || _isReadingStampsForSend || !UserIdentification::IsVerified())
        return Answer(callback, CloudFetchStatus::Fail);
    _lockUserData = false;
    _requestedFetch = std::move(callback);
    Setup();
}

void Self::DeleteUserData(Delegate<bool> callback) {
    if (!IsActive()) return SafeInvoke(callback, true);
    // The item service has no way to delete.
    if (ServerSaveActive()) return SafeInvoke(callback, false);
    const auto onSuccess = [callback] {
        for (const char* key : {LOCAL_DATA_SYNCED_VALUES_KEY, LAST_DATA_CHANGE_KEY, LAST_CLOUD_DEVICE_CHANGE_KEY})
            Prefs::DeleteKey(key);
        Prefs::Save();
        callback(true);
    };
    SetCloudData({}, onSuccess, [callback] { callback(false); });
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
    _latestServerData.emplace();
    if (entry) SetLocalDataAsLatestServerData();
    EndRead(JsonMap(), Audience::Plain);
    if (_latestServerData->empty()) SyncUserData(false);
}

void Self::GetLastCloudUpdateTimestampOnFail() {
    _isReadingStampsForSend = false;
    if (!IgnoresAnswer()) EndRead(std::nullopt, Audience::Plain);
}

void Self::SetLocalDataAsLatestServerData() {
    const std::string record = Prefs::GetString(LOCAL_DATA_SYNCED_VALUES_KEY, "{}");
    if (record == INITIALIZE_EMPTY_KEY) return;
    JsonMap& data = _latestServerData.emplace(_keys.LocalValues());
    for (const auto& [key, held] : ParseObject(record).value_or(JsonMap())) {
        if (held.IsNull()) {
            data.erase(key);
        } else if (JsonObject* value = data.Find(key)) {
            *value = held;
        }
    }
}

void Self::FetchUserData(Text requestedDataTimestamp) {
    const auto onSuccess = [this, requestedDataTimestamp](Text json) {
        FetchUserDataSuccessCallback(json, requestedDataTimestamp);
    };
    const Action onEmpty(this, &Self::FetchUserDataEmptyCallback);
    const Action onFail(this, &Self::FetchUserDataFailCallback);
    if (!ServerSaveActive()) return GetCloudData(onSuccess, onEmpty, onFail);
    CoroutineManager::Invoke(ItemService::Read(_userDataConfig->apiUrl, onSuccess, onEmpty, onFail));
}

void Self::FetchUserDataSuccessCallback(Text jsonResponse, Text requestedDataTimestamp) {
    if (IgnoresAnswer()) return;
    const std::optional<JsonMap> changed = SetUserPrefs(jsonResponse);
    if (!changed) return FetchUserDataFailCallback();
    SaveStamp(LAST_DATA_CHANGE_KEY, requestedDataTimestamp);
    EndRead(changed, Audience::All);
    Log::Info(Tag::CLOUD, "User data fetched successfully");
    SyncUserData(true);
}

void Self::FetchUserDataEmptyCallback() {
    if (IgnoresAnswer()) return;
    EndRead(JsonMap(), Audience::All);
    _latestServerData.emplace();
    Log::Info(Tag::CLOUD, "User data not found on server. Syncing local data.");
    SyncUserData(true);
}

void Self::FetchUserDataFailCallback() {
    if (IgnoresAnswer()) return;
    // The copy has changed elsewhere, so an earlier picture of it is no ground to send on.
    _latestServerData.reset();
    EndRead(std::nullopt, Audience::All);
    Log::Error(Tag::CLOUD, "Failed to fetch user data");
}

std::optional<JsonMap> Self::SetUserPrefs(Text jsonResponse) {
    _latestServerData = jsonResponse.empty() ? JsonMap() : ParseObject(jsonResponse);
    if (!_latestServerData) return std::nullopt;
    return _keys.Merge(*_latestServerData);
}

void Self::SyncUserData(bool forceSync) {
    if (_latestServerData) ServerSaveActive() ? SyncServerData(forceSync) : SyncCloudData(forceSync);
}

void Self::SyncServerData(bool forceSync) {
    const auto [changed, anyPrimary] = _keys.ChangesAgainst(*_latestServerData, false);
    JsonMap record;
    for (const auto& [key, local] : changed)
        record[key] = _latestServerData->contains(key) ? _latestServerData->at(key) : JsonObject();
    WritePendingChanges(BrenicJson::Serialize(record));
    if (changed.empty() || !(forceSync || ShouldSendData(anyPrimary))) return;

    Log::Info(Tag::CLOUD, "Sending user data");
    CoroutineManager::Invoke(ItemService::Write(_userDataConfig->apiUrl, changed, SendDataSuccessCallback(changed)));
    RequestStampUpdate();
}

void Self::SyncCloudData(bool forceSync) {
    const auto [changed, anyPrimary] = _keys.ChangesAgainst(*_latestServerData, true);
    if (changed.empty()) return Log::Info(Tag::CLOUD, "No data changed to sync");
    WritePendingChanges(INITIALIZE_EMPTY_KEY);
    if (!forceSync && !ShouldSendData(anyPrimary)) return;

    const JsonMap saveSet = _keys.LocalValues();
    SetCloudData(saveSet, SendDataSuccessCallback(saveSet), [] { Log::Error(Tag::CLOUD, "Failed to sync user data"); });
    RequestStampUpdate();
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

void Self::WritePendingChanges(Text record) {
    Prefs::SetString(LOCAL_DATA_SYNCED_VALUES_KEY, record);
    ++_pendingChangesRevision;
}

Action Self::SendDataSuccessCallback(JsonMap data) {
    return [this, data = std::move(data), revision = _pendingChangesRevision] {
        if (_latestServerData) {
            for (const auto& [key, value] : data) (*_latestServerData)[key] = value;
        }
        // A record that was written since holds changes that this send did not carry.
        if (revision == _pendingChangesRevision) Prefs::DeleteKey(LOCAL_DATA_SYNCED_VALUES_KEY);
        Prefs::Save();
    };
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
    SetLastCloudUpdateTimestamp(BrenicJson::Serialize(stamps), [stamp] { SaveStamp(LAST_DATA_CHANGE_KEY, stamp); }, {});
}

}  // namespace Kleb::Brenic::Tools::Cloud
