/*
 * Checks how contexts make, inject, share and dismiss services. Installers passed to Started or
 * AddContext register bindings, and Resolve then looks in the context itself, in what its
 * subcontexts expose and in its ancestors. The small types at the top count the calls they receive
 * or point at one another, so a test can tell a second construction, a missed injection or a wrong
 * owner. Prefabs are registered by name as templates before a context refers to them, and the
 * later tests use them for subcontexts, factories, the project context and pools.
 */
#include "contexts.h"
#include "tavix/servicelocator/context_creators.h"
#include "tavix/servicelocator/factory/factory.h"
#include "tavix/servicelocator/pool/pool.h"

namespace Shop {

using namespace Engine;
using namespace Kleb::Tavix::ServiceLocator;
using Container = Testing::Contexts;

struct IWallet {
    virtual ~IWallet() = default;
};

// Declared ahead because Clerk points to Till while Till points to Manager, which is a Clerk: the
// cycle one of the tests resolves.
struct Till;

struct Wallet : IInitializable, IRefreshable, IDismissible, IWallet {
    void Initialize() override { ++initialized; }
    void Refresh() override { ++refreshed; }
    // Throws at each call with the running count, so the log shows which dismissal failed, and the
    // count shows whether the others still took place.
    void Dismiss() override { throw std::runtime_error("dismissed " + std::to_string(++dismissed)); }
    int initialized = 0, refreshed = 0, dismissed = 0;
};

struct Clerk {
    static void Describe(Descriptor<Clerk>& type) {
        type.Resolve(&Clerk::till).Resolve(&Clerk::rate).Resolve(&Clerk::wallet);
    }
    virtual ~Clerk() = default;
    Till* till = nullptr;
    float rate = 0;
    Lazy<Wallet> wallet;
};
// Has no Describe of its own, so its fields are injected through the one of Clerk. Clerk comes
// second among the bases, so in the usual layouts its part does not start where the Manager does,
// and a field must be reached through a proper conversion.
struct Manager : IWallet, Clerk {};

struct Till {
    static void Describe(Descriptor<Till>& type) { type.Resolve(&Till::manager); }
    Manager* manager = nullptr;
};

// Counts injections and spawns apart: a coin reused by the pool is spawned again but not
// initialised again.
struct Coin : Component, Kleb::Tavix::Pool::ISpawnable, IInitializable {
    void Initialize() override { ++injected; }
    void OnSpawn() override { ++spawned; }
    int injected = 0, spawned = 0;
};
struct CoinPool : Kleb::Tavix::Pool::ObjectPool<Coin> {};
struct BranchFactory : Kleb::Tavix::Factory::ContextFactory {};
struct SpecialContext : Context {};

TEST_F(Container, AServiceIsMadeOnceFoundUnderItsTargetsAndDismissedUnderEach) {
    // One registration with two targets, IWallet and Wallet itself. Both lead to the same
    // instance.
    Context& context = Started([](Context& c) { c.Register<Wallet>().To<IWallet>().FromNew().ToSelf(); });
    RunFrames();
    auto& wallet = dynamic_cast<Wallet&>(context.Resolve<IWallet>());
    EXPECT_EQ(&context.Resolve<Wallet>(), &wallet);
    // Looks the object up by its IWallet pointer, which need not hold the same address as the
    // Wallet pointer.
    EXPECT_EQ(&Context::GetContextForObject(static_cast<IWallet*>(&wallet)), &context);
    RunFrames(2);
    EXPECT_EQ(std::pair(wallet.initialized, wallet.refreshed), std::pair(1, 2));

    Context::OnContextChange() += [&](Context*) { notes += "changed"; };
    context.DestroyImmediately();
    // Dismissed once for each of the two targets. The first call's exception is logged and does
    // not keep the second from being made.
    EXPECT_EQ(wallet.dismissed, 2);
    EXPECT_EQ(notes, "changed");
    EXPECT_EQ(Logged("dismissed 1"), 1);
    EXPECT_THROW(Context::GetContextForObject(&wallet), ServiceInstanceNotFoundException);
}

TEST_F(Container, InheritedFieldsAndCyclesAreInjectedFromTheAncestorsAndLazyOnesLater) {
    Context& root = Started([](Context& c) { c.Register<float>().FromInstance(0.5f); });
    Context& scene = Started(
        [](Context& c) {
            c.Register<Manager>().NonLazy().FromNew();
            c.Register<Till>().FromNew();
        },
        &root);
    auto& manager = scene.Resolve<Manager>();
    EXPECT_EQ(manager.till->manager, &manager);
    EXPECT_EQ(manager.rate, 0.5f);
    // The lazy field is looked up when its value is asked for, so Manager could be made without
    // any Wallet. The failure is not remembered: the same field works once a Wallet is registered.
    EXPECT_THROW(manager.wallet.Value(), ServiceNotFoundException);
    root.LateRegister<IWallet>(std::make_shared<Wallet>());
    EXPECT_EQ(manager.wallet->initialized, 1);
    // The late instance is filed under its own type, Wallet, and not under the IWallet named in
    // the call.
    EXPECT_THROW(root.Resolve<IWallet>(), ServiceNotFoundException);
}

TEST_F(Container, ATypeBoundOnlyToOthersIsLookedUpInTheParent) {
    Context& root = Started([](Context& c) { c.Register<Wallet>().FromNew(); });
    Context& child = Started([](Context& c) { c.Register<Wallet>().To<IWallet>().FromNew(); }, &root);
    // The child binds its Wallet to IWallet only, so a request for Wallet passes it by and reaches
    // the root's. Two separate wallets exist.
    EXPECT_EQ(&child.Resolve<Wallet>(), &root.Resolve<Wallet>());
    EXPECT_NE(&child.Resolve<IWallet>(), static_cast<IWallet*>(&root.Resolve<Wallet>()));
}

TEST_F(Container, ASubcontextLendsOnlyWhatItExposes) {
    Templates::Register("Branch", [](SceneObject* root) {
        AddContext(root, [](Context& c) {
            c.Register<Wallet>().FromNew();
            c.Register<int>().FromInstance(7);
        });
    });
    Context& root = Started([](Context& c) {
        c.RegisterContext().FromPrefab("Branch").Expose<Wallet>();
        c.RegisterFactory<BranchFactory>("Branch").Expose<int>();
    });
    // The wallet is resolved through the root but still belongs to the subcontext that made it.
    EXPECT_EQ(&Context::GetContextForObject(&root.Resolve<Wallet>()), root.ChildContexts()[0].Get());
    // The same prefab also registers an int, but the subcontext exposes only Wallet. The factory's
    // Expose<int> applies to the contexts it spawns, as the proxy shows below.
    EXPECT_THROW(root.Resolve<int>(), ServiceNotFoundException);

    ContextProxy proxy;
    EXPECT_FALSE(root.Resolve<BranchFactory>().Spawn(root.Object(), proxy));
    EXPECT_EQ(proxy.Resolve<int>(), 7);
    EXPECT_THROW(proxy.Resolve<Wallet>(), ServiceInstanceNotFoundException);

    root.ChildContexts()[0]->Object()->Destroy();
    RunFrames();
    // What a subcontext lent goes away with it, and the root no longer finds the service.
    EXPECT_THROW(root.Resolve<Wallet>(), ServiceNotFoundException);
}

TEST_F(Container, EachMisuseHasItsMessage) {
    Templates::Register("Empty", [](SceneObject* root) { root->AddComponent<Context>(); });
    // Each installer fails while its context is being started, and the error passes out of Started
    // to ErrorOf. Fragments are enough, since only a part of the message is compared; an installer
    // that failed to throw would give "no error", which matches none of them.
    const std::pair<Install, const char*> cases[] = {
        {[](Context& c) { c.Resolve<Wallet>(); }, "Service of Shop.Wallet can not be found in any context."},
        {[](Context& c) { c.Register<Wallet>().NonLazy(); }, "Initialization method is not defined."},
        {[](Context& c) { c.RegisterContext(); }, "The method or operation is not implemented."},
        {[](Context& c) { c.Register<Wallet>().ToSelf().To<Wallet>(); }, "Type Shop.Wallet already registered"},
        {[](Context& c) { c.Register<Till>().To<IWallet>(); }, "Register type must be assignable from service type"},
        {[](Context& c) { c.Register<Till>(), c.Register<Till>(); }, "same key"},
        {[](Context& c) { c.Register<SpecialContext>(); }, "RegisterContext method should be used instead."},
        {[](Context& c) { c.Initialize(), c.Register<Till>(); },
         "Cannot register service after context initialization."},
        {[](Context& c) { c.Register<Coin>().NonLazy().FromPrefab("Empty"); },
         "Prefab Empty does not contain component Shop.Coin."},
        {[](Context& c) { c.RegisterContext().FromPrefab("Empty").Expose<Till>().Expose<Till>(); },
         "Service of Shop.Till is already adopted."},
        {[](Context& c) { c.Register<Till>(), c.RegisterContext().FromPrefab("Empty").Expose<Till>(); },
         "Service of Shop.Till is already registered."},
    };
    for (const auto& [install, message] : cases)
        EXPECT_THAT(ErrorOf([&] { Started(install); }), testing::HasSubstr(message));
}

TEST_F(Container, TheProjectContextKeepsItsChildrenAcrossScenesUnlessTheyAreMisplaced) {
    EXPECT_EQ(SceneContextCreator::sceneContext(), nullptr);
    Ref<SceneObject> parent;
    Templates::Register("Child", [](SceneObject* root) { root->AddComponent<Context>(); });
    Templates::Register("ProjectContext", [&](SceneObject* root) {
        // Takes parent by reference, so each load reads its value at that moment: null for the
        // first load, "Elsewhere" for the second.
        AddContext(root, [&](Context& c) { c.RegisterContext().FromPrefab("Child").WithParent(parent); });
    });
    Scenes::Register("Scene", [] {});
    ProjectContextCreator::LoadProjectContext();
    Scenes::Load(0);
    Scenes::Load(0);
    RunFrames();
    // Two scene loads have passed, and the child would be gone if it belonged to a scene.
    EXPECT_TRUE(ProjectContextCreator::ProjectContext()->ChildContexts()[0]);

    ProjectContextCreator::ProjectContext()->DestroyImmediately();
    // An object outside the project context. A child placed under it is refused when the project
    // context is loaded again.
    parent = SceneObject::Create("Elsewhere");
    EXPECT_THAT(ErrorOf(ProjectContextCreator::LoadProjectContext),
                testing::StartsWith("Childsubcontext of the project"));
}

TEST_F(Container, APoolReusesTheOldestInjectsOnceAndDisposesOfStrangers) {
    int fetches = 0;
    Templates::Register("Coin", [](SceneObject* root) { root->AddComponent<Coin>(); });
    Context& context =
        Started([&](Context& c) { c.RegisterPool<CoinPool>([&] { return ++fetches, "Coin"; }).WithMinimumCount(1); });
    auto& pool = context.Resolve<CoinPool>();
    SceneObject* table = SceneObject::Create("Table");
    const Ref<Coin> a = pool.Spawn(table), b = pool.Spawn(table), c = pool.Spawn(table);
    // Returned in the order b, a, c, so b has waited longest and the next spawn must give b, not
    // the last returned.
    for (const auto& coin : {b, a, c}) pool.Despawn(coin);
    EXPECT_EQ(b->Object()->Parent(), context.Object());
    EXPECT_EQ(pool.Spawn(table).Get(), b.Get());
    EXPECT_TRUE(b->IsActiveAndEnabled());
    // Three coins and a reuse asked for the prefab's name once; b was injected once and spawned
    // twice.
    EXPECT_EQ(std::tuple(b->injected, b->spawned, fetches), std::tuple(1, 2, 1));

    const Ref<Coin> stranger = table->AddComponent<Coin>();
    b->Object()->SetParent(nullptr);
    pool.Despawn(stranger);
    // With b in use, a and c are idle. The minimum of one is kept, so a, idle for longer, is
    // destroyed and c stays. The stranger, which the pool did not make, was already disposed of by
    // Despawn.
    pool.Clear(false);
    RunFrames();
    EXPECT_EQ(std::tuple(bool(stranger), bool(a), bool(c)), std::tuple(false, false, true));
}

}  // namespace Shop
