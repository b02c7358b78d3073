/*
 * Shrinks the rows below the picture when the banner and the device's inset need more room than
 * the layout keeps. Fit runs on every enable with the current height, and again when BottomArea
 * reports a change.
 */
#include "plix/scenes/play/above_banner.h"

#include <algorithm>

#include "brenic/monetization/bottom_area/bottom_area.h"
#include "engine/runtime/device.h"
#include "plix/scenes/play/play_layout.h"

namespace Plix {
namespace {

using namespace PlayLayout;
using Kleb::Brenic::Monetization::BottomArea;

/// Anything smaller could not be hit.
constexpr float kSmallestScale = 0.5f;

}  // namespace

Node AboveBanner::Build(Node canvasContent) {
    // With its pivot on the picture's edge, a smaller scale lifts the lower side and leaves the
    // upper one in place.
    Node holder = canvasContent.Child("AboveBanner").Pivot(Anchor::kTop).At(Anchor::kBottom, 0, kPictureBottom);
    holder.Size(0, kPictureBottom);
    holder->anchorMin.x = 0;
    holder->anchorMax.x = 1;
    holder.Add<AboveBanner>();
    return holder;
}

void AboveBanner::OnCreate() { BottomArea::AddPersistentListener({this, &AboveBanner::Fit}); }
void AboveBanner::OnEnable() { Fit(BottomArea::RelativeSafeHeight()); }

// Up to 190 taken units the scale stays 1. With 272 taken it is (600 - 272) / (600 - 190) = 0.8,
// and a canvas 1000 wide then needs 250 extra width, as 1250 * 0.8 = 1000. From 395 on, the lower
// limit of 0.5 holds.
void AboveBanner::Fit(float relativeSafeHeight, float) {
    const Screen& screen = Screen::Get();
    const Vec2 canvas = Object()->Parent()->Size();
    const float taken = (relativeSafeHeight + screen.unsafe.bottom / screen.Size().y) * canvas.y;
    const float scale = std::clamp((kPictureBottom - taken) / (kPictureBottom - kBannerRoom), kSmallestScale, 1.0f);
    Object()->SetScale(scale);
    // It still reaches from side to side.
    Object()->sizeDelta.x = canvas.x / scale - canvas.x;
}

}  // namespace Plix
