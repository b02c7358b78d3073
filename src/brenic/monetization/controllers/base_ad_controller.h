#pragma once

#include <memory>
#include <optional>
#include <string>

#include "brenic/monetization/controllers/flow_controller.h"

namespace Kleb::Brenic::Monetization::Internal {

/// What the controllers of all ad types share. A controller is active while its SDK is ready and its manager has chosen
/// it, whichever of the two comes last. A mediation module implements the operations that end in "Internal".
class BaseAdController : public virtual IAdComponent, public Tracked {
public:
    /// The manager calls this once.
    virtual void Initialize();
    void Activate() final;
    void Deactivate() final;

protected:
    explicit BaseAdController(AdType adType) : _adType(adType) {}

    /// The seconds to wait after that many failures in a row: 7, 9, 13 and so on up to 133.
    static float BackOffSeconds(int failures);

    /// Makes one call into the mediation module, and gives what it threw, if anything. A call that throws is that
    /// call's failure: the caller reports it as the SDK would, and the game goes on.
    template <class Call>
    static std::optional<std::string> CallSdk(Call&& call) {
        try {
            std::forward<Call>(call)();
            return std::nullopt;
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    virtual bool InitializedInternal() const = 0;
    virtual void SetInitializationEventInternal(Action callback) = 0;
    /// The SDK is ready.
    virtual void OnInitialized();
    virtual void SetEventsInternal() = 0;
    virtual void UnsetEventsInternal() = 0;
    virtual void SetCeilingInternal(double ceiling) = 0;
    virtual void SetFloorInternal(double floor) = 0;
    virtual float GetRetryIntervalInternal() const { return BackOffSeconds(requestCount); }

    virtual void OnActivated() = 0;
    virtual void OnDeactivated() = 0;
    virtual Delegate<bool> ManualFlowSetter() { return {}; }

    AdType Type() const { return _adType; }
    bool IsActivated() const { return _isActivated; }
    void LogRequestEvent() const;

    /// Null until the SDK is ready.
    std::unique_ptr<FlowController> _flowController;
    /// Failed loads since the last fill.
    int requestCount = 0;

private:
    void UpdateActivation();

    AdType _adType;
    bool _isChosen = true;
    bool _isActivated = false;
};

}  // namespace Kleb::Brenic::Monetization::Internal
