/*
 * Switches between the admin panel's main page and its tabs. OnCreate wires the buttons, and tab
 * clicks go through Toggle, which sets the pages and button colours together. The game's own panel
 * is built on the first click on its tab and then kept. The debug console is not a tab: it opens
 * separately, and its canvases are reordered at the next change of its active tab.
 */
#include "brenic/admin/panels/root_admin_panel.h"

#include "brenic/core/config/developer_data.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace Kleb::Brenic::Admin {
namespace {

constexpr Color kActiveColor{0.755f, 0.763f, 0.782f, 1};
constexpr Color kInactiveColor{0.51f, 0.506f, 0.514f, 1};
constexpr float kPageWidth = 1080;
constexpr int kConsoleSortingOrder = 1001;

}  // namespace

// The builder has to be set before the panel is created, since OnCreate is where it is read and
// called.
Delegate<RootAdminPanel&>& RootAdminPanel::ServiceLocatorTabBuilder() { return Static<Delegate<RootAdminPanel&>>(); }

void RootAdminPanel::OnCreate() {
    Scenes::Loaded() += {this, [this](const SceneInfo&) { Object()->SetActive(false); }};
    for (Button* button : {game.button, remoteConfig.button, ads.button, serviceLocator.button, consoleButton}) {
        button->targetGraphic->color = kInactiveColor;
    }
    if (Core::DeveloperData::Instance().CustomAdminPanel.empty()) {
        game.button->Object()->Destroy();
    } else {
        game.button->onClick += {this, &RootAdminPanel::OnButtonClickCustomAdminPanelButton};
    }
    remoteConfig.button->onClick += {this, &RootAdminPanel::OnButtonClickToggleRemotePanel};
    ads.button->onClick += {this, &RootAdminPanel::OnButtonClickToggleAdsPanel};
    consoleButton->onClick += {this, &RootAdminPanel::OpenDebugConsole};
    serviceLocator.button->onClick += {this, &RootAdminPanel::OnButtonClickToggleTVPanel};
    serviceLocator.button->Object()->SetActive(bool(ServiceLocatorTabBuilder()));
    ServiceLocatorTabBuilder()(*this);
}

void RootAdminPanel::Toggle(const Tab& tab) {
    // Read before the loop changes the pages. Clicking the open tab gives false, which closes it
    // and brings the main page back.
    const bool opens = !tab.page->IsActiveSelf();
    mainPanel->SetActive(!opens);
    for (const Tab* other : {&game, &remoteConfig, &ads, &serviceLocator}) {
        // The game button is destroyed when there is no custom panel.
        if (!other->button) continue;
        // Compares addresses, so callers must pass the member itself and not a copy of it.
        const bool isOpen = opens && other == &tab;
        other->page->SetActive(isOpen);
        other->button->targetGraphic->color = isOpen ? kActiveColor : kInactiveColor;
    }
}

void RootAdminPanel::OnButtonClickCustomAdminPanelButton() {
    Toggle(game);
    if (_customAdminPanelInstance) return;
    _customAdminPanelInstance = Templates::Instantiate(Core::DeveloperData::Instance().CustomAdminPanel, gameContent);
    const float width = _customAdminPanelInstance->Size().x;
    // Scales the panel to the page's width: one 540 wide is doubled. A width of zero keeps its
    // scale, which avoids a division by zero.
    if (width > 0) _customAdminPanelInstance->SetScale(kPageWidth / width);
}

void RootAdminPanel::OpenDebugConsole() {
    DebugConsole::ShowPanel();
    DebugConsole::Instance()->onActiveTabChanged += {this, &RootAdminPanel::OnConsoleTabChanged};
}

void RootAdminPanel::OnConsoleTabChanged(DebugConsole::Tab) {
    if (SceneObject* root = World::Get().FindActive(DebugConsole::kRootName))
        UpdateCanvasSortingOrder(root, kConsoleSortingOrder);
    // One change of tab is enough, so the handler removes itself; OpenDebugConsole adds it again.
    DebugConsole::Instance()->onActiveTabChanged -= {this, &RootAdminPanel::OnConsoleTabChanged};
}

void RootAdminPanel::UpdateCanvasSortingOrder(SceneObject* object, int order) {
    if (auto* canvas = object->GetComponent<Canvas>()) canvas->sortingOrder = order;
    // Depth counts objects, not canvases: with the root at 1001, a canvas two levels down gets
    // 1003 even if the object between has none.
    for (SceneObject* child : object->Children()) UpdateCanvasSortingOrder(child, order + 1);
}

}  // namespace Kleb::Brenic::Admin
