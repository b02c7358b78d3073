/*
 * Answers each setter and logging call with one log line and nothing else, so callers need no
 * special case for a build without the SDK. Nothing enters the base class's queues or its table of
 * stored properties through these overrides. The base Init still runs in full, so each saved
 * property that it replays ends in a refusal line too.
 */
#pragma once

#include "brenic/core/log.h"
#include "brenic/data/analytics/base_analytics_manager.h"

namespace Kleb::Brenic::GameData {

/// Stands in when the build has no analytics SDK: it only says what it cannot do.
class AnalyticsManagerPlaceholder : public Internal::BaseAnalyticsManager {
public:
    bool IsInitialized = false;

    void SetUserProperty(Text name, Text) override { Refuse("User property " + name + " cannot be set"); }
    void SetUserId(Text) override { Refuse("User ID cannot be set"); }
    void SetCustomKey(Text key, Text) override { Refuse("Custom key " + key + " cannot be set"); }
    void LogException(Text) override { Refuse("Crash cannot be logged"); }
    void CrashlyticsLog(Text) override { Refuse("Message cannot be logged"); }
    void LogEvent(Text name, const std::optional<EventParams>&) override {
        Refuse("Event " + name + " cannot be logged");
    }
    std::string GetServiceLog() const override { return "AnalyticsPlaceholder"; }
    std::string GetAppId() const override { return ""; }
    void LogAdImpressionEvent(Text, Text, Text, Text, std::optional<double>, Text) override {
        Refuse("Ad Impression Event cannot be logged");
    }

private:
    // Reached as the last step of the base Init; there is no start-up to wait for.
    void InitInternal() override { IsInitialized = true; }
    static void Refuse(Text what) { Log::Info(Tag::DATA, what + ". Reason: AnalyticsPlaceholder"); }
};

}  // namespace Kleb::Brenic::GameData
