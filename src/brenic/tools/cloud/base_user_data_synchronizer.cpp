#include "brenic/tools/cloud/base_user_data_synchronizer.h"

#include <algorithm>
#include <memory>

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
#include "engine/time/time.h"

namespace Kleb::Brenic::Tools::Cloud {
namespace {

using GameData::RemoteConfigManager;
using Self = BaseUserDataSynchronizer;

// For this long after a change made elsewhere, the player counts as using two devices.
constexpr int kSecondDeviceDays = 7;
// A platform's cloud may never answer. A read of the item gives up after 5 s and a write after 20 s.
constexpr float kExchangeTimeout = 30;
// The waits before a read that failed is made again: from a minute, doubled each time, to half an hour.
constexpr double kFirstReadRetry = 60;
constexpr double kLongestReadRetry = 30 * 60;

/// A string that stands in the object under a key of `known` with the characters of its text is that text.
std::optional<JsonMap> ParseObject(std::string_view text, const JsonMap& known = {}) {
    try {
        JsonObject json = BrenicJson::Deserialize(text, known);
        if (json.GetKind() == JsonObject::Kind::Object) return std::move(json).TakeDictValue();
    } catch (const JsonError&) {
        // Text that is cut off is as unreadable as any other.
    }
    return std::nullopt;
}

/// The confirmed values, which the store writes out as the record's text when it commits, so that the record is never
/// held as a text beside the values that it is made of, nor an old text beside a new one.
class ConfirmedRecord final : public Prefs::TextMaker {
public:
    explicit ConfirmedRecord(JsonMap values) : values(std::move(values)) {}
    std::string Make() const override { return BrenicJson::Serialize(values); }

