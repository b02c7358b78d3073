#include "plix/ui/widgets/animation_three_dots.h"

#include "engine/ui/label.h"

namespace Plix {
namespace {

constexpr std::size_t kMostDots = 3;
constexpr float kStepSeconds = 0.5f;

}  // namespace

Sequence AnimationThreeDots::Animate() {
    const Ref<Label> label = Object()->RequireComponent<Label>();
    for (std::size_t dots = 0;; dots = (dots + 1) % (kMostDots + 1)) {
        label->text = "LOADING" + std::string(dots, '.');
        co_await WaitForSeconds(kStepSeconds);
    }
}

}  // namespace Plix
