#pragma once

#include "engine/scene/component.h"
#include "tavix/servicelocator/buses/event_bus.h"
#include "tavix/servicelocator/buses/stream_bus.h"
#include "tavix/servicelocator/buses/timer_bus.h"
#include "tavix/servicelocator/installer.h"
#include "tavix/servicelocator/recipes/context_initializers.h"
#include "tavix/servicelocator/recipes/spawner_initializers.h"
#include "tavix/servicelocator/service_locator.h"
#include "tavix/view/viewer_properties.h"

namespace Kleb::Tavix::Factory {
class ContextFactory;
}

namespace Kleb::Tavix::ServiceLocator {

/// The container: services, three buses and child contexts, on one scene object. Whatever is asked of a context is
/// looked for in it first, and then in its ancestors up to the project context.
///
///     context.Register<Wallet>().To<IWallet>().NonLazy().FromNew().WithArguments(100);
///     context.RegisterPool<CoinPool>("Coin").WithMinimumCount(20);
///     context.RegisterEvent<Purchase>();
///
/// A context is registered (its installers run), then initialized (its non-lazy services are created).
class Context : public Component {
public:
    Context() = default;
    Context(const Context&) = delete;

    // What the context is made of. Installers run in this order of kinds.

    template <std::derived_from<Installer> T>
    void AddInstaller() {
        _installers.emplace_back([] { return std::make_unique<T>(); });
    }
    void AddInstaller(MonoInstaller* installer) { _monoInstallers.emplace_back(installer); }
    /// The template is copied under the context, and the copy's MonoInstaller runs.
    void AddInstaller(Prefab prefab) { _prefabInstallers.push_back(std::move(prefab)); }
    void AddInstaller(std::shared_ptr<ScriptableObjectInstaller> asset) {
        _scriptableObjectInstallers.push_back(std::move(asset));
    }
    /// Gives the context a canvas for its views. A Camera must be among its services.
    void AddViewer(View::ViewerProperties properties = {}) { _viewerProperties = std::move(properties); }

    // For installers. Each gives a recipe to go on with.

    template <class T>
    auto& Register() {
        return Locator().Register<T, IncompleteServiceInitializer<T>>();
    }
    IncompleteContextInitializer& RegisterContext();

    /// A class factory.
    template <class F>
    auto& RegisterFactory() {
        return RegisterSpawner<ClassFactoryInitializer, F>();
    }
    /// An object factory or a context factory.
    template <class F>
    auto& RegisterFactory(PrefabGetter prefab) {
        if constexpr (std::is_base_of_v<Factory::ContextFactory, F>) {
            return RegisterSpawner<ContextFactoryInitializer, F>(std::move(prefab));
        } else {
            return RegisterSpawner<ObjectFactoryInitializer, F>(std::move(prefab));
        }
    }

    /// A class pool without an argument.
    template <class P>
    auto& RegisterPool() {
        return RegisterSpawner<ClassPoolInitializer, P>();
    }
    /// A class pool with an argument; the objects that it makes in advance get this one.
    template <class P>
    auto& RegisterPool(decltype(P::BuildModel::DefaultModel) defaultModel) {
        return RegisterSpawner<ArgumentClassPoolInitializer, P>(std::move(defaultModel));
    }
    template <class P>
    auto& RegisterPool(decltype(P::BuildModel::PrefabGetter) prefab) {
        return RegisterSpawner<ObjectPoolInitializer, P>(std::move(prefab), Ref(Object()));
    }

    // Services.

    /// Throws ServiceNotFoundException.
    template <class T>
    T& Resolve() {
        return *static_cast<T*>(Resolve(typeid(T)));
    }
    void* Resolve(TypeKey type);

    template <class T>
    void LateRegister(Handle<T> instance) {
        bool isSubcontext = false;
        if constexpr (std::is_polymorphic_v<T>) {
            const T& object = *instance;
            isSubcontext = dynamic_cast<const Context*>(&object) && typeid(object) != typeid(Context);
        }
        Locator().LateRegister(Service::Of(instance), isSubcontext);
    }

    // Events. The payload type is the one that is named, never the object's run-time type. Listeners with a lower
    // order come first. Without a context that registered the type, all of these throw EventNotFoundException.

    // clang-format off
    template <class T> void RegisterEvent(bool includeInterfaces = false) { _eventBus.Register(TypeOf<T>(), includeInterfaces); }
    template <class T> void SendEvent(std::shared_ptr<T> payload) { Events(typeid(T)).TrySend(typeid(T), std::move(payload)); }
    template <std::derived_from<Event> T> void SendEvent(T payload) { SendEvent(std::make_shared<T>(std::move(payload))); }
    template <class T> void FollowEvent(Callback<T> callback, int order = 0) { Events(typeid(T)).Follow(typeid(T), callback, order); }
    template <class T> void UnfollowEvent(Callback<T> callback) { Events(typeid(T)).Unfollow(typeid(T), callback); }

