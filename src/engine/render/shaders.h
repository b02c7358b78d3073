#pragma once

#include <map>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace Engine {

/// The family of shader programs, each compiled when it is first needed.
class Shaders {
public:
    /// Makes the program for this material current, with its uniforms set. `tinted` tells whether the colours of the
    /// vertices change a texture, which is otherwise shown as it is. `pixelsToClip` is a scale for each axis.
    void Use(const DrawList::Material& material, bool tinted, Vec2 pixelsToClip,
             const std::optional<ColorMatrix>& correction);

private:
    std::map<std::string, unsigned> _programsByDefines;
};

}  // namespace Engine
