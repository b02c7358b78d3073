#pragma once

#include <memory>

#include "engine/core/delegate.h"
#include "plix/plix.h"

namespace Plix {

/// A callback to hand to `count` operations: it runs `callback` when the last of them has called it, or now when
/// there are none.
inline Action Countdown(std::size_t count, Action callback) {
    if (count == 0) callback();
    return [left = std::make_shared<std::size_t>(count), callback] {
        if (--*left == 0) callback();
    };
}

}  // namespace Plix
