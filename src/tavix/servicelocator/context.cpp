/*
 * Runs the life of a context and looks things up along its chain of parents. Register builds the
 * service locator, runs the installers and registers the child contexts; Initialize then goes
 * through the services and the children, Update drives refreshable services and timers, and
 * OnDestroy takes the context out of the shared state again. Services and buses are searched for
 * here first and then in the parent. The list of active contexts and the table of objects being
 * initialized are shared by all contexts, and let an object be traced back to its context.
 */
#include "tavix/servicelocator/context.h"

#include <algorithm>

#include "tavix/admin/admin_registries.h"
#include "tavix/tools/safe_listener_extensions.h"
#include "tavix/view/viewer.h"

namespace Kleb::Tavix::ServiceLocator {
namespace {

struct ContextState {
    // In order of registration, so a parent stands before its children.
    std::vector<Ref<Context>> _activeContexts;
    /// The objects whose Initialize is running, with the context that injected them.
    OrderedMap<const void*, Ref<Context>> _tempDependentObjects;
    Engine::Event<Context*> onContextChange;
};

ContextState& State() { return Static<ContextState>(); }

/// Runs `last` whether or not `work` throws, and then passes the error on.
void Finally(const auto& work, const auto& last) {
    try {
        work();
    } catch (...) {
        last();
        throw;
    }
    // Outside the try block, so that an error thrown by `last` itself does not run it a second
    // time.
    last();
}

std::string NameOf(const ServiceLocator* locator) { return locator ? TypeKey(typeid(ServiceLocator)).FullName() : ""; }

}  // namespace

void* ResolveFrom(Context& context, TypeKey type) { return context.Resolve(type); }

Ref<Context> RefTo(Context& context) { return &context; }

Engine::Event<Context*>& Context::OnContextChange() { return State().onContextChange; }

ServiceLocator& Context::Locator() {
    if (!_serviceLocator) throw std::logic_error("The context \"" + Name() + "\" has not been registered");
    return *_serviceLocator;
}

ServiceLocator* Context::GetServiceLocator() {
    Console::Log("ServiceLocator is get as " + NameOf(_serviceLocator.get()));
    return _serviceLocator.get();
}

void Context::SetServiceLocator(std::unique_ptr<ServiceLocator> locator) {
    Console::Log("ServiceLocator is set as " + NameOf(locator.get()));
    _serviceLocator = std::move(locator);
}

// If GetComponent finds another context on the same object, this one is the duplicate: it reports
// itself and goes, and the one found stays.
void Context::OnCreate() {
    if (GetComponent<Context>() == this) return;
    Console::LogError("\"" + Name() + "\" already has a context");
    Destroy();
}

void Context::Register(Context* parent) {
    // Must exist before the context is listed as active, because ContextOf calls Locator() on the
    // listed contexts, and that throws without a service locator.
    _serviceLocator = std::make_unique<ServiceLocator>(*this);
    State()._activeContexts.emplace_back(this);
    // Set before the installers run, so that a Resolve made by one of them can already climb to
    // the parent.
    _parentContext = parent;
    RunInstallers();
    // Checked after the installers, so one of them may still call AddViewer.
    if (_viewerProperties) RegisterViewer();
    for (ContextInitializer* recipe : _contextInitializers.listed) {
        Context& child = *recipe->Initialize();
        // Runs the child's own installers and, through the same loop, those of its descendants, so
        // the child's services are registered by the time the next line adopts the exposed ones.
        LateRegisterContext(child);
        _serviceLocator->AdoptServices(child.Locator(), recipe->exposedServiceTypes);
    }
}

void Context::RunInstallers() {
    // The installer is destroyed at the end of this statement, so nothing it registers may keep a
    // pointer to it.
    for (const auto& create : _installers) create()->Install(*this);
    for (const auto& installer : _monoInstallers) installer->Install(*this);
    for (const Prefab& prefab : _prefabInstallers) prefab.CopyAs<MonoInstaller>({Object()})->Install(*this);
    for (const auto& asset : _scriptableObjectInstallers) asset->Install(*this);
}

void Context::RegisterViewer() {
    auto* viewer = SceneObject::Create("Viewer", Object())->AddComponent<View::Viewer>();
    Register<View::ViewerProperties>().NonLazy().FromInstance(*_viewerProperties);
    Register<View::Viewer>().NonLazy().FromInstance(viewer);
    RegisterStream<View::ViewStream>();
}

IncompleteContextInitializer& Context::RegisterContext() {
    return _contextInitializers.Append<IncompleteContextInitializer>(_contextInitializers);
}

// Only registers the child. One that is added while this context's Initialize is looping over its
// children is still reached by that loop; after that, initializing it is up to the caller.
void Context::LateRegisterContext(Context& context) {
    _childContexts.emplace_back(&context);
    context.Register(this);
}

void Context::Initialize() {
    const auto initializeAll = [this] {
        // The context's own services come before its children, whose services may depend on them.
        Locator().Initialize();
        // By index, because a service may spawn further children.
        for (std::size_t i = 0; i < _childContexts.size(); ++i) {
            if (Context* child = _childContexts[i]) child->Initialize();
        }
    };
    // Holds events back while the services and children are being set up; Finally lifts the pause
    // even when one of them throws.
    EventBus::PauseSending();
    Finally(initializeAll, EventBus::UnpauseSending);
}

// Sorts out the direct children of a context that is to outlive its scenes. A child inside this
// context's object is kept along with it, a child whose object has no parent is kept on its own,
// and one below some other object is refused, since it would go with that object.
void Context::CheckPersistence() {
    for (const Ref<Context>& child : _childContexts) {
        SceneObject* object = child->Object();
        if (!object->Parent()) {
            object->KeepAcrossScenes();
        } else if (!object->IsInside(Object())) {
            throw SubcontextMisplacementException(object->name);
        }
    }
}

void Context::Update() {
    // Services refresh before the timers, so timer listeners see them as of this frame.
    Tools::SafeListenerExtensions::SafeInvoke(_refreshActions);
    _timerBus.Refresh();
}

void Context::OnDestroy() {
    const auto dismiss = [this] {
        // There is no locator if the context was never registered, as with a duplicate that
        // OnCreate destroys.
        if (_serviceLocator) _serviceLocator->ResetServices();
    };
    Finally(dismiss, [this] {
        Admin::AdminValueRegistry::RemoveByContext(this);
        Admin::AdminMethodRegistry::RemoveByContext(this);
        std::erase_if(State()._activeContexts, [this](const Ref<Context>& active) { return active.Get() == this; });
        // Raised last, when the registries and the active list no longer hold this context.
        OnContextChange()(this);
    });
}

// Climbs by recursion, so a service in a nearer context hides one of the same type further up. The
// exception comes from the root, once every context on the way has failed to find the type.
void* Context::Resolve(TypeKey type) {
    if (void* service = Locator().Resolve(type)) return service;
    if (!_parentContext) throw ServiceNotFoundException(type);
    return _parentContext->Resolve(type);
}

// Fills the fields first, then registers the admin members, and calls Initialize last, so that
// Initialize can use what was injected.
void Context::FulfillDependencies(const Instance& instance) {
    for (const auto& [field, object] : TypeInfoExtensions::GetResolvingFields(*instance.type, instance.object)) {
        field->inject(object, *this);
    }
    FulfillAdminDependencies(instance);
    if (!instance.initializable) return;
    auto& initializing = State()._tempDependentObjects;
    // An object whose Initialize is still running must not enter again: the inner run would erase
    // the entry that the outer one still needs.
    if (initializing.contains(instance.identity)) throw DuplicateKeyError(instance.runTimeType);
    // Lets GetContextForObject work inside Initialize, when the locator may not yet list the
    // object.
    initializing[instance.identity] = this;
    Finally([&] { instance.initializable->Initialize(); }, [&] { initializing.erase(instance.identity); });
}

void Context::FulfillAdminDependencies(const Instance& instance) {
    const auto values = TypeInfoExtensions::GetAdminValueMembers(*instance.type, instance.object);
    const auto methods = TypeInfoExtensions::GetAdminMethods(*instance.type, instance.object);
    for (const auto& [value, object] : values) {
        Console::Log("choices: " + Join(value->Choices.value_or(std::vector<std::string>()), ", "));
        // Registered under this context, so that OnDestroy can remove the entries by context.
        Admin::AdminValueRegistry::RegisterMember(value, {object, instance.isAlive}, this);
    }
    for (const auto& [method, object] : methods) {
        Admin::AdminMethodRegistry::RegisterMethod({object, instance.isAlive}, method, this);
    }
    if (!values.empty() || !methods.empty()) OnContextChange()(this);
}

void Context::CheckRefresh(const Instance& instance) {
    if (!instance.refreshable) return;
    // Nothing takes this action out again when the object dies, so it asks isAlive on each call
    // before touching the object.
    _refreshActions += [instance] {
        if (instance.isAlive()) instance.refreshable->Refresh();
    };
}

void Context::AdjustAllAdminAttributes() {
    // Works on a copy, because FulfillAdminDependencies raises OnContextChange, and a handler may
    // add or destroy contexts during the loop. The check for null passes over those that have
    // gone.
    for (const Ref<Context>& context : std::vector(State()._activeContexts)) {
        if (!context) continue;
        for (Component* component : context->Object()->GetComponentsInChildren<Component>()) {
            context->FulfillAdminDependencies(Instance::Of(Ref(component)));
        }
    }
}

Context& Context::ContextOf(const void* identity, TypeKey type) {
    for (const Ref<Context>& context : State()._activeContexts) {
        if (context && context->Locator().ContainsServiceInstance(identity)) return *context;
    }
    if (const Ref<Context>* context = State()._tempDependentObjects.Find(identity)) return **context;
    throw ServiceInstanceNotFoundException(type);
}

// The member pointer names which of the three buses to ask, and the same one is asked at each
// level up. The nearest context that registered the type wins; null means that none did.
template <class B>
B* Context::FindBus(B Context::* bus, TypeKey type) {
    if ((this->*bus).HasType(type)) return &(this->*bus);
    return _parentContext ? _parentContext->FindBus(bus, type) : nullptr;
}

EventBus& Context::Events(TypeKey type) {
    if (EventBus* bus = FindBus(&Context::_eventBus, type)) return *bus;
    throw EventNotFoundException(type);
}

StreamBus& Context::Streams(TypeKey type) {
    if (StreamBus* bus = FindBus(&Context::_streamBus, type)) return *bus;
    throw StreamNotFoundException();
}

TimerBus& Context::Timers(TypeKey type) {
    if (TimerBus* bus = FindBus(&Context::_timerBus, type)) return *bus;
    throw TimerNotFoundException();
}

}  // namespace Kleb::Tavix::ServiceLocator
