#include "plix/ui/widgets/notif_circle.h"

#include "engine/core/format.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"

namespace Plix {
namespace {

constexpr float kPopScale = 1.4f;
constexpr float kPopTime = 0.25f;

}  // namespace

void NotifCircle::SetNotifState(NotifState state) {
    countGO->SetActive(state == NotifState::Count);
    adIcon->SetActive(state == NotifState::Ad);
    completedGO->SetActive(state == NotifState::Completed);
    warningGO->SetActive(state == NotifState::Warning);
}

void NotifCircle::SetCount(int count, bool anim, Action callback) {
    countGO->Child(0)->RequireComponent<Label>()->text = ToText(count);
    if (!anim) return callback();
    // The chain is the component's, so a pop that the next one cuts short still calls back.
    Tweens::Kill(Object());
    TweenChain(this)
        .Append(Tweens::Scale(Object(), kPopScale, kPopTime).SetEase(Ease::OutBack))
        .Append(Tweens::Scale(Object(), 1, kPopTime))
        .OnComplete(callback);
}

}  // namespace Plix
