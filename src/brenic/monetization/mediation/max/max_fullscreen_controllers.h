/*
 * Declares a template that handles loading, readiness, showing and pre-bidding for both
 * full-screen formats, and two subclasses that add the display events. What differs on the SDK's
 * side goes through SdkFormat, so the template calls the bridge through member pointers and names
 * no format itself.
 */
#pragma once

#include "brenic/monetization/controllers/base_interstitial_controller.h"
#include "brenic/monetization/controllers/base_rewarded_controller.h"
#include "brenic/monetization/mediation/max/max_controller.h"

// The twins that connect the full-screen ad logic to the mediation SDK.
namespace Kleb::Brenic::Monetization::Internal::Max {

template <class Base>
class MaxFullscreenController : public MaxController<Base> {
protected:
    /// What tells the twins apart on the SDK's side.
    struct SdkFormat {
        // A reference to the SDK's own event group, so handlers can be attached through it even
        // though _format is const. The group must outlive the controller.
        MaxSdkCallbacks::Format& events;
        bool (BaseMaxInterpreter::*isReady)(Text unit);
        void (BaseMaxInterpreter::*load)(Text unit);
        void (BaseMaxInterpreter::*show)(Text unit, Text placement, Text customData);
        // Empty if the format takes no pre-bid.
        std::string preBidSlot;
        int preBidWaits;
    };

    MaxFullscreenController(BaseMaxInterpreter& instance, BaseAmazonInterpreter& amazonInstance, AdUnits units,
                            SdkFormat format);

    void SetRequestEventsInternal() override;
    void UnsetRequestEventsInternal() override { _requestEvents.Clear(); }
    void RequestInternal() override { (this->_instance.*_format.load)(this->activeAdUnitId()); }
    bool IsReadyInternal() const override { return ReadyUnit().has_value(); }
    void ShowInternal() override;

    const SdkFormat _format;

private:
    /// The unit that loaded last if its ad is still there, else the first that has one.
    std::optional<std::string> ReadyUnit() const;
    // Resumes on this object after its waits, so the controller has to live at least that long.
    Sequence RequestPreBid();

    // Separate from _events, so that request handlers and display handlers can be removed
    // independently.
    Subscriptions _requestEvents;
};

class MaxInterstitialController : public MaxFullscreenController<BaseInterstitialController> {
public:
    MaxInterstitialController(BaseMaxInterpreter& instance, BaseAmazonInterpreter& amazonInstance);

private:
    void OnInitialized() override;
    void SetEventsInternal() override;
    void DelayedCloseInternal(int seconds) override { _instance.DelayedCloseFullscreenAd(seconds); }
};

class MaxRewardedController : public MaxFullscreenController<BaseRewardedController> {
public:
    MaxRewardedController(BaseMaxInterpreter& instance, BaseAmazonInterpreter& amazonInstance);

private:
    void SetEventsInternal() override;
};

extern template class MaxFullscreenController<BaseInterstitialController>;
extern template class MaxFullscreenController<BaseRewardedController>;

}  // namespace Kleb::Brenic::Monetization::Internal::Max
