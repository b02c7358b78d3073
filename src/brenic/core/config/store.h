/*
 * Fixes the number of each store and lists their names; zero is PlayStore, so a zeroed Store is
 * not Unknown.
 */
#pragma once

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"

namespace Kleb::Brenic::Core {

enum class Store {
    Unknown = -9999,
    Arcade = -2,
    AppStore = -1,
    PlayStore = 0,
    Amazon = 1,
    Huawei = 2,
    Samsung = 3,
    Xiaomi = 4
};
ENGINE_ENUM_NAMES(Store, Unknown, Arcade, AppStore, PlayStore, Amazon, Huawei, Samsung, Xiaomi)

}  // namespace Kleb::Brenic::Core