    /// Shares its texts with those that it was made from.
    const JsonMap values;
};

std::shared_ptr<const ConfirmedRecord> HeldRecord() {
    return std::dynamic_pointer_cast<const ConfirmedRecord>(Prefs::GetMaker(Self::CONFIRMED_DATA_KEY));
}

bool HoldsAlike(const JsonMap& one, const JsonMap& other);

/// By content, where an array or an object is not shared.
bool IsAlike(const JsonObject& one, const JsonObject& other) {
    if (one.Value() == other.Value()) return true;
    if (one.GetKind() != other.GetKind()) return false;
    if (one.GetKind() == JsonObject::Kind::Array)
        return std::ranges::equal(one.ArrayValue(), other.ArrayValue(), IsAlike);
    return one.GetKind() == JsonObject::Kind::Object && HoldsAlike(one.DictValue(), other.DictValue());
}

bool HoldsAlike(const JsonMap& one, const JsonMap& other) {
    return std::ranges::equal(
        one, other, [](const auto& a, const auto& b) { return a.first == b.first && IsAlike(a.second, b.second); });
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
    if (!IsActive() || isRequesting || _readInFlight || _isExchanging || _isReadingStampsForSend ||
        !UserIdentification::IsVerified())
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
    // A read under way answers for the game as it was.
    ++_reads;
    isRequesting = false;
    _latestServerData.reset();
    _heldCopy.reset();
    _nextRead = 0;
    for (const std::string_view key : SYNC_STATE_KEYS) Prefs::DeleteKey(key);
}

void Self::AllowTakeover(bool allowed) {
    _takeoverAllowed = allowed;
    if (!allowed || !_heldCopy || !_latestServerData) return;
    const JsonMap server = std::exchange(_heldCopy, std::nullopt).value();
    const JsonMap changed = TakeOver(server, ConfirmedForMerge(server));
    SafeInvoke(OnUserDataSet.plain, changed);
    SafeInvoke(OnUserDataSet.persistent, changed);
}

void Self::OnUserIdSet(Text, bool verified) {
    UserIdentification::RemoveUserIDListener({this, &Self::OnUserIdSet});
    if (verified) Setup();
}

void Self::Setup(bool landsLater) {
    isRequesting = true;
    _landsLater = landsLater;
    const int read = ++_reads;
    _readInFlight = read;
    GetLastCloudUpdateTimestamp([this, read](Text stamps) { CompareCloudAndLocalTimestamp(stamps, read); },
                                [this, read] { GetLastCloudUpdateTimestampOnFail(read); });
    CoroutineManager::Invoke(BoundRead(read));
    if (std::exchange(_hasSyncListeners, true)) return;
    Core::AppPauseTracker::AddPersistentPauseStateChangedListener([this](bool paused) {
        if (paused) SyncUserData(false);
    });
    Core::UserData::AddProgressListener([this](int) { SyncUserData(false); });
}

void Self::RetryRead() {
    // Only once a read has been tried, and never beside another read or a send: one that the loader stopped waiting
    // for is under way still until it is answered or given up.
    if (!_hasSyncListeners || isRequesting || _readInFlight || _isExchanging) return;
    const double now = Time::RealtimeSinceStartup();
    if (now < _nextRead) return;
    _readBackoff = std::clamp(_readBackoff * 2, kFirstReadRetry, kLongestReadRetry);
    _nextRead = now + _readBackoff;
    _lockUserData = false;
    Setup(true);
}

Sequence Self::BoundRead(int read) {
    co_await WaitForSecondsRealtime(kExchangeTimeout);
    // The transport may never answer, and would drop another read of the same kind meanwhile.
    EndTransport(read);
    if (read != _reads || !isRequesting) co_return;
    ++_reads;
    _isReadingStampsForSend = false;
    _latestServerData.reset();
    Log::Error(Tag::CLOUD, "Failed to fetch user data");
    EndRead(std::nullopt, Audience::All);
}

void Self::EndTransport(int read) {
    if (_readInFlight == read) _readInFlight = 0;
}

bool Self::IgnoresAnswer(int read) {
    if (read != _reads) return true;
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

void Self::CompareCloudAndLocalTimestamp(Text dataTimestamps, int read) {
    // A send that asked for the stamps meanwhile gets no answer.
    _isReadingStampsForSend = false;
    if (IgnoresAnswer(read)) return EndTransport(read);
    const JsonMap stamps = ParseObject(dataTimestamps).value_or(JsonMap());
    const JsonObject* entry = stamps.Find(Device::Get().bundleIdentifier);
    // Read before the copy is asked for, so that the record's text has gone by the time that the copy comes.
    JsonMap confirmed = LoadConfirmedData();
    const std::string local = Prefs::GetString(LAST_DATA_CHANGE_KEY, Stamp::kNever);
    if (entry && entry->StringValue() != local) {
        // The copy changed elsewhere and is read; but a stamp that is no number is not kept, here or as the copy's.
        const std::string& stamp = entry->StringValue();
        if (!Stamp::IsStamp(stamp)) {
            Log::Warning(Tag::CLOUD,
                         Format("The cloud's stamp of this game is {} bytes that are no stamp; the last one stays",
                                stamp.size()));
            return FetchUserData(local, true, read);
        }
        SaveStamp(LAST_CLOUD_DEVICE_CHANGE_KEY, stamp);
        return FetchUserData(stamp, true, read);
    }
    // Whatever changed here since the cloud last confirmed it goes now: what an offline session did, and what a send
    // that was never answered carried. The copy is read first, while the loader waits, so that what another phone
    // did meanwhile is merged before the game loads.
    if (Prefs::HasKey(READ_OWED_KEY) || !_keys.ChangesAgainst(confirmed, !ServerSaveActive()).values.empty())
        return FetchUserData(local, false, read);
    EndTransport(read);
    SetLatestServerData(std::move(confirmed), Saving::AsItIs);
    EndRead(JsonMap(), Audience::Plain);
}

void Self::GetLastCloudUpdateTimestampOnFail(int read) {
    _isReadingStampsForSend = false;
    EndTransport(read);
    if (!IgnoresAnswer(read)) EndRead(std::nullopt, Audience::Plain);
}

JsonMap Self::LoadConfirmedData() const {
    if (const std::shared_ptr<const ConfirmedRecord> held = HeldRecord()) return held->values;
    // A large value that the device holds alike is held once, and is not built again to be read.
    const SharedText text = Prefs::GetSharedString(CONFIRMED_DATA_KEY, "{}");
    std::optional<JsonMap> confirmed = ParseObject(text, _keys.LocalTexts());
    if (!confirmed) return JsonMap();
    _keys.ShareLocalTexts(*confirmed);
    // From here on the record is held as its values, and its text goes; the file holds it already.
    Prefs::HoldAsMade(CONFIRMED_DATA_KEY, text, std::make_shared<const ConfirmedRecord>(*confirmed));
    return std::move(*confirmed);
}

std::vector<std::string> Self::OwedKeys(const JsonMap* server, const JsonMap* confirmed) const {
    if (!Prefs::HasKey(READ_OWED_KEY)) return {};
    std::vector<std::string> keys;
    try {
        const JsonObject owed = BrenicJson::Deserialize(Prefs::GetString(READ_OWED_KEY));
        if (owed.GetKind() == JsonObject::Kind::Array) {
            for (const JsonObject& key : owed.ArrayValue()) {
                if (key.GetKind() == JsonObject::Kind::String) keys.push_back(key.StringValue());
            }
            return keys;
        }
    } catch (const JsonError&) {
        // Nothing is named.
    }
    // An older version marked the read as owed with a number and named no keys. Until the copy is read any of them may
    // be ahead in the cloud; that version left the confirmed values of those that were as they had been, so they are
    // the keys whose copy differs from its confirmed value. What changed here alone is not among them.
    if (!server || !confirmed) return _keys.Keys();
    for (const std::string& key : _keys.Keys()) {
        const JsonObject* value = server->Find(key);
        const JsonObject* held = confirmed->Find(key);
        if (value && held && held->Value() != value->Value()) keys.push_back(key);
    }
    return keys;
}

JsonMap Self::ConfirmedForMerge(const JsonMap& server) const {
    JsonMap confirmed = LoadConfirmedData();
    const std::vector<std::string> owed = OwedKeys(&server, &confirmed);
    for (const std::string& key : owed) confirmed.erase(key);
    for (auto& [key, value] : _keys.LocalValues()) {
        if (std::ranges::count(owed, key) > 0) confirmed[key] = std::move(value);
    }
    return confirmed;
}

void Self::SetLatestServerData(JsonMap data, Saving saving) {
    // The copy has been read.
    _readBackoff = 0;
    _keys.ShareLocalTexts(data);
    _latestServerData = std::move(data);
    if (saving == Saving::Anew) return SaveLatestServerData();
    Prefs::DeleteKey(LOCAL_DATA_SYNCED_VALUES_KEY);
}

void Self::SaveLatestServerData() const {
    // The record's text is made as the store commits it, and takes the old one's place in the file all at once, so
    // that a failure to make it, or the game's end before that, leaves the record as it was. An unchanged record is
    // not written again.
    const std::shared_ptr<const ConfirmedRecord> held = HeldRecord();
    if (!held || !HoldsAlike(held->values, *_latestServerData)) {
        Prefs::SetMadeString(CONFIRMED_DATA_KEY, std::make_shared<const ConfirmedRecord>(*_latestServerData));
    }
    Prefs::DeleteKey(LOCAL_DATA_SYNCED_VALUES_KEY);
}

void Self::FetchUserData(Text requestedDataTimestamp, bool forceSync, int read) {
    const auto onSuccess = [this, requestedDataTimestamp, forceSync, read](Copy server) {
        FetchUserDataSuccessCallback(std::move(server), requestedDataTimestamp, forceSync, read);
    };
    const auto onEmpty = [this, forceSync, read] {
        EndTransport(read);
        FetchUserDataEmptyCallback(forceSync, read);
    };
    const auto onFail = [this, read] {
        EndTransport(read);
        FetchUserDataFailCallback(read);
    };
    const auto ignored = [this, read] {
        EndTransport(read);
        return IgnoresAnswer(read);
    };
    ReadCopy(onSuccess, onEmpty, onFail, ignored);
}

void Self::ReadCopy(Delegate<Copy> onRead, Action onEmpty, Action onFail, const std::function<bool()>& ignored) {
    // An answer that will be ignored is not parsed.
    // A large value that the device holds alike is not built again.
    if (!ServerSaveActive()) {
        const auto onText = [this, onRead, ignored](Text json) {
            if (!ignored()) onRead(ParseObject(json, _keys.LocalTexts()));
        };
        return GetCloudData(onText, onEmpty, onFail);
    }
    const auto onText = [this, onRead, ignored](std::string json) {
        if (ignored()) return;
        Copy server = ParseObject(json, _keys.LocalTexts());
        // The text goes before the copy is merged, so that a large value is not held by both.
        std::string().swap(json);
        onRead(std::move(server));
    };
    CoroutineManager::Invoke(ItemService::Read(_userDataConfig->apiUrl, onText, onEmpty, onFail));
}

void Self::FetchUserDataSuccessCallback(Copy server, Text requestedDataTimestamp, bool forceSync, int read) {
    if (IgnoresAnswer(read)) return;
    // A service with nothing stored says so, so an answer without a body is as unreadable as one cut off: taken for
    // an empty copy, it would let this phone's values overwrite the player's progress.
    if (!server) return FetchUserDataFailCallback(read);
    {
        // Gone before the send, which reads the values afresh.
        const JsonMap changed = SetUserPrefs(std::move(*server));
        SaveStamp(LAST_DATA_CHANGE_KEY, requestedDataTimestamp);
        EndRead(changed, Audience::All);
    }
    Log::Info(Tag::CLOUD, "User data fetched successfully");
    SyncUserData(forceSync, true);
}

void Self::FetchUserDataEmptyCallback(bool forceSync, int read) {
    if (IgnoresAnswer(read)) return;
    EndRead(JsonMap(), Audience::All);
    Prefs::DeleteKey(READ_OWED_KEY);
    _heldCopy.reset();
    SetLatestServerData({});
    Log::Info(Tag::CLOUD, "User data not found on server. Syncing local data.");
    SyncUserData(forceSync, true);
}

void Self::FetchUserDataFailCallback(int read) {
    if (IgnoresAnswer(read)) return;
    // The copy may have changed elsewhere, so an earlier picture of it is no ground to send on.
    _latestServerData.reset();
    EndRead(std::nullopt, Audience::All);
    Log::Error(Tag::CLOUD, "Failed to fetch user data");
}

JsonMap Self::SetUserPrefs(JsonMap server) {
    if (_landsLater) return HoldOrTakeOver(std::move(server));
    _heldCopy.reset();
    JsonMap changed = TakeOver(server, ConfirmedForMerge(server));
    // The cloud holds what it sent, whichever side won.
    SetLatestServerData(_keys.TrackedOf(std::move(server)));
    return changed;
}

JsonMap Self::HoldOrTakeOver(JsonMap server) {
    JsonMap changed;
    {
        // The confirmed values are read once, and gone before the new ones are written.
        const JsonMap confirmed = ConfirmedForMerge(server);
        const KeyTable::Winners ahead = _keys.ServerWinners(server, confirmed);
        if (ahead.values.empty() || _takeoverAllowed) {
            _heldCopy.reset();
            changed = TakeOver(server, confirmed);
        } else {
            // What the cloud holds further on is merged when the game can take it, so that nothing is changed under
            // the player; until then none of it is sent back. The keys are saved, in case the game ends first.
            JsonArray owed;
            for (const auto& [key, value] : ahead.values) owed.emplace_back(key);
            Prefs::SetString(READ_OWED_KEY, BrenicJson::Serialize(JsonObject(std::move(owed))));
            _heldCopy = server;
        }
    }
    SetLatestServerData(_keys.TrackedOf(std::move(server)));
    return changed;
}

JsonMap Self::TakeOver(const JsonMap& server, const JsonMap& confirmed) {
    JsonMap changed = _keys.Merge(server, confirmed);
    Prefs::DeleteKey(READ_OWED_KEY);
    return changed;
}

void Self::SyncUserData(bool forceSync, bool copyIsFresh) {
    if (!_latestServerData) return RetryRead();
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
    const int exchange = ++_exchanges;
    CoroutineManager::Invoke(BoundExchange(exchange));
    if (copyIsFresh) return Send(exchange);
    // Another phone may have taken the copy further since this one last saw it.
    const auto onRead = [this, exchange](Copy server) { SendAfterRead(std::move(server), exchange); };
    const auto onFail = [this, exchange] {
        if (!IsCurrent(exchange)) return;
        Log::Error(Tag::CLOUD, "Failed to fetch user data");
        EndExchange();
    };
    ReadCopy(onRead, [onRead] { onRead(JsonMap()); }, onFail, [this, exchange] { return !IsCurrent(exchange); });
}

KeyTable::Changes Self::Changes() const { return _keys.ChangesAgainst(*_latestServerData, !ServerSaveActive()); }

Sequence Self::BoundExchange(int exchange) {
    co_await WaitForSecondsRealtime(kExchangeTimeout);
    if (!IsCurrent(exchange)) co_return;
    // Whatever was sent counts as changed still, so it goes again with the next send.
    Log::Error(Tag::CLOUD, "Failed to sync user data: no answer");
    EndExchange();
}

void Self::SendAfterRead(Copy server, int exchange) {
    if (!IsCurrent(exchange)) return;
    if (!server) {
        Log::Error(Tag::CLOUD, "Failed to fetch user data");
        return EndExchange();
    }
    const JsonMap changed = HoldOrTakeOver(std::move(*server));
    if (!changed.empty()) {
        SafeInvoke(OnUserDataSet.plain, std::optional(changed));
        SafeInvoke(OnUserDataSet.persistent, std::optional(changed));
    }
    Send(exchange);
}

void Self::Send(int exchange) {
    // The platform's cloud is written whole, so nothing goes while any of it waits to be taken over.
    if (_heldCopy && !ServerSaveActive()) return EndExchange();
    JsonMap changed = Changes().values;
    for (const std::string& key : OwedKeys()) changed.erase(key);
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
    CoroutineManager::Invoke(Write(std::move(data), exchange));
}

Sequence Self::Write(JsonMap data, int exchange) {
    // The frame's preferences are committed when it ends, and the keys' marks must be saved before the cloud can
    // hold the new values: until then neither they nor the stamp go. Should the exchange be given up first, the keys
    // count as changed still, and the stamp is as it was, so that the next sync goes as if this one had not been.
    do {
        co_await NextFrame();
        if (!IsCurrent(exchange)) co_return;
    } while (!Prefs::IsCommitted(CONFIRMED_DATA_KEY));
    RequestStampUpdate();
    const Action onSuccess = SendDataSuccessCallback(data, exchange);
    const Action onFail = [this, exchange] {
        if (IsCurrent(exchange)) EndExchange();
    };
    if (ServerSaveActive()) {
        co_await ItemService::Write(_userDataConfig->apiUrl, std::move(data), onSuccess, onFail);
    } else {
        SetCloudData(data, onSuccess, [onFail] {
            Log::Error(Tag::CLOUD, "Failed to sync user data");
            onFail();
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

Action Self::SendDataSuccessCallback(JsonMap data, int exchange) {
    return [this, data = std::move(data), exchange, erasures = _erasures] {
        // An answer that came after the exchange was given up records nothing, so those keys go again.
        if (!IsCurrent(exchange)) return;
        if (_latestServerData && erasures == _erasures) {
            // The copy that waits to be taken over holds these values now as well, or the takeover would take them
            // for changes made in the cloud alone and write back what was there before.
            for (const auto& [key, value] : data) {
                if (_heldCopy) (*_heldCopy)[key] = value;
                (*_latestServerData)[key] = value;
            }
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
