#pragma once

#include "engine/ui/selectable.h"
#include "tavix/tavix.h"

// The look of this framework's admin page.
namespace Kleb::Tavix::Admin {

constexpr const char* kGroupButtonTemplate = "TavixGroupButton";
constexpr const char* kInputRowTemplate = "TavixInputRow";
constexpr const char* kBoolRowTemplate = "TavixBoolRow";
constexpr const char* kDropdownRowTemplate = "TavixDropdownRow";
constexpr const char* kMethodButtonTemplate = "TavixMethodButton";

/// Labelled with what follows the path's last "/".
Button* CreateMethodButton(const std::string& path, SceneObject* parent);

/// Fills in the tab that the root admin panel keeps for this framework. `pinnedStrip` should stay on the screen while
/// that panel is closed.
void BuildAdminTab(Selectable* tabButton, SceneObject* page, SceneObject* mainPage, SceneObject* pinnedStrip);

}  // namespace Kleb::Tavix::Admin
