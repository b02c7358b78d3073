#pragma once

// What a service may implement to take part in its context's life.
namespace Kleb::Tavix::ServiceLocator {

struct IInitializable {
    virtual ~IInitializable() = default;
    /// Once, right after the object's fields have been injected.
    virtual void Initialize() = 0;
};

struct IRefreshable {
    virtual ~IRefreshable() = default;
    /// Every frame.
    virtual void Refresh() = 0;
};

struct IDismissible {
    virtual ~IDismissible() = default;
    /// When the context is destroyed, once for each type that the service is stored under.
    virtual void Dismiss() = 0;
};

}  // namespace Kleb::Tavix::ServiceLocator
