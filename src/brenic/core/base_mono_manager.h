#pragma once

#include "brenic/brenic.h"
#include "engine/scene/component.h"

namespace Kleb::Brenic::Core {

/// Passes the engine's calls on to static services, which get none of their own. The first listener creates the host.
class BaseMonoManager : public Component {
public:
    static void AddUpdateListener(Action listener);
    static void RemoveUpdateListener(const Action& listener);
    /// Hears true on going to the background and false on coming back.
    static void AddPauseListener(Delegate<bool> listener);
    static void RemovePauseListener(const Delegate<bool>& listener);
    static void AddFocusListener(Delegate<bool> listener);
    static void RemoveFocusListener(const Delegate<bool>& listener);
    static void AddQuitListener(Action listener);
    static void RemoveQuitListener(const Action& listener);

    static void InvokeOnUpdate();
    static void InvokeOnApplicationPause(bool paused);
    static void InvokeOnApplicationFocus(bool focused);
    static void InvokeOnApplicationQuit();

protected:
    void Update() override { InvokeOnUpdate(); }
    void OnApplicationFocus(bool focused) override { InvokeOnApplicationFocus(focused); }
    void OnApplicationQuit() override { InvokeOnApplicationQuit(); }

private:
    static void CreateInstance();
};

/// Drops the resume that a platform sends at start-up, before any pause.
class MonoManagerPlaceholder : public BaseMonoManager {
protected:
    void OnApplicationPause(bool paused) override;

private:
    bool _firstPauseCompleted = false;
};

}  // namespace Kleb::Brenic::Core
