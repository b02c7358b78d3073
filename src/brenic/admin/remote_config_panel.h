#pragma once

#include "brenic/data/remote_config/value_table.h"
#include "engine/core/static.h"

namespace Kleb::Brenic::Admin {

class RemoteConfigPanel {
public:
    /// The admin's overrides, which every look-up of a remote value asks first.
    static GameData::Internal::ValueTable& ModifiedParametersDict() { return Static<Overrides>().values; }

private:
    struct Overrides {
        GameData::Internal::ValueTable values;
    };
};

}  // namespace Kleb::Brenic::Admin
