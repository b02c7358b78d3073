#pragma once

#include "levels/project.h"

// Pictures for the artist. They show a level that breaks rules too, and then throw as the build would.
namespace Content {

/// The levels side by side, with all their items.
void DrawSheet(const Project& project, const std::vector<std::string>& ids, const std::filesystem::path& png);

/// One level as sharp as in the game, with each item's outline and weighted centre.
void DrawOutlines(const Project& project, const std::string& id, const std::filesystem::path& png);

}  // namespace Content
