#pragma once

#include "brenic/core/reflection_helper.h"
#include "brenic/tools/cloud/base_user_data_synchronizer.h"

namespace Kleb::Brenic::Tools {

/// Cloud save. At start it merges the cloud's copy of the tracked preferences in, while the loader waits; afterwards it
/// sends what has changed at every pause and every step of progress, as often as the cool-downs allow.
class UserDataSynchronizer {
public:
    using Service = Cloud::BaseUserDataSynchronizer;
    using Listener = Delegate<Service::ChangeSet>;

    static void Init() { Instance().Init(); }
    static bool IsActive() { return Instance().IsActive(); }
    static bool IsRequesting() { return Instance().IsRequesting(); }
    /// The game has gone on without the cloud's copy, so one that arrives now is not merged.
    static void LockUserData() { Instance().LockUserData(); }
    static DateTime GetLastSaveDate() { return Service::GetLastSaveDate(); }

    /// Reads and merges again, even when locked. Answers once, on the main thread.
    static void FetchUserData(Delegate<CloudFetchStatus> callback) { Instance().FetchUserData(std::move(callback)); }
    static void DeleteUserData(Delegate<bool> callback) { Instance().DeleteUserData(std::move(callback)); }
    /// The game's data has been erased, so the cloud's copy is read afresh: at the next pause or step of progress, or
    /// at the next start. Nothing is sent before that.
    static void ForgetCloudCopy() { Instance().ForgetCloudCopy(); }
    /// Whether the game can take in now what another device took further, as at a start. Until it can, that waits,
    /// and is not sent back; the listeners hear of what it changed.
    static void AllowTakeover(bool allowed) { Instance().AllowTakeover(allowed); }

    // Single entries of the platform's cloud.
    static void FetchSpecificCloudData(const std::string& key, Delegate<const std::string&> onSuccess, Action onEmpty,
                                       Action onFail) {
        Instance().GetSpecificCloudData(key, onSuccess, onEmpty, onFail);
    }
    static void DeleteSpecificCloudData(const std::string& key, Action onSuccess, Action onFail) {
        Instance().SetSpecificCloudData(key, {}, onSuccess, onFail);
    }

    /// Plain listeners are dropped when a scene unloads. Persistent ones hear only of reads of the copy itself.
    static void AddChangeListener(Listener listener) { Instance().OnUserDataSet.plain += listener; }
    static void RemoveChangeListener(const Listener& listener) { Instance().OnUserDataSet.plain -= listener; }
    static void AddPersistentChangeListener(Listener listener) { Instance().OnUserDataSet.persistent += listener; }
    static void RemovePersistentChangeListener(const Listener& listener) {
        Instance().OnUserDataSet.persistent -= listener;
    }

private:
    static Service& Instance() { return Core::Internal::ReflectionHelper::Service<Service>(); }
};

}  // namespace Kleb::Brenic::Tools
