#pragma once

#include <memory>

#include "brenic/monetization/banner_config.h"
#include "brenic/tools/native/base_bottom_area_blocker.h"

namespace Kleb::Brenic::Monetization {

/// The native view that keeps touches around the banner from reaching the game, if the banner record asks for one.
class BlockedArea {
public:
    void Init();
    void SetActive(bool isActive);

private:
    /// In pixels.
    int GetHeight() const;

    BlockedAreaConfig _blockedAreaConfig;
    std::unique_ptr<Tools::Internal::BaseBottomAreaBlocker> _blocker;
};

}  // namespace Kleb::Brenic::Monetization
