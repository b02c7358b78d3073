#pragma once

#include "levels/project.h"

namespace Content {

/// Writes every bundle and list below `assets`. Throws std::runtime_error when a level breaks a rule.
/// Bundles are kept in the user's cache folder, so that all presets and checkouts paint a level once between them.
void Publish(const Project& project, const std::filesystem::path& assets);

/// Throws std::runtime_error with a line for each rule that the level breaks.
void RequireRules(const Scene& scene, const std::filesystem::path& source);

}  // namespace Content
