/*
 * Routes calls about the strip at the bottom of the screen to an implementation chosen through the
 * wrapper registry. Each static method fetches it with Wrapper() and passes its arguments on
 * unchanged. The choice is made once, so a wrapper registered after the first call is not picked
 * up. With the placeholder no listener is ever called, so a layout must read the height itself and
 * not wait for a first notification.
 */
#pragma once

#include "engine/core/delegate.h"
#include "tavix/brenic/wrapper_registry.h"

namespace Kleb::Tavix::Brenic {

/// Hears the heights of the safe strip and of the banner, as fractions of the screen; both are 0 while it is hidden.
using AreaListener = Delegate<float, float>;

struct IBottomAreaWrapper : IWrapper {
    // Registration and lookup both build the registry key from this constant, so a change here
    // reaches both sides together.
    static constexpr const char* kWrapperName = "Kleb.Tavix.Brenic.BottomAreaWrapper";

    virtual float RelativeSafeHeight() = 0;
    virtual void AddListener(const AreaListener& listener) = 0;
    // Takes the delegate itself, as AddListener returns no token to remove it by.
    virtual void RemoveListener(const AreaListener& listener) = 0;
    virtual void AddPersistentListener(const AreaListener& listener) = 0;
    virtual void RemovePersistentListener(const AreaListener& listener) = 0;
    virtual void AddCloseButtonListener(const Action& listener) = 0;
    virtual void RemoveCloseButtonListener(const Action& listener) = 0;
    virtual void TriggerVisibilityChanged() = 0;
};

struct BottomAreaPlaceholder final : IBottomAreaWrapper {
    // The same 0 as for a hidden banner, so callers need no case of their own for it.
    float RelativeSafeHeight() override { return 0; }
    void AddListener(const AreaListener&) override {}
    void RemoveListener(const AreaListener&) override {}
    void AddPersistentListener(const AreaListener&) override {}
    void RemovePersistentListener(const AreaListener&) override {}
    void AddCloseButtonListener(const Action&) override {}
    void RemoveCloseButtonListener(const Action&) override {}
    void TriggerVisibilityChanged() override {}
};

/// The strip that the banner takes at the bottom of the screen.
class BottomArea {
public:
    static float RelativeSafeHeight() { return Wrapper().RelativeSafeHeight(); }
    static void AddListener(const AreaListener& listener) { Wrapper().AddListener(listener); }
    static void RemoveListener(const AreaListener& listener) { Wrapper().RemoveListener(listener); }
    static void AddPersistentListener(const AreaListener& listener) { Wrapper().AddPersistentListener(listener); }
    static void RemovePersistentListener(const AreaListener& listener) { Wrapper().RemovePersistentListener(listener); }
    static void AddCloseButtonListener(const Action& listener) { Wrapper().AddCloseButtonListener(listener); }
    static void RemoveCloseButtonListener(const Action& listener) { Wrapper().RemoveCloseButtonListener(listener); }
    static void TriggerVisibilityChanged() { Wrapper().TriggerVisibilityChanged(); }

private:
    // The static choice owns the object; callers only borrow the reference and must not delete it.
    static IBottomAreaWrapper& Wrapper() { return Implementation<IBottomAreaWrapper, BottomAreaPlaceholder>(); }
};

}  // namespace Kleb::Tavix::Brenic
