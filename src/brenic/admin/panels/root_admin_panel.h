#pragma once

#include "brenic/admin/debug_console.h"
#include "engine/scene/scenes.h"

namespace Kleb::Brenic::Admin {

/// The admin panel: a main page, and tabs of which at most one is open. It hides whenever a scene has loaded.
class RootAdminPanel : public Component {
public:
    struct Tab {
        Ref<Button> button;
        Ref<SceneObject> page;
    };

    Ref<SceneObject> mainPanel;
    Tab game;
    /// The parent of the game's own panel, inside the game tab's page.
    Ref<SceneObject> gameContent;
    Tab remoteConfig;
    Tab ads;
    Tab serviceLocator;
    Ref<Button> consoleButton;

    /// Lets the service-locator framework fill in its tab when the panel is made. Without a builder the tab is hidden.
    static Delegate<RootAdminPanel&>& ServiceLocatorTabBuilder();

    void OnButtonClickCustomAdminPanelButton();
    void OnButtonClickToggleRemotePanel() { Toggle(remoteConfig); }
    void OnButtonClickToggleAdsPanel() { Toggle(ads); }
    void OnButtonClickToggleTVPanel() { Toggle(serviceLocator); }
    /// Gives every canvas in the tree that order plus its depth.
    static void UpdateCanvasSortingOrder(SceneObject* object, int order);

protected:
    void OnCreate() override;

private:
    void Toggle(const Tab& tab);
    void OpenDebugConsole();
    void OnConsoleTabChanged(DebugConsole::Tab);

    Ref<SceneObject> _customAdminPanelInstance;
};

}  // namespace Kleb::Brenic::Admin
