/*
 * Probes a URL once a second and turns the answers into a connection flag, a hub event on each
 * change, and two totals of seconds. Update adds each frame's time to the total that matches the
 * flag. SaveTime hands both totals to UserData when the application is put on hold.
 */
#include "plix/services/internet_checker.h"

#include "engine/core/format.h"
#include "engine/net/http.h"
#include "engine/time/time.h"
#include "platform/deployment.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/services/actions.h"
#include "plix/services/log/logger.h"

namespace Plix {
namespace {

/// Seconds from the start of one probe to the start of the next.
constexpr float waitTime = 1;
/// Without it, probes would pile up on a network that never answers.
constexpr float kProbeTimeout = 5;
/// A captive portal answers 200.
constexpr int expectedHttpStatusCode = 204;

struct Seconds {
    float online = 0;
    float offline = 0;
};

}  // namespace

float& InternetChecker::onlineTime() { return Static<Seconds>().online; }
float& InternetChecker::offlineTime() { return Static<Seconds>().offline; }

void InternetChecker::OnEnable() { Listen(Actions::OnAppHoldStart, &SaveTime); }

void InternetChecker::Init() { StartSequence(ProbeForever()); }

Sequence InternetChecker::ProbeForever() {
    for (;;) {
        // Not awaited, so a slow answer does not delay the next probe; with a timeout of 5
        // seconds, about five can be under way at once.
        StartSequence(Probe());
        co_await WaitForSeconds(waitTime);
    }
}

Sequence InternetChecker::Probe() {
    const HttpResponse response = co_await Http::Get(Platform::Deployment::Get().probeUrl, kProbeTimeout);
    // Any status other than 204 counts as WalledGarden.
    status = response.status == expectedHttpStatusCode ? NetStatus::Connected : NetStatus::WalledGarden;
    // Only a change gets past here, so a first probe that fails is not announced.
    if (isConnected == (status == NetStatus::Connected)) co_return;
    isConnected = !isConnected;
    Actions::OnInternetStatusChanged(isConnected);
    Logger::Log(LogTopic::INTERNET, Format("Internet status changed to: {}", isConnected));
}

void InternetChecker::Update() { (isConnected ? onlineTime() : offlineTime()) += Time::DeltaTime(); }

void InternetChecker::SaveTime() {
    UserData::SaveOnlineOfflineTimes(ToInt(onlineTime()), ToInt(offlineTime()));
    // Cleared only after saving, so that no second is handed over twice.
    Static<Seconds>() = {};
}

}  // namespace Plix
