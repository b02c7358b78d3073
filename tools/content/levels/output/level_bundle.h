#pragma once

#include "levels/scene/illustrations.h"

namespace Content {

/// The bytes of the scene's bundle; the same scene always gives the same bytes. Throws std::runtime_error when the
/// backdrop has a hole, or the bundle is more than a phone should have to download.
std::string MakeBundle(const Scene& scene, Illustrations& illustrations);

}  // namespace Content
