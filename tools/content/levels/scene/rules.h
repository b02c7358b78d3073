#pragma once

#include "levels/scene/scene.h"

namespace Content {

constexpr double kSmallestItem = 1.0;
constexpr double kLargestItem = 1.8;

/// One sentence for each rule that the scene breaks, naming the item. The items must have their outlines.
std::vector<std::string> FindFaults(const Scene& scene);

/// Orders the items so that any first few are spread over the whole picture.
void SpreadItems(Scene& scene);

}  // namespace Content
