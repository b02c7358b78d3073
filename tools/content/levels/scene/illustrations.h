#pragma once

#include <map>
#include <string>

#include "common/icon_set.h"
#include "common/picture.h"
#include "levels/scene/scene.h"

namespace Content {

/// The illustrations that one level uses, cropped to their ink. Not for sharing between threads.
class Illustrations {
public:
    explicit Illustrations(const IconSet& set) : _set(set) {}

    /// Width and height when the longer of the two is `extent`. Throws std::runtime_error for an unknown name.
    Point Size(const std::string& name, double extent);
    /// The stamp upright and unmirrored, centred in a picture with `margin` clear pixels on every side.
    Picture Render(const Stamp& stamp, double pixelsPerUnit, int margin);

private:
    const Drawing& Find(std::string name) const;
    const Box& Ink(const std::string& name);

    const IconSet& _set;
    std::map<std::string, Box> _inks;
};

}  // namespace Content
