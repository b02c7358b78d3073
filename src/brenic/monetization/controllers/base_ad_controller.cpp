/*
 * Brings a controller from creation to activation. Initialize waits until the SDK is ready,
 * OnInitialized then creates the flow controller, and UpdateActivation combines that with the
 * manager's choice. Activate and Deactivate may therefore come before the SDK is ready; the choice
 * is remembered.
 */
#include "brenic/monetization/controllers/base_ad_controller.h"

#include "brenic/data/analytics/analytics.h"

namespace Kleb::Brenic::Monetization::Internal {

constexpr int kLargestBackOffExponent = 7;
constexpr int kBackOffBaseSeconds = 5;

void BaseAdController::Initialize() {
    if (InitializedInternal()) return OnInitialized();
    SetInitializationEventInternal({this, [this] { OnInitialized(); }});
}

void BaseAdController::OnInitialized() {
    _flowController = std::make_unique<FlowController>(
        _adType, [this](double ceiling) { SetCeilingInternal(ceiling); },
        [this](double floor) { SetFloorInternal(floor); }, ManualFlowSetter());
    UpdateActivation();
}

void BaseAdController::Activate() {
    _isChosen = true;
    UpdateActivation();
}

void BaseAdController::Deactivate() {
    _isChosen = false;
    UpdateActivation();
}

void BaseAdController::UpdateActivation() {
    const bool isWanted = _isChosen && _flowController;
    // The new state is stored before the call, so OnActivated already sees the controller as
    // activated. Without a change neither operation is called.
    if (std::exchange(_isActivated, isWanted) != isWanted) isWanted ? OnActivated() : OnDeactivated();
}

float BaseAdController::BackOffSeconds(int failures) {
    // The exponent is capped before the shift, so a long run of failures cannot overflow it.
    return static_cast<float>((1 << std::min(failures, kLargestBackOffExponent)) + kBackOffBaseSeconds);
}

void BaseAdController::LogRequestEvent() const {
    GameData::Analytics::LogAdRequestEvent(_adType, _flowController->GetCeilingReferenceECPM());
}

}  // namespace Kleb::Brenic::Monetization::Internal
