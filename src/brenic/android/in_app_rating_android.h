#pragma once

#include "brenic/tools/native/in_app_rating.h"

namespace Kleb::Brenic::Tools::Internal {

/// Counts the application as paused, for the reason InAppRating, until the store's flow has ended.
class InAppRatingAndroid : public BaseInAppRating {
public:
    void Request(Delegate<bool> callback) override;
};

}  // namespace Kleb::Brenic::Tools::Internal
