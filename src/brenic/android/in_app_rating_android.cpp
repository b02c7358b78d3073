/*
 * Runs the store's review flow in a coroutine, first requesting the review info and then launching
 * the flow with it. Request wraps this in a pause and a resume notice, and then answers the
 * callback.
 */
#include "brenic/android/in_app_rating_android.h"

#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/tools/core_names.h"
#include "platform/services/review_manager.h"

namespace Kleb::Brenic::Tools::Internal {
namespace {

using Platform::ReviewErrorCode;
using Platform::ReviewManager;

Task<bool> RunReviewFlow() {
    const ReviewManager::ReviewInfo info = co_await ReviewManager::Get().RequestReviewFlow();
    if (info.error != ReviewErrorCode::NoError) {
        Log::Error(Tag::RATING, Format("Error requesting review status: {}", info.error));
        co_return false;
    }
    const ReviewErrorCode error = co_await ReviewManager::Get().LaunchReviewFlow(info);
    if (error != ReviewErrorCode::NoError) Log::Error(Tag::RATING, Format("Error requesting user review: {}", error));
    // True means that the flow ended without an error, not that the user left a review.
    co_return error == ReviewErrorCode::NoError;
}

}  // namespace

void InAppRatingAndroid::Request(Delegate<bool> callback) {
    Core::AppPauseTracker::NotifyPause(Core::PauseReason::InAppRating);
    CoroutineManager::Invoke([callback]() -> Sequence {
        bool hasSucceeded = false;
        // The catch keeps an exception from skipping the resume notice and the callback; the
        // result then stays false.
        try {
            hasSucceeded = co_await RunReviewFlow();
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
        // The pause is lifted first, so the callback no longer runs under it.
        Core::AppPauseTracker::NotifyResume(Core::PauseReason::InAppRating);
        SafeInvoke(callback, hasSucceeded);
    });
}

}  // namespace Kleb::Brenic::Tools::Internal
