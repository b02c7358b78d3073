#include "tavix/example/example_installers.h"

#include "engine/render/camera.h"
#include "tavix/example/example_streamer_class.h"
#include "tavix/example/example_view.h"

namespace Kleb::Tavix::Example {

using ServiceLocator::Context;

void ExampleInstaller::Install(Context& context) {
    context.RegisterPool<ExamplePoolableClassPool>(5).WithMinimumCount(10).NonLazy();
    context.Register<ExampleMonoInitializableClass>().NonLazy().FromInstance(
        context.Object()->GetComponentInChildren<ExampleMonoInitializableClass>());
}

void ExampleMonoInstaller::Install(Context& context) {
    // A component from a template, events, and a pool of components.
    context.Register<ExampleMonoClass>().FromPrefab(monoClassPrefab).WithParent(Object());
    context.RegisterEvent<ExampleFirstEventClass>();
    context.RegisterEvent<ExampleSecondEventClass>();
    context.RegisterEvent<ExampleThirdEventClass>();
    context.RegisterPool<ExampleMonoPoolableClassPool>(monoPoolablePrefab).WithMinimumCount(20).NonLazy();

    // A sub-context that lends a service to this one, and a plain value.
    context.RegisterContext().FromPrefab(subcontextPrefab).Expose<ExampleMonoInitializableClass>();
    context.Register<float>().FromInstance(1.2323f);

    // Plain classes: on first use, under two types, and from an instance.
    context.Register<std::vector<std::string>>().FromNew();
    context.Register<ExampleInitializableClass>().To<IExampleInterface>().ToSelf().NonLazy().FromNew().WithArguments(
        "example", 12323);
    context.Register<ExampleClass>().NonLazy().FromInstance(std::make_shared<ExampleClass>());

    // A stream.
    context.Register<ExampleStreamerClass>().NonLazy().FromInstance(Object()->AddComponent<ExampleStreamerClass>());
    context.RegisterStream<ExampleStream>();

    // A view.
    context.Register<ExampleViewController>().NonLazy().FromNew();
    context.RegisterFactory<ExampleViewFactory>(viewPrefab).NonLazy().To<View::IViewSource<ExampleView>>();

    context.Register<Camera>().FromInstance(Camera::Main());
}

void GameExampleMonoInstaller::Install(Context& context) {
    context.RegisterContext().FromPrefab(settingsContext).WithParent(Object());
}

}  // namespace Kleb::Tavix::Example
