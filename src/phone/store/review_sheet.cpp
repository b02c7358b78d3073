/*
 * Answers the store's in-app review flow with a star sheet. A request resolves to an info with a
 * ticket, and a launch takes that info and opens the sheet, whose buttons resolve the launch's
 * future. The star count is shared between the sheet's content and its submit button, and is only
 * logged.
 */
#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "engine/ui/node.h"
#include "phone/kit/service.h"
#include "phone/kit/system_sheet.h"
#include "phone/modules.h"
#include "platform/services/review_manager.h"

namespace Phone {
namespace {

constexpr Service kReview("review");
constexpr int kMostStars = 5;
constexpr Color kLitStar = Color::Hex(0x3D6BF2);
constexpr Color kUnlitStar = Color::Hex(0xC5C8D2);

void AddStars(Node card, const std::shared_ptr<int>& stars) {
    const Node row = card.Child("Stars").Size(0, 150).Row(44);
    const TextStyle glyph{.family = "Noto Sans Symbols2", .weight = FontWeight::Regular, .size = 110, .wrap = false};
    // The count runs from 1 and the child index below from 0: a tap on the third star stores 3 and
    // lights children 0, 1 and 2, then dims 3 and 4. No tap leads back to zero.
    for (int count = 1; count <= kMostStars; ++count) {
        row.Child(Format("ReviewStar{}", count)).Size(130, 130).Text("★", glyph, kUnlitStar).OnClick([=] {
            *stars = count;
            for (int i = 0; i < kMostStars; ++i)
                Node(row->Child(i)).Get<Label>()->color = i < count ? kLitStar : kUnlitStar;
        });
    }
}

void ShowSheet(const Future<ReviewErrorCode>& closed) {
    // Shared, because the click handlers outlive this function. It stays 0 until a star is tapped,
    // and submitting then records 0.
    const auto stars = std::make_shared<int>(0);
    // Submit, "Not now" and the back button all end in NoError, so the caller cannot tell whether
    // a review was given.
    const Action close = [closed] { closed.Resolve(ReviewErrorCode::NoError); };
    const Action submit = [=] {
        kReview.Record("submitted", {{"stars", *stars}});
        close();
    };
    SystemSheet::Show({.name = "ReviewSheet",
                       .title = "Rate " + Device::Get().productName,
                       .message = "Reviews are public, and show your account's name.",
                       .buttons = {{"ReviewSubmit", "Submit", submit}, {"ReviewNotNow", "Not now", close}},
                       .style = Sheet::Style::Bottom,
                       .onBack = close,
                       .pausesApplication = true,
                       .buildContent = [stars](SceneObject* card) { AddStars(card, stars); }});
}

class StoreReviews : public ReviewManager {
    Future<ReviewInfo> RequestReviewFlow() override {
        kReview.Enter("request");
        const Future<ReviewInfo> info;
        kReview.AnswerOnMainThread("request", [info] {
            info.Resolve(kReview.Fails("request") ? ReviewInfo{ReviewErrorCode::ErrorRequestingFlow}
                                                  : ReviewInfo{.ticket = "review"});
        });
        return info;
    }

    Future<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override {
        kReview.Enter("launch");
        const Future<ReviewErrorCode> closed;
        kReview.AnswerOnMainThread("launch", [closed, info] {
            // Either a fault or an empty ticket fails the launch. Otherwise the future stays
            // pending until the sheet is closed.
            kReview.Fails("launch") || info.ticket.empty() ? closed.Resolve(ReviewErrorCode::ErrorLaunchingFlow)
                                                           : ShowSheet(closed);
        });
        return closed;
    }
};

}  // namespace

Module ReviewSheetModule() {
    return {.services = {"review"}, .install = [] { ReviewManager::Provide(std::make_unique<StoreReviews>()); }};
}

}  // namespace Phone
