#pragma once

#include <exception>

#include "brenic/data/analytics/event_param.h"
#include "brenic/monetization/ad_types.h"
#include "engine/core/delegate.h"

namespace Kleb::Brenic::Tools {
enum class CloudSaveResult;
}

namespace Kleb::Brenic::GameData {

/// Where the whole system reports events, user properties and what goes with a crash report. Everything may be called
/// from the start of the process, and waits in a queue until the provider is ready. Events are sampled by the user's
/// group, and a debug build only logs them.
class Analytics {
public:
    using AdType = Monetization::AdType;
    using Text = const std::string&;
    using EventSentListener = Delegate<const EventParams&>;
    static constexpr const char* LEVEL_DURATION_PARAM_KEY = "dur";

    static void Init();
    static void SubmitQueuedObjects();
    static std::string GetServiceLog();
    static std::string GetAppId();

    static void LogEvent(Text name);
    static void LogEvent(Text name, const EventParams& params);
    /// Only a property that "BRX_user_property_configs" lists is kept.
    static void SetUserProperty(Text name, Text value);
    static void SetUserProperty(Text name, std::integral auto value) { SetUserProperty(name, std::to_string(value)); }
    static void SetUserProperty(Text name, double value);
    static void SetCustomKey(Text key, Text value);
    static void LogException(const std::exception& exception);
    static void CrashlyticsLog(Text message);

    /// The listener is called after an event of exactly that name has really been sent.
    static void AddEventSentListener(Text name, EventSentListener listener);
    static void RemoveEventSentListener(Text name, const EventSentListener& listener);

    // The game's standard events. `extras` follow the fixed parameters.
    static void LogLevelStartEvent(Text mode, int levelId, const EventParams& extras = {});
    static void LogLevelEndEvent(Text mode, int levelId, bool success, float duration, const EventParams& extras = {});
    static void LogLevelEndEvent(int levelId, bool success, float duration, const EventParams& extras = {});
    static void LogLastLevelPlayedEvent(const EventParams& extras = {});
    static void LogGameCurrencyChangeEvent(Text screen, Text currency, int value, Text reason,
                                           const EventParams& extras = {});
    static void LogGameCurrencyChangeEvent(Text screen, Text currency, int diffValue, int finalValue, Text reason,
                                           const EventParams& extras = {});
    static void LogUserMadeProgressEvent(int progress);

    // Advertising. The two impression events also count, and send the milestones.
    static void LogFullscreenAdImpressionEvent(AdType adType, float cpm, Text screen);
    static void LogBannerImpressionEvent(float cpm, std::int64_t latencyMillis);
    static int GetImpressionCount(AdType adType);
    static void LogAdImpressionEvent(Text platform, Text source, Text adUnitName, Text format,
                                     std::optional<double> value, Text currency);
    static void LogInterAdAttemptEvent(AdType adType, Text screenName, Monetization::AdAttemptResult result);
    static void LogRewardedAdAttemptEvent(AdType adType, Text screenName, Monetization::RewardedAttemptResult result);
    static void LogAdLoadedEvent(AdType adType, Text network, double revenue, double latencyMillis);
    static void LogAdRequestEvent(AdType adType, double ceiling);
    static void LogBannerClickEvent(Text network, Text placementName, Text creativeId, double revenue);
    static void LogFullscreenAdClickEvent(AdType adType, Text network, Text placementName, Text creativeId,
                                          double revenue);

    static void LogUserIdSetEvent(Text id, Text source);
    static void LogUserIdAttemptEvent(Tools::CloudSaveResult result, Text attemptType);
};

}  // namespace Kleb::Brenic::GameData
