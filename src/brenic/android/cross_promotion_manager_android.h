#pragma once

#include "brenic/tools/promotion/base_cross_promotion_manager.h"

namespace Kleb::Brenic::Tools {

class CrossPromotionManagerAndroid : public BaseCrossPromotionManager {
protected:
    /// Opens the store application, or failing that the store's web page.
    void ShowPopup(Text appBundleId) override;
    bool IsAppInstalled(Text appId) override;
};

}  // namespace Kleb::Brenic::Tools
