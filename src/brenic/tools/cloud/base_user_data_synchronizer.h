#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "brenic/core/listener_control_extensions.h"
#include "brenic/tools/cloud/key_table.h"
#include "engine/time/date_time.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::Tools {

enum class CloudFetchStatus { Empty = 0, Success = 1, Fail = -1 };

namespace Cloud {

/// The work behind UserDataSynchronizer, over a platform's cloud texts.
///
/// A small map of stamps in the platform's cloud tells whether the cloud copy has changed since this device last saw
/// it. Nothing is sent until the start-up read has given a picture of that copy, so a failed read can never overwrite
/// it.
///
/// What the cloud last confirmed of each key is saved, and whatever differs from it here is sent: at each start, and
/// at every pause and step of progress. Each send reads the copy first and merges it as at a start, so a copy that
/// another phone has taken further is taken over, never taken back. While the game runs, what the cloud holds further
/// on waits until the game can take it (AllowTakeover), and none of those keys is sent meanwhile. One read or send is
/// under way at a time, and one that is not answered in time is given up.
class BaseUserDataSynchronizer {
public:
    using Text = const std::string&;
    /// The keys that a merge changed; nothing after a failed read.
    using ChangeSet = const std::optional<JsonMap>&;

    static constexpr const char* DEVICE_TIMESTAMPS_KEY = "BRX.LastDeviceTimestamps";
    static constexpr const char* LAST_DATA_CHANGE_KEY = "BRX.LastDataChange";
    static constexpr const char* LAST_CLOUD_DEVICE_CHANGE_KEY = "BRX.LastDeviceChange";
    /// What the cloud last confirmed, as a JSON object of keys and values. A key that it lacks is not known to be in
    /// the cloud, as while its send is unanswered, so it counts as changed here.
    static constexpr const char* CONFIRMED_DATA_KEY = "BRX.ConfirmedUserData";
    /// The record of changes that earlier versions kept in place of the confirmed values. It is not read: without
    /// confirmed values every key counts as changed, and the first send reads the copy before it.
    static constexpr const char* LOCAL_DATA_SYNCED_VALUES_KEY = "BRX.ChangedUserData";
    /// The keys that a read found the cloud holding further on, as a JSON array, while they wait to be taken over.
    /// They are not sent, and the next start reads the copy and takes them over, whatever the stamps say and whatever
    /// they became here meanwhile. A mark that names no keys, as older versions left it, holds for every key.
    static constexpr const char* READ_OWED_KEY = "BRX.CloudReadOwed";
    /// What this device knows of the cloud copy. Without them the next start reads the copy afresh.
    static constexpr std::array<std::string_view, 5> SYNC_STATE_KEYS = {
        LAST_DATA_CHANGE_KEY, LAST_CLOUD_DEVICE_CHANGE_KEY, CONFIRMED_DATA_KEY, LOCAL_DATA_SYNCED_VALUES_KEY,
        READ_OWED_KEY};

    BaseUserDataSynchronizer();
    virtual ~BaseUserDataSynchronizer() = default;

    ListenerPair<ChangeSet> OnUserDataSet;

    void Init();
    bool IsActive() const;
    bool IsRequesting() const { return isRequesting; }
    void LockUserData();
    void FetchUserData(Delegate<CloudFetchStatus> callback);
    void DeleteUserData(Delegate<bool> callback);
    /// The game's data has been erased: what this device knew of the cloud copy goes, and nothing is sent until the
    /// copy has been read again, at the next pause or step of progress, or at the next start. What that read finds
    /// further on waits until the game can take it. An answer to a send made before it records nothing.
    void ForgetCloudCopy();
    /// Whether the game can take what the cloud holds further on now; it cannot until told. The listeners hear of
    /// what a takeover changed.
    void AllowTakeover(bool allowed);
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
    /// A copy as read from the cloud; none when its text is unreadable.
    using Copy = std::optional<JsonMap>;

