/*
 * Compares the running version with the one kept in Prefs, and opens an update prompt when the
 * remote values ask for one. Init runs the check once and again after fetches, so everything past
 * the version gate in CheckUpdate may run several times in a session. The popup, the listeners and
 * the version flag live in one static State.
 */
#include "brenic/tools/updater.h"

#include "brenic/core/config/developer_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/user_data.h"
#include "brenic/data/remote_config/remote_config_manager.h"
#include "brenic/tools/core_names.h"
#include "brenic/tools/device/native_data.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"

namespace Kleb::Brenic::Tools {
namespace {

using GameData::RemoteConfigManager;

constexpr const char* kLastVersionKey = "BRX.Version.Last";
// The values of "BRX_force_update".
constexpr int kAskFlexibly = 1;
constexpr int kAskImmediately = 2;

struct State {
    Ref<SceneObject> updatePopup;
    Event<> updateCompleted;
    bool versionChanged = false;
};

}  // namespace

void Updater::Init() {
    // With nothing stored, a fresh install records its own version and so does not count as
    // updated. If "GameVersion" holds 1.0 while 1.1 runs, 1.0 is stored and the check sees a
    // change.
    if (!Prefs::HasKey(kLastVersionKey))
        Prefs::SetString(kLastVersionKey, Prefs::GetString("GameVersion", Device::Get().version));
    CheckUpdate();
    RemoteConfigManager::AddFetchListener(Action(&CheckUpdate));
    // Read once here, so a value fetched later does not add the listener in this run.
    if (RemoteConfigManager::GetBoolValue("BRX_last_level_update", false))
        Core::UserData::AddLastLevelReachedListener(&OnLastLevelReached);
}

void Updater::CheckUpdate() {
    const std::string& version = Device::Get().version;
    if (RemoteConfigManager::LastSuccessfulFetchVersion() != version) return;
    State& state = Static<State>();
    state.versionChanged = Prefs::GetString(kLastVersionKey) != version;
    if (state.versionChanged) {
        // Stored before the listeners run, so the same change is not announced twice. The return
        // keeps this check from also opening a prompt.
        Prefs::SetString(kLastVersionKey, version);
        return SafeInvoke(state.updateCompleted);
    }
    const int request = RemoteConfigManager::GetIntValue("BRX_force_update", 0);
    // The default 0, like other unknown values, opens nothing.
    if (request == kAskImmediately) StartUpdateImmediate();
    if (request == kAskFlexibly) StartUpdateFlexible();
}

bool Updater::IsFirstLaunchAfterUpdate() { return Static<State>().versionChanged; }
void Updater::AddUpdateListener(Action listener) { Static<State>().updateCompleted += std::move(listener); }
void Updater::RemoveUpdateListener(const Action& listener) { Static<State>().updateCompleted -= listener; }

void Updater::StartUpdateImmediate() {
    OpenPopup(UpdateType::Immediate);
    Log::Info(Tag::UPDATE, "Immediate update started");
}

void Updater::StartUpdateFlexible() {
    OpenPopup(UpdateType::Flexible);
    Log::Info(Tag::UPDATE, "Flexible update started");
}

void Updater::OpenPopup(UpdateType type) {
    Ref<SceneObject>& popup = Static<State>().updatePopup;
    const std::string& custom = Core::DeveloperData::Instance().CustomUpdateTemplate;
    // The stored popup blocks a second one, whichever type asks for it.
    if (popup || (custom.empty() && type == UpdateType::Flexible)) return;
    // A custom template replaces the built-in one for both types.
    popup = Templates::Instantiate(custom.empty() ? Core::ResourceData::Instance().ForceUpdateImmediate : custom,
                                   Core::UIElements::CanvasTransform());
    // A custom template with a Canvas of its own can leave the shared canvas, and is kept across
    // scenes. Others stay under it.
    if (custom.empty() || !popup->GetComponent<Canvas>()) return;
    popup->SetParent(nullptr, false);
    popup->KeepAcrossScenes();
}

void Updater::OnLastLevelReached() {
    NativeData::GetIsUpdateAvailableAsync([](bool isAvailable) {
        if (isAvailable) StartUpdateImmediate();
    });
}

}  // namespace Kleb::Brenic::Tools
