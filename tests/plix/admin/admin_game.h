#pragma once

#include "engine/core/format.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "plix/admin/admin_controller.h"
#include "plix/gameplay/playing_game.h"

namespace Plix {

/// A returning player on a test build, which starts with the in-game panel shown.
class AdminGame : public PlayingGame {
protected:
    AdminGame() { Settings::Set("version", "1.0.1"); }

    /// Picks an option as its list would.
    static void Choose(Dropdown* dropdown, const std::string& option) {
        const auto found = std::ranges::find(dropdown->options, option);
        ASSERT_NE(found, dropdown->options.end()) << option;
        dropdown->SetValue(static_cast<int>(found - dropdown->options.begin()));
    }
};

}  // namespace Plix
