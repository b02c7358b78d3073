#pragma once

#include "tavix/servicelocator/installer.h"
#include "tavix/servicelocator/types/prefab.h"

namespace Kleb::Tavix::Example {

/// For the sub-context: a pool of plain objects, and the component that lies below the context.
class ExampleInstaller : public ServiceLocator::Installer {
public:
    void Install(ServiceLocator::Context& context) override;
};

/// For the scene's context: one of every kind of registration.
class ExampleMonoInstaller : public ServiceLocator::MonoInstaller {
public:
    ServiceLocator::Prefab monoClassPrefab;
    ServiceLocator::Prefab monoPoolablePrefab;
    ServiceLocator::Prefab subcontextPrefab;
    ServiceLocator::Prefab viewPrefab;

    void Install(ServiceLocator::Context& context) override;
};

/// The place for a view's own services; the example view has none.
class ExampleViewMonoInstaller : public ServiceLocator::MonoInstaller {
public:
    void Install(ServiceLocator::Context&) override {}
};

/// How a game keeps a part of itself in a context of its own.
class GameExampleMonoInstaller : public ServiceLocator::MonoInstaller {
public:
    ServiceLocator::Prefab settingsContext;

    void Install(ServiceLocator::Context& context) override;
};

}  // namespace Kleb::Tavix::Example
