#pragma once

#include <optional>

#include "brenic/core/listener_control_extensions.h"
#include "brenic/tools/cloud/key_table.h"
#include "engine/time/date_time.h"

namespace Kleb::Brenic::Tools {

enum class CloudFetchStatus { Empty = 0, Success = 1, Fail = -1 };

namespace Cloud {

/// The work behind UserDataSynchronizer, over a platform's cloud texts.
///
/// A small map of stamps in the platform's cloud tells whether the cloud copy has changed since this device last saw
/// it. Nothing is sent until the start-up read has given a picture of that copy, so a failed read can never overwrite
/// it.
class BaseUserDataSynchronizer {
public:
    using Text = const std::string&;
    /// The keys that a merge changed; nothing after a failed read.
    using ChangeSet = const std::optional<JsonMap>&;

    static constexpr const char* DEVICE_TIMESTAMPS_KEY = "BRX.LastDeviceTimestamps";
    static constexpr const char* LAST_DATA_CHANGE_KEY = "BRX.LastDataChange";
    static constexpr const char* LAST_CLOUD_DEVICE_CHANGE_KEY = "BRX.LastDeviceChange";
    /// The pending-change record: what the cloud still holds for the keys that have changed here.
    static constexpr const char* LOCAL_DATA_SYNCED_VALUES_KEY = "BRX.ChangedUserData";
    static constexpr const char* INITIALIZE_EMPTY_KEY = "BRX.InitializeEmpty";

    BaseUserDataSynchronizer();
    virtual ~BaseUserDataSynchronizer() = default;

    ListenerPair<ChangeSet> OnUserDataSet;

    void Init();
    bool IsActive() const;
    bool IsRequesting() const { return isRequesting; }
    void LockUserData();
    void FetchUserData(Delegate<CloudFetchStatus> callback);
    void DeleteUserData(Delegate<bool> callback);
    static DateTime GetLastSaveDate();

    // The transport. It answers on the main thread.
    virtual void GetLastCloudUpdateTimestamp(Delegate<Text> onSuccess, Action onFail) = 0;
    virtual void SetLastCloudUpdateTimestamp(Text lastCloudUpdateTimestamp, Action onSuccess, Action onFail) = 0;
    virtual void GetCloudData(Delegate<Text> onSuccess, Action onEmpty, Action onFail) = 0;
    virtual void SetCloudData(const JsonMap& data, Action onSuccess, Action onFail) = 0;
    virtual void GetSpecificCloudData(Text key, Delegate<Text> onSuccess, Action onEmpty, Action onFail) = 0;
    virtual void SetSpecificCloudData(Text key, const JsonMap& data, Action onSuccess, Action onFail) = 0;

protected:
    const std::string CLOUD_DATA_KEY;
    bool isRequesting = false;

private:
    enum class Audience { Plain, All };

    // Reading.
    void OnUserIdSet(Text id, bool verified);
    void Setup();
    bool IgnoresAnswer();
    void EndRead(ChangeSet changed, Audience audience);
    void CompareCloudAndLocalTimestamp(Text dataTimestamps);
    void GetLastCloudUpdateTimestampOnFail();
    void SetLocalDataAsLatestServerData();
    void FetchUserData(Text requestedDataTimestamp);
    void FetchUserDataSuccessCallback(Text jsonResponse, Text requestedDataTimestamp);
    void FetchUserDataEmptyCallback();
    void FetchUserDataFailCallback();
    /// Merges nothing, and gives nothing, for a text that is no JSON object.
    std::optional<JsonMap> SetUserPrefs(Text jsonResponse);

    // Sending.
    bool ServerSaveActive() const;
    void SyncUserData(bool forceSync);
    void SyncServerData(bool forceSync);
    void SyncCloudData(bool forceSync);
    bool ShouldSendData(bool anyPrimaryKeyChanged) const;
    void WritePendingChanges(Text record);
    Action SendDataSuccessCallback(JsonMap data);
    void RequestStampUpdate();
    void UpdateCloudTimestamp(Text dataTimestamps);

    KeyTable _keys;
    std::optional<UserDataConfig> _userDataConfig;
    /// What the cloud copy is believed to hold.
    std::optional<JsonMap> _latestServerData;
    Delegate<CloudFetchStatus> _requestedFetch;
    int _pendingChangesRevision = 0;
    bool _lockUserData = false;
    bool _hasSyncListeners = false;
    /// A send is reading the stamps, so the transport would drop another read of them.
    bool _isReadingStampsForSend = false;
};

class UserDataSynchronizerPlaceholder : public BaseUserDataSynchronizer {
public:
    void GetLastCloudUpdateTimestamp(Delegate<Text>, Action) override { isRequesting = false; }
    void SetLastCloudUpdateTimestamp(Text, Action, Action) override {}
    void GetCloudData(Delegate<Text>, Action, Action) override { isRequesting = false; }
    void SetCloudData(const JsonMap&, Action, Action) override {}
    void GetSpecificCloudData(Text, Delegate<Text>, Action, Action) override {}
    void SetSpecificCloudData(Text, const JsonMap&, Action, Action) override {}
};

}  // namespace Cloud
}  // namespace Kleb::Brenic::Tools