    // Streams; likewise with StreamNotFoundException.

    template <class T> void RegisterStream(bool includeInterfaces = false) { _streamBus.Register(TypeOf<T>(), includeInterfaces); }
    template <class T> void PlayStream(std::shared_ptr<T> payload) { Streams(typeid(T)).Play(typeid(T), std::dynamic_pointer_cast<Stream>(payload)); }
    template <class T> void StopStream() { Streams(typeid(T)).Stop(typeid(T)); }
    template <class T> void PauseStream() { Streams(typeid(T)).Pause(typeid(T)); }
    template <class T> void UnpauseStream() { Streams(typeid(T)).Unpause(typeid(T)); }
    template <class T> void FollowStream(Callback<T> callback, int order = 0) { Streams(typeid(T)).Follow(typeid(T), callback, order); }
    template <class T> void UnfollowStream(Callback<T> callback) { Streams(typeid(T)).Unfollow(typeid(T), callback); }

    // Timers; likewise with TimerNotFoundException.

    template <class T> void RegisterTimer(bool includeInterfaces = false) { _timerBus.Register(TypeOf<T>(), includeInterfaces); }
    template <class T> void StartTimer(std::shared_ptr<T> timer) { Timers(typeid(T)).Start(typeid(T), std::dynamic_pointer_cast<Timer>(timer)); }
    template <class T> void StopTimer() { Timers(typeid(T)).Stop(typeid(T)); }
    template <class T> void PauseTimer() { Timers(typeid(T)).Pause(typeid(T)); }
    template <class T> void UnpauseTimer() { Timers(typeid(T)).Unpause(typeid(T)); }
    template <class T> void FollowTimer(Callback<T> callback, int order = 0) { Timers(typeid(T)).Follow(typeid(T), callback, order); }
    template <class T> void UnfollowTimer(Callback<T> callback) { Timers(typeid(T)).Unfollow(typeid(T), callback); }
    // clang-format on

    /// The context that has the object as a service, or is running its Initialize.
    /// Throws ServiceInstanceNotFoundException.
    template <class T>
    static Context& GetContextForObject(const T* object) {
        return ContextOf(IdentityOf(object), typeid(*object));
    }
    /// Raised when a context is destroyed, and when it has injected an object with admin members.
    static Engine::Event<Context*>& OnContextChange();

    // The rest is for the framework.

    void Register(Context* parent);
    void Initialize();
    void CheckPersistence();
    void LateRegisterContext(Context& context);
    void FulfillDependencies(const Instance& instance);
    void FulfillAdminDependencies(const Instance& instance);
    void CheckRefresh(const Instance& instance);
    static void AdjustAllAdminAttributes();
    const std::vector<Ref<Context>>& ChildContexts() const { return _childContexts; }

    /// These two write a console line, for tracing who reaches past the context.
    ServiceLocator* GetServiceLocator();
    void SetServiceLocator(std::unique_ptr<ServiceLocator> locator);

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <template <class> class Recipe, class T, class... Settings>
    Recipe<T>& RegisterSpawner(Settings... settings) {
        typename T::BuildModel model{{this}, std::move(settings)...};
        return Locator().Register<T, Recipe<T>>(std::move(model));
    }

    static Context& ContextOf(const void* identity, TypeKey type);
    ServiceLocator& Locator();
    void RunInstallers();
    void RegisterViewer();
    template <class B>
    B* FindBus(B Context::* bus, TypeKey type);
    EventBus& Events(TypeKey type);
    StreamBus& Streams(TypeKey type);
    TimerBus& Timers(TypeKey type);

    std::unique_ptr<ServiceLocator> _serviceLocator;
    EventBus _eventBus;
    StreamBus _streamBus;
    TimerBus _timerBus;
    std::vector<std::function<std::unique_ptr<Installer>()>> _installers;
    std::vector<Ref<MonoInstaller>> _monoInstallers;
    std::vector<Prefab> _prefabInstallers;
    std::vector<std::shared_ptr<ScriptableObjectInstaller>> _scriptableObjectInstallers;
    /// Set when the context has a viewer.
    std::optional<View::ViewerProperties> _viewerProperties;
    Engine::Event<> _refreshActions;
    Ref<Context> _parentContext;
    std::vector<Ref<Context>> _childContexts;
    ContextRecipes _contextInitializers;
};

}  // namespace Kleb::Tavix::ServiceLocator
