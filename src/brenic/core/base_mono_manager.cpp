/*
 * Lets static code listen to the engine's update, pause, focus and quit calls. Adding a listener
 * makes sure that a host object exists; the engine calls the component on it, and the InvokeOn
 * methods pass the call to the matching event. The events live in shared static state, apart from
 * the component. Removing a listener never creates a host.
 */
#include "brenic/core/base_mono_manager.h"

#include "brenic/core/base_assembly_locator.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/reflection_helper.h"

namespace Kleb::Brenic::Core {
namespace {

struct HostState {
    Ref<BaseMonoManager> instance;
    Event<> onUpdate;
    Event<bool> onApplicationPause;
    Event<bool> onApplicationFocus;
    Event<> onApplicationQuit;
};

HostState& State() { return Static<HostState>(); }

}  // namespace

void BaseMonoManager::CreateInstance() {
    // Each Add method comes through here, so one host serves them all.
    if (State().instance) return;
    const ServiceType& type = ReflectionHelper::GetServiceType(typeid(BaseMonoManager));
    SceneObject* host = SceneObject::Create(TypeName(typeid(BaseMonoManager)));
    // The factory returns an untyped pointer to the service's base, so this cast must name
    // BaseMonoManager and not the concrete class.
    State().instance = static_cast<BaseMonoManager*>(type.create(host));
    // Otherwise a scene change would destroy the host and the listeners would hear nothing more.
    host->KeepAcrossScenes();
}

void BaseMonoManager::AddUpdateListener(Action listener) {
    CreateInstance();
    State().onUpdate += std::move(listener);
}

void BaseMonoManager::RemoveUpdateListener(const Action& listener) { State().onUpdate -= listener; }

void BaseMonoManager::AddPauseListener(Delegate<bool> listener) {
    CreateInstance();
    State().onApplicationPause += std::move(listener);
}

void BaseMonoManager::RemovePauseListener(const Delegate<bool>& listener) { State().onApplicationPause -= listener; }

void BaseMonoManager::AddFocusListener(Delegate<bool> listener) {
    CreateInstance();
    State().onApplicationFocus += std::move(listener);
}

void BaseMonoManager::RemoveFocusListener(const Delegate<bool>& listener) { State().onApplicationFocus -= listener; }

void BaseMonoManager::AddQuitListener(Action listener) {
    CreateInstance();
    State().onApplicationQuit += std::move(listener);
}

void BaseMonoManager::RemoveQuitListener(const Action& listener) { State().onApplicationQuit -= listener; }

void BaseMonoManager::InvokeOnUpdate() { SafeInvoke(State().onUpdate); }
void BaseMonoManager::InvokeOnApplicationPause(bool paused) { SafeInvoke(State().onApplicationPause, paused); }
void BaseMonoManager::InvokeOnApplicationFocus(bool focused) { SafeInvoke(State().onApplicationFocus, focused); }
void BaseMonoManager::InvokeOnApplicationQuit() { SafeInvoke(State().onApplicationQuit); }

void MonoManagerPlaceholder::OnApplicationPause(bool paused) {
    // Once set, the flag stays set. For the calls false, true, false, the first is dropped and the
    // other two go through.
    _firstPauseCompleted = _firstPauseCompleted || paused;
    if (_firstPauseCompleted) InvokeOnApplicationPause(paused);
}

}  // namespace Kleb::Brenic::Core
