/*
 * Provides analytics and crash reporting that keep to the phone: calls are entered with their
 * arguments under one of two services. Two of them also give an answer, the dependency check and
 * the installation id, each as a future that is settled later on the main thread. Installing puts
 * both objects in place, or neither when the SDK is switched off.
 */
#include "engine/runtime/device.h"
#include "engine/storage/digest.h"
#include "phone/kit/service.h"
#include "phone/modules.h"
#include "platform/sdk/firebase.h"

namespace Phone {
namespace {

using namespace Firebase;

constexpr Service kAnalytics("analytics");
constexpr Service kCrashReports("crash_reports");
constexpr std::size_t kInstallationIdLength = 22;
// The upper limit of "analytics.start_delay" in seconds, which is one hour.
constexpr double kLongestStart = 3600;

class SimulatedAnalytics : public Analytics {
public:
    Future<DependencyStatus> CheckAndFixDependencies() override {
        kAnalytics.Enter("checkDependencies");
        // A future is a handle: the copy inside the answer and the one returned share a result, so
        // resolving the first settles the second.
        const Future<DependencyStatus> result;
        // Asked before the delay begins, and told as a status and not as a rejection.
        // GetInstallationId does the reverse: it asks when the answer is due, and rejects the
        // future.
        const bool fails = kAnalytics.Fails("checkDependencies");
        kAnalytics.AnswerOnMainThread(
            "checkDependencies",
            [=] { result.Resolve(fails ? DependencyStatus::UnavailableOther : DependencyStatus::Available); },
            static_cast<float>(Settings::GetNumber("analytics.start_delay")));
        return result;
    }

    Future<std::string> GetInstallationId() override {
        kAnalytics.Enter("getInstallationId");
        const Future<std::string> result;
        kAnalytics.AnswerOnMainThread("getInstallationId", [result] {
            if (kAnalytics.Fails("getInstallationId")) {
                return result.Reject(std::make_exception_ptr(std::runtime_error("No installation id")));
            }
            // Derived from the device's identifier, so the same device gets the same id in every
            // run without storing it. The prefix makes it differ from a plain hash of the
            // identifier, and the first 22 characters are kept.
            result.Resolve(Sha256("analytics" + Device::Get().uniqueIdentifier).substr(0, kInstallationIdLength));
        });
        return result;
    }

    void SetConsent(const std::map<ConsentType, ConsentStatus>& consent) override {
        Json args;
        for (const auto& [type, status] : consent) args[EnumName(type)] = EnumName(status);
        kAnalytics.Enter("setConsent", args);
    }

    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override {
        // A property without a value is entered as null, which keeps it apart from one set to an
        // empty text.
        kAnalytics.Enter("setUserProperty", {{"name", name}, {"value", value ? Json(*value) : Json()}});
    }

    void SetUserId(const std::string& id) override { kAnalytics.Enter("setUserId", {{"id", id}}); }

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
        // Starts as an object, so an event without parameters is entered with {} and not with
        // null.
        Json values = Json::object();
        for (const Parameter& parameter : parameters) {
            // The value is stored as the type it holds, so a number is not turned into text. When
            // two parameters have the same name, the later one wins.
            std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
        }
        kAnalytics.Enter("logEvent", {{"name", name}, {"params", values}});
    }
};

class SimulatedCrashReports : public Crashlytics {
public:
    void SetUserId(const std::string& id) override { kCrashReports.Enter("setUserId", {{"id", id}}); }
    void SetCustomKey(const std::string& key, const std::string& value) override {
        kCrashReports.Enter("setCustomKey", {{"name", key}, {"value", value}});
    }
    void Log(const std::string& message) override { kCrashReports.Enter("log", {{"message", message}}); }
    void LogException(const std::string& description) override {
        kCrashReports.Enter("logException", {{"exception", description}});
    }
};

}  // namespace

Module AnalyticsModule() {
    return {{"analytics", "crash_reports"},
            {{"sdk.analytics", "on", "whether the build has the analytics SDK", Settings::Switch()},
             {"analytics.start_delay", "0.05", "seconds until the analytics SDK is ready",
              Settings::Number(0, kLongestStart)}},
            [] {
                // Read once, at installing, so changing the switch afterwards neither adds nor
                // removes the SDK.
                if (!Settings::GetBool("sdk.analytics")) return;
                Analytics::Provide(std::make_unique<SimulatedAnalytics>());
                Crashlytics::Provide(std::make_unique<SimulatedCrashReports>());
            }};
}

}  // namespace Phone
