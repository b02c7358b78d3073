/*
 * Reports whether admin mode is on and passes on listeners for its activation. Callers that need
 * the present state ask IsActive(), since the interface promises no call to a listener that is
 * added after activation.
 */
#pragma once

#include "engine/core/delegate.h"
#include "tavix/brenic/wrapper_registry.h"

namespace Kleb::Tavix::Brenic {

struct ISuperUserWrapper : IWrapper {
    static constexpr const char* kWrapperName = "Kleb.Tavix.Brenic.SuperUserWrapper";

    virtual bool IsActive() = 0;
    virtual void AddAdminActivatedListener(const Action& listener) = 0;
    virtual void RemoveAdminActivatedListener(const Action& listener) = 0;
};

struct SuperUserPlaceholder final : ISuperUserWrapper {
    // Admin mode stays off without the application framework, so features that test this remain
    // closed.
    bool IsActive() override { return false; }
    // Dropped without a call, which fits an IsActive() that never turns true.
    void AddAdminActivatedListener(const Action&) override {}
    void RemoveAdminActivatedListener(const Action&) override {}
};

/// Whether admin mode is on.
class SuperUser {
public:
    static bool IsActive() { return Wrapper().IsActive(); }
    static void AddAdminActivatedListener(const Action& listener) { Wrapper().AddAdminActivatedListener(listener); }
    static void RemoveAdminActivatedListener(const Action& listener) {
        Wrapper().RemoveAdminActivatedListener(listener);
    }

private:
    static ISuperUserWrapper& Wrapper() { return Implementation<ISuperUserWrapper, SuperUserPlaceholder>(); }
};

}  // namespace Kleb::Tavix::Brenic
