#pragma once

#include <string>

#include "engine/core/future.h"
#include "platform/provider.h"

namespace Platform {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound };
ENGINE_ENUM_NAMES(ReviewErrorCode, NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound)

/// The store's own review sheet. It never tells whether, or how, the player rated.
class ReviewManager : public Provided<ReviewManager> {
public:
    struct ReviewInfo {
        ReviewErrorCode error = ReviewErrorCode::NoError;
        std::string ticket;
    };

    virtual Future<ReviewInfo> RequestReviewFlow() = 0;
    /// Done when the sheet has closed.
    virtual Future<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace Platform
