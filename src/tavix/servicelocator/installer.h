#pragma once

#include "engine/scene/component.h"
#include "tavix/tavix.h"

// Installers declare a context's services, payload types and sub-contexts while it registers.
namespace Kleb::Tavix::ServiceLocator {

class Context;

struct IInstaller {
    virtual ~IInstaller() = default;
    virtual void Install(Context& context) = 0;
};

/// A plain class, made anew for each context that lists it.
class Installer : public IInstaller {};

/// A component of the scene or of a template.
class MonoInstaller : public Component, public IInstaller {};

/// An object with settings of its own, which several contexts may share.
class ScriptableObjectInstaller : public IInstaller {};

}  // namespace Kleb::Tavix::ServiceLocator
