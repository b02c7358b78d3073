#pragma once

#include "brenic/core/log.h"
#include "brenic/core/reflection_helper.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Tools {
namespace Internal {

class BaseInAppRating {
public:
    virtual ~BaseInAppRating() = default;
    virtual void Request(Delegate<bool> callback) = 0;
};

/// Never calls back.
class InAppRatingPlaceholder : public BaseInAppRating {
public:
    void Request(Delegate<bool>) override {
        Core::Log::Info(Core::Internal::Tag::RATING, "Requested to show in-app rating.");
    }
};

}  // namespace Internal

/// The store's own review sheet.
class InAppRating {
public:
    /// The callback learns whether the store ran its flow, not whether the player rated.
    static void Request(Delegate<bool> callback = {}) {
        Core::Internal::ReflectionHelper::Service<Internal::BaseInAppRating>().Request(std::move(callback));
    }
};

}  // namespace Kleb::Brenic::Tools
