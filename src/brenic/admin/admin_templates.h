#pragma once

namespace Kleb::Brenic::Admin {

/// Registers the admin button, the panel with its pages, the header area and the screenshot button.
void RegisterAdminTemplates();

}  // namespace Kleb::Brenic::Admin
