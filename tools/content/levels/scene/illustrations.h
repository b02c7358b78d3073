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

    /// Upright at the origin, with `extent` as its longer side. Throws std::runtime_error for an unknown name.
    Stamp MakeStamp(const std::string& name, double extent);
    /// The stamp upright and unmirrored, centred in a picture with `margin` clear pixels on every side.
    Picture Render(const Stamp& stamp, double pixelsPerUnit, int margin);

private:
    struct Ink {
        Box all;
        /// The lowest part.
        Box foot;
    };

    const Drawing& Find(std::string name) const;
    const Ink& Measure(const std::string& name);

    const IconSet& _set;
    std::map<std::string, Ink> _inks;
};

}  // namespace Content