    // Reading.
    void OnUserIdSet(Text id, bool verified);
    /// Reads the stamps, and the copy as they call for it. `landsLater` holds what the cloud has further on until the
    /// game can take it.
    void Setup(bool landsLater = false);
    /// A read that failed, or came after the loader gave up, is made again as the run goes on, less often each time.
    void RetryRead();
    Sequence BoundRead(int read);
    /// The transport has answered this read, or it has been given up.
    void EndTransport(int read);
    bool IgnoresAnswer(int read);
    void EndRead(ChangeSet changed, Audience audience);
    void CompareCloudAndLocalTimestamp(Text dataTimestamps, int read);
    void GetLastCloudUpdateTimestampOnFail(int read);
    void FetchUserData(Text requestedDataTimestamp, bool forceSync, int read);
    /// Reads the copy; a text that `ignored` says has come too late is not parsed.
    void ReadCopy(Delegate<Copy> onRead, Action onEmpty, Action onFail, const std::function<bool()>& ignored);
    void FetchUserDataSuccessCallback(Copy server, Text requestedDataTimestamp, bool forceSync, int read);
    void FetchUserDataEmptyCallback(bool forceSync, int read);
    void FetchUserDataFailCallback(int read);
    /// Merges what the cloud holds further on, or holds it for the game as `_landsLater` says, and gives what was
    /// merged.
    JsonMap SetUserPrefs(JsonMap server);
    /// Keeps what the cloud holds further on for the game, unless it can take it now, and gives what was merged.
    JsonMap HoldOrTakeOver(JsonMap server);
    /// Merges the copy against `confirmed`, as ConfirmedForMerge gives it.
    JsonMap TakeOver(const JsonMap& server, const JsonMap& confirmed);
    /// What the cloud last confirmed, sharing each text that the device holds alike.
    JsonMap LoadConfirmedData() const;
    /// The keys that wait to be taken over from the cloud; with the copy and the confirmed values at hand, an older
    /// version's mark names those that the copy holds further on, and without them every key.
    std::vector<std::string> OwedKeys(const JsonMap* server = nullptr, const JsonMap* confirmed = nullptr) const;
    /// What the cloud confirmed, where a key that waits to be taken over counts as unchanged here.
    JsonMap ConfirmedForMerge(const JsonMap& server) const;
    /// Whether the confirmed values are written again, or are as they are saved already.
    enum class Saving { Anew, AsItIs };
    void SetLatestServerData(JsonMap data, Saving saving = Saving::Anew);
    void SaveLatestServerData() const;

    // Sending.
    bool ServerSaveActive() const;
    /// A sync asked for while a read or a send is under way follows it.
    void SyncUserData(bool forceSync, bool copyIsFresh = false);
    KeyTable::Changes Changes() const;
    /// Whether this answer belongs to the exchange under way.
    bool IsCurrent(int exchange) const { return _isExchanging && exchange == _exchanges; }
    Sequence BoundExchange(int exchange);
    void SendAfterRead(Copy server, int exchange);
    /// Sends what has changed here, but for the keys that wait to be taken over.
    void Send(int exchange);
    Sequence Write(JsonMap data, int exchange);
    bool ShouldSendData(bool anyPrimaryKeyChanged) const;
    Action SendDataSuccessCallback(JsonMap data, int exchange);
    void EndExchange();
    void RequestStampUpdate();
    void UpdateCloudTimestamp(Text dataTimestamps);

    KeyTable _keys;
    std::optional<UserDataConfig> _userDataConfig;
    /// What the cloud last confirmed, as it is saved; absent until the start-up read has ended.
    std::optional<JsonMap> _latestServerData;
    Delegate<CloudFetchStatus> _requestedFetch;
    bool _isExchanging = false;
    /// Counts the exchanges, so that an answer can tell whether its own is still under way.
    int _exchanges = 0;
    /// Counts the reads of the stamps and the copy, likewise.
    int _reads = 0;
    /// The read whose stamps or copy the transport has not answered yet, even where its answer will be ignored; none
    /// when 0. No other read is made meanwhile, since the transport would drop it.
    int _readInFlight = 0;
    bool _landsLater = false;
    /// A copy of the cloud that holds keys further on than this device, until the game can take it.
    std::optional<JsonMap> _heldCopy;
    bool _takeoverAllowed = false;
    /// Real seconds since start-up before which no read is made again, and the wait after the next failure.
    double _nextRead = 0;
    double _readBackoff = 0;
    /// Whether a sync that waits for the exchange under way is forced.
    std::optional<bool> _deferredSync;
    bool _lockUserData = false;
    bool _hasSyncListeners = false;
    /// A send is reading the stamps, so the transport would drop another read of them.
    bool _isReadingStampsForSend = false;
    /// Counts the erasures of the game's data, so that an answer can tell whether one came after its request.
    int _erasures = 0;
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
