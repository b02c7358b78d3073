#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "plix/plix.h"

namespace Plix {

// clang-format off
/// What a row of the info box is about.
enum class AdminPanelType {
    Default = 0, Time = 1, Ads = 2, HintItem = 3, InGamePanel = 5, HOCount = 6, RegularLevel = 7, TimeScale = 8,
    Internet = 9, RobotIntelligence = 10, RobotFromGeneralToLevel = 11, NotifShorterDuration = 12, UseTestLevels = 13,
    S3Direct = 14, UseTestList = 16, UseDevList = 17, AutoHint = 18,
};
// clang-format on

struct InfoPanelContentRow {
    AdminPanelType type = AdminPanelType::Default;
    /// Rich text.
    std::string content;
};

/// Marks the text that holds the rows.
class RowProperties : public Component {};

/// The list of what is overridden, at the top of the admin tab: at most one row of each type, oldest first.
class AdminInfoBox {
public:
    /// Its parent is the room that it takes on the page.
    Ref<SceneObject> InfoPanel;
    Ref<Label> InfoPanelContent;

    bool Has(AdminPanelType type) const;
    /// Shows the box. No text removes the row.
    void SetRow(AdminPanelType type, std::optional<std::string> content);
    /// Also hides the box.
    void Clear();

private:
    void Resize();

    std::vector<InfoPanelContentRow> _infoPanelContentRows;
};

}  // namespace Plix
