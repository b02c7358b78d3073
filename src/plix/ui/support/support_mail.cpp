/*
 * Describes the installation in a prefilled "mailto:" address. Compose gathers what is known of
 * the connection into one Connection; the clock answer and its waiting time come from the caller,
 * the rest from values that other services keep. DiagnosticLines spells that record and further
 * settings as short coded lines, and QualityScore condenses the record into the number on the QS
 * line. Subject and body are escaped at the very end, so the text before that is plain.
 */
#include "plix/ui/support/support_mail.h"

#include "engine/core/format.h"
#include "engine/net/http.h"
#include "engine/runtime/device.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/level/mechanisms/level_create_mechanism.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/services/game_data.h"
#include "plix/services/internet_checker.h"
#include "plix/services/preload_manager.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/services/timer.h"

namespace Plix::SupportMail {
namespace {

constexpr std::size_t kBlankLines = 40;

// Indexes of the download counters.
constexpr int kSuccesses = static_cast<int>(DownloadResult::Success);
// Unlike kSuccesses, these two are bare positions, so they must follow any change in the layout of
// the counters.
constexpr int kRestarts = 7;
constexpr int kAttempts = 8;

constexpr float kNoDownloads = -1;
constexpr float kManualClock = -2;
constexpr float kPointsPerSpareSecond = 10;
constexpr float kPointsPerService = 15;
constexpr float kDownloadWeight = 0.4f;
constexpr float kRestartPenalty = 30;

// The connection comes in as an argument, so that the lines I&R, AD&T, C, S3&CF and QS all
// describe the same snapshot. The other values are read during the call, through managers that
// must already exist.
std::vector<std::string> DiagnosticLines(const Connection& connection) {
    const Device& device = Device::Get();
    LevelListMechanism& list = *LevelListMechanism::Instance();
    return {
        "O: " + device.operatingSystem,
        Format("DM: {} - {}", PreloadManager::Instance()->isLowPerformanceDevice ? "L" : "H", device.model),
        Format("AL: {} - {}", SDKManager::Localization::GetLanguage(),
               SDKManager::Advertisement::Privacy::GetCountryCode()),
        "AV: v" + device.version,
        Format("FID: {}", UserData::FirstInstallTime()),
        Format("HNA: {}", SDKManager::UserData::HasNoAds()),
        Format("I&R: {} & {} Sec", connection.isConnected, ToFixedText(connection.elapsed, 1)),
        Format("AD&T: {}", connection.isTimeAutomatic),
        "T: " + Timer::GetCurrentTime().ToText("MM/dd/yyyy HH:mm"),
        "C: " + JoinAsText(connection.downloads, "/"),
        Format("S3&CF: {} & {}", connection.isStorageReachable, connection.isDeliveryReachable),
        Format("R: {}/5", UserData::UserRate()),
        "RLLV: " + LevelListMechanism::levelListName(),
        Format("RLO: {}", UserData::RegularLevel()),
        "RLID: " + list.GetLevelID(GameMode::Regular, list.GetListMode(0), 0),
        Format("RLS: {}", LevelCreateMechanism::Instance()->GetCurrentLevelStatus(GameMode::Regular)),
        Format("RLE: {}", LevelCreateMechanism::GetCurrentLevelExistence(GameMode::Regular)),
        Format("LP: {}", list.GetLoopCount(false)),
        Format("HC: {}", UserData::GetHintAmount()),
        "QS: " + ToFixedText(QualityScore(connection), 0),
        "L: " + device.uniqueIdentifier,
    };
}

}  // namespace

// The special cases are tested in order of precedence: no connection gives 0 whatever else is
// known, then comes the clock, then the lack of downloads.
float QualityScore(const Connection& connection) {
    if (!connection.isConnected) return 0;
    // The clock answer is false both for a clock set by hand and for a check that ran out of time,
    // and the elapsed time tells them apart: false after 1.2 s gives -2, false after 3 s or more
    // gives 0.
    if (!connection.isTimeAutomatic) return connection.elapsed < kTimeCheckSeconds ? kManualClock : 0;
    // A list too short for one of the indexes makes at() throw.
    const auto count = [&](int index) { return static_cast<float>(connection.downloads.at(index)); };
    const float attempts = count(kAttempts);
    // This also keeps the divisions below from dividing by zero.
    if (attempts == 0) return kNoDownloads;

    // Whole seconds count: 1.7 s is floored to 1 and earns 10 * (3 - 1) = 20 points, while an
    // answer within the first second earns the full 30.
    const float speed = kPointsPerSpareSecond * std::max(kTimeCheckSeconds - std::floor(connection.elapsed), 0.0f);
    // With 10 attempts, 8 successes and 2 restarts this is 80 - 6 = 74, which the weight turns
    // into 29.6 points. Added to 20 for speed and 15 for each of the two services, the score is
    // 79.6.
    const float downloads = count(kSuccesses) / attempts * 100 - count(kRestarts) / attempts * kRestartPenalty;
    return speed + kDownloadWeight * downloads + (connection.isStorageReachable ? kPointsPerService : 0) +
           (connection.isDeliveryReachable ? kPointsPerService : 0);
}

std::string Compose(bool isTimeAutomatic, float elapsed) {
    // The two reachability flags are taken as they stand at this moment; no check is started or
    // awaited here.
    const AWSController& storage = *AWSController::Instance();
    const Connection connection{.isConnected = InternetChecker::Instance()->isConnected,
                                .isTimeAutomatic = isTimeAutomatic,
                                .elapsed = elapsed,
                                .isStorageReachable = storage.isS3ConnectionSuccessful,
                                .isDeliveryReachable = storage.isCloudFrontConnectionSuccessful,
                                .downloads = UserData::GetAWSLevelDownloadCounter()};
    const std::string subject = "Vondrel Support Mail - " + Device::Get().uniqueIdentifier;
    const std::string body = std::string(kBlankLines, '\n') +
                             "Text below is generated automatically. Please do not delete.\n\n" +
                             Join(DiagnosticLines(connection), "\n") + "\n\nPlix Game Studio\n";
    // The address is a remote value, which must not be able to add recipients or headers.
    return Format("mailto:{}?subject={}&body={}", Http::Escape(GameData::Values().PLIX_support_mail, "@"),
                  Http::Escape(subject), Http::Escape(body));
}

}  // namespace Plix::SupportMail
