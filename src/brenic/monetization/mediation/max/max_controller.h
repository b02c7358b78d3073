#pragma once

#include "brenic/core/coroutine_manager.h"
#include "brenic/monetization/mediation/max/max_ad_manager.h"
#include "brenic/monetization/mediation/max/subscriptions.h"
#include "engine/core/format.h"

namespace Kleb::Brenic::Monetization::Internal::Max {

using Platform::AdErrorInfo;
using Platform::AdInfo;
using Platform::MaxSdkCallbacks;

constexpr const char* kDisableBackToBackKey = "disable_b2b_ad_unit_ids";
constexpr const char* kDisableRetriesKey = "disable_auto_retries";

/// An event without details reads as an ad of no name that earns nothing.
inline AdInfo DetailsOf(const AdInfo* ad) { return ad ? *ad : AdInfo(); }

/// The bridge's operations for one format, and its ad units.
struct AdUnits {
    bool isMultiUnit;
    std::vector<std::string> ids;
    void (BaseMaxInterpreter::*setExtraParameter)(Text unit, Text key, Text value);
    void (BaseMaxInterpreter::*setLocalExtraParameter)(Text unit, Text key, const JavaObject& value);
};

/// What this module's controllers share, on top of the `Base` controller of their type. With several ad units, each
/// failed load moves on to the next at once, and only a whole round of failures waits; with one, the price window is
/// sent instead.
template <class Base>
class MaxController : public Base {
protected:
    MaxController(BaseMaxInterpreter& instance, BaseAmazonInterpreter& amazonInstance, AdUnits units)
        : _instance(instance),
          _amazonInstance(amazonInstance),
          _units(std::move(units)),
          _loadedAdUnitId(_units.ids.at(0)) {}

    bool InitializedInternal() const override { return _instance.IsInitialized(); }
    void SetInitializationEventInternal(Action callback) override {
        MaxSdkCallbacks::Get().OnSdkInitializedEvent += callback;
    }
    void UnsetEventsInternal() override { _events.Clear(); }
    void SetCeilingInternal(double ceiling) override { SetPrice(MaxAdManager::PRICE_CEILING_KEY, ceiling); }
    void SetFloorInternal(double floor) override { SetPrice(MaxAdManager::PRICE_FLOOR_KEY, floor); }

    void OnInitialized() override {
        Base::OnInitialized();
        if (_units.isMultiUnit) SetOnEveryUnit(kDisableRetriesKey, "true");
    }

    float GetRetryIntervalInternal() const override {
        return this->requestCount % UnitCount() != 0 ? 0 : Base::BackOffSeconds(this->requestCount / UnitCount());
    }

    /// The unit that the next load goes to.
    Text activeAdUnitId() const { return _units.ids[static_cast<std::size_t>(this->requestCount % UnitCount())]; }
    void SetOnActiveUnit(Text key, Text value) { (_instance.*_units.setExtraParameter)(activeAdUnitId(), key, value); }

    void SetOnEveryUnit(Text key, Text value) {
        for (Text unit : _units.ids) (_instance.*_units.setExtraParameter)(unit, key, value);
    }

    /// Gives the pre-bid SDK 0, 1, 3, 7... seconds to start, that many times at most.
    Sequence WaitForPreBid(int mostWaits) const {
        for (int wait = 0; wait < mostWaits && !_amazonInstance.IsInitialized(); ++wait) {
            co_await WaitForSecondsRealtime(static_cast<float>((1 << wait) - 1));
        }
    }

    Text amazonAdUnitId() const { return _units.ids.back(); }
    BaseAmazonInterpreter::ExtraCallback PassOnPreBid() const { return {&_instance, _units.setLocalExtraParameter}; }

    BaseMaxInterpreter& _instance;
    BaseAmazonInterpreter& _amazonInstance;
    const AdUnits _units;
    std::string _loadedAdUnitId;
    /// Attached while the controller is active.
    Subscriptions _events;

private:
    int UnitCount() const { return static_cast<int>(_units.ids.size()); }

    void SetPrice(Text key, double ecpm) {
        if (!_units.isMultiUnit) SetOnActiveUnit(key, ToText(ecpm));
    }
};

}  // namespace Kleb::Brenic::Monetization::Internal::Max
