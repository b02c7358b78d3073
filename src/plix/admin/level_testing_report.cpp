/*
 * Turns a tester's report into JSON, names its picture and posts both as one multipart form. The
 * picture travels by way of the disk: Upload reads it from the path it is given, so the file has
 * to be written beforehand.
 */
#include "plix/admin/level_testing_report.h"

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/core/format.h"
#include "engine/net/http.h"
#include "engine/storage/files.h"
#include "engine/time/date_time.h"
#include "platform/deployment.h"
#include "plix/admin/admin_tools.h"

namespace Plix {
namespace {

constexpr float kUploadTimeout = 100;

}  // namespace

std::string LevelTestingReport::ToJson() const {
    using Json = nlohmann::ordered_json;
    // Made an array explicitly, so a report without problems sends [] and not null. The ordered
    // JSON type keeps the fields in the order written here.
    Json details = Json::array();
    for (const auto& [indexNumber, problem] : problematicIndexesDetails) {
        details.push_back({{"indexNumber", indexNumber}, {"problem", problem}});
    }
    const Json report{
        {"gameName", gameName},      {"levelOrder", levelOrder},     {"levelId", levelId},
        {"gameMode", gameMode},      {"levelList", levelList},       {"tester", tester},
        {"levelScore", levelScore},  {"levelComment", levelComment}, {"problematicIndexesDetails", details},
        {"levelStatus", levelStatus}};
    // Compact, on one line. Testers type free text, and with the replace handler a broken UTF-8
    // sequence becomes a replacement character where dump would otherwise throw.
    return report.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string LevelTestingReport::PictureName() const {
    std::vector<std::string> numbers;
    for (const auto& detail : problematicIndexesDetails) numbers.push_back(detail.indexNumber);
    // Game G, level 5, tester T and indexes 3 and 7 give "G_5_T_3_7_" and then the time to the
    // second. A later call gives another name, so callers must keep the result if they need the
    // same file again.
    return AdminTools::SafeFileName(Format("{}_{}_{}_{}_{}.png", gameName, levelId, tester, Join(numbers, "_"),
                                           DateTime::Now().ToText("yyyyMMdd_HHmmss")));
}

// Both parameters are taken by value because the sequence goes on after its caller has returned.
Sequence Upload(LevelTestingReport report, std::string screenshotPath) {
    HttpRequest request{
        .method = HttpMethod::Post, .url = Platform::Deployment::Get().qaUploadUrl, .timeout = kUploadTimeout};
    request.form.push_back({"data", ToBytes(report.ToJson()), "application/json"});
    Bytes picture = co_await Files::ReadBytesAsync(screenshotPath);
    request.form.push_back({"screenshot", std::move(picture), "image/png", Files::NameOf(screenshotPath)});

    const HttpResponse response = co_await Http::Send(std::move(request));
    if (response.IsSuccess()) {
        Console::Log("Veri başarıyla gönderildi.");
    } else {
        // An answer with a failure status is logged by its reason; without any answer there is
        // just the transport error.
        Console::LogError(response.IsAnswered() ? "Veri gönderilemedi: " + response.reason : response.error);
    }
}

}  // namespace Plix
