#include "plix/level/storage/aws_controller.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/workers.h"
#include "engine/storage/digest.h"
#include "engine/storage/files.h"
#include "platform/deployment.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/storage/storage_client.h"
#include "plix/services/actions.h"
#include "plix/services/log/logger.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"
#include "plix/services/utility.h"

namespace Plix {
namespace {

// In seconds.
constexpr float kConnectivityTimeout = 30;
constexpr float kDeliveryTimeout = 100;
constexpr int kOk = 200;
constexpr std::size_t kDigestLength = 32;

/// The request was given up, as opposed to having failed.
struct DownloadCancelled : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Log(std::string_view message) { Logger::Log(LogTopic::AWS, message); }

void RequireKey(const std::string& awsPath) {
    if (awsPath.empty()) throw std::invalid_argument("awsPath");
}

std::string DeliveryAddress(std::string_view key) {
    return Platform::Deployment::Get().cdnUrl + Http::Escape(key, "/");
}

/// What a route brought.
struct Fetched {
    Bytes body;
    float retryAfter = 0;
};

/// In seconds, given as a number or as a date; 0 when the server did not say, and infinite past what a float holds.
float RetryAfterOf(const HttpResponse& response) {
    const std::string text = response.Header("Retry-After");
    if (!text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c); })) {
        return ParseFloat(text).value_or(std::numeric_limits<float>::infinity());
    }
    const auto until = DateTime::Parse(text);
    if (!until) return 0;
    // The server's own clock, where it gives one, since the phone's may be off.
    const auto now = DateTime::Parse(response.Header("Date"));
    return static_cast<float>(std::max(0.0, (*until - now.value_or(DateTime::UtcNow())).TotalSeconds()));
}

/// Only the ETag of an object uploaded in one piece and sent as it was stored is the digest of the body. A web
/// server's own ETag (time and size), a multipart upload's ("<digest>-<parts>") and the ETag of a compressed body
/// cannot be tested.
std::optional<std::string> DigestOf(const HttpResponse& response) {
    const std::string tag = ToLower(ReplaceAll(response.Header("ETag"), "\"", ""));
    const std::string encoding = ToLower(response.Header("Content-Encoding"));
    const bool isDigest =
        tag.size() == kDigestLength && std::ranges::all_of(tag, [](unsigned char c) { return std::isxdigit(c); });
    if (!isDigest || !(encoding.empty() || encoding == "identity")) return std::nullopt;
    return tag;
}

/// The body of a 200 whose ETag, where it is a digest, is the body's; otherwise no bytes.
Task<Fetched> CheckedBody(HttpResponse response, std::string source, std::string key, LogType mismatchType) {
    if (response.status != kOk) {
        Log(Format("Download is failed: {}. Http status code: {}", source, Http::StatusName(response.status)));
        co_return Fetched{.retryAfter = RetryAfterOf(response)};
    }
    const auto digest = DigestOf(response);
    if (!digest && !response.Header("ETag").empty())
        Log("ETag is not a digest of the body, so it is not tested: " + key);
    const auto body = std::make_shared<Bytes>(std::move(response.body));
    if (digest && *digest != co_await RunOnWorker([body] { return AWSController::CalculateMd5(*body); })) {
        Logger::Log(mismatchType, LogTopic::AWS, "MD5 hash mismatch for: " + key);
        co_return Fetched();
    }
    co_return Fetched{.body = std::move(*body)};
}

Task<Fetched> FetchFromCloudFront(std::string awsPath, std::shared_ptr<DownloadWatch> watch) {
    RequireKey(awsPath);
    const std::string address = DeliveryAddress(awsPath);
    Log("Download request is sent for: " + address);
    // A watched download may take as long as bytes keep coming: its watcher breaks it off when they stop.
    const Future<HttpResponse> request = Http::Get(address, watch ? 0 : kDeliveryTimeout);
    if (watch) watch->request = request;
    HttpResponse response = co_await request;
    if (response.hasTimedOut || (watch && watch->isCancelled)) throw DownloadCancelled(response.error);
    if (!response.IsAnswered()) throw std::runtime_error(response.error);
    co_return co_await CheckedBody(std::move(response), address, awsPath, LogType::Error);
}

Task<Fetched> FetchFromS3(std::shared_ptr<StorageClient> client, std::string awsPath) {
    RequireKey(awsPath);
    Log("Download request is sent for: " + awsPath);
    HttpResponse response = co_await client->GetObject(awsPath);
    co_return co_await CheckedBody(std::move(response), awsPath, awsPath, LogType::Log);
}

/// Starts the clock of a level's download, under a name that no running download has.
std::string StartLevelClock(std::string name) {
    while (Timer::IsMultipleTimeActive(name)) {
        name += "R";
        Log("Time process name is duplicated: " + name);
    }
    Actions::OnProcessStarted(name);
    return name;
}

void RecordLevelDownload(const std::string& name) {
    const float seconds = Timer::GetMultipleTime(name);
    UserData::DownloadLevelTimeAvg.AddSample(seconds);
    Log(Format("Download is success: {}. Duration: {} Avg: {} Count: {}", name, seconds,
               ToFixedText(UserData::DownloadLevelTimeAvg(), 2), UserData::DownloadedLevelCount()));
}

/// Whether the request ends in time with any answer. One that does not is left running.
Task<bool> AnswersInTime(Future<HttpResponse> request, std::string route) {
    const bool isDone = co_await WaitUntilOrTimeout([&] { return request.IsDone(); }, kConnectivityTimeout);
    const bool isAnswered = isDone && !request.HasFailed() && request.Get().IsAnswered();
    Log(route + (isAnswered ? " connection is successful." : " connection is failed."));
    co_return isAnswered;
}

}  // namespace

std::string AWSController::CalculateMd5(const Bytes& data) { return Md5(data); }

void AWSController::CreateAmazonUser() {
    _s3Client = std::make_shared<StorageClient>();
    CheckAWSConnectivity();
}

void AWSController::CheckAWSConnectivity() {
    StartTask(this, CheckS3Connectivity());
    StartTask(this, CheckCloudFrontConnectivity());
}

Task<bool> AWSController::CheckS3Connectivity() {
    const auto request = StartTask(this, _s3Client->GetObject(Strings::AwsPaths::AWSTestFile));
    co_return isS3ConnectionSuccessful = co_await AnswersInTime(request, "S3");
}

Task<bool> AWSController::CheckCloudFrontConnectivity() {
    const auto request = Http::Get(DeliveryAddress(Strings::AwsPaths::AWSTestFile), kDeliveryTimeout);
    co_return isCloudFrontConnectionSuccessful = co_await AnswersInTime(request, "CloudFront");
}

Task<DownloadInfo> AWSController::DownloadFile(std::string awsPath, bool isLevel,
                                               std::shared_ptr<DownloadWatch> watch) {
    std::string name = Utility::GetLevelIDFromPath(awsPath);
    if (isLevel) name = StartLevelClock(name);

    DownloadInfo info;
    try {
        Fetched fetched =
            co_await (UserData::UseS3Direct() ? FetchFromS3(_s3Client, awsPath) : FetchFromCloudFront(awsPath, watch));
        const DownloadResult result = fetched.body.empty() ? DownloadResult::Null : DownloadResult::Success;
        info.SetData(std::move(fetched.body), result);
        info.retryAfter = fetched.retryAfter;
    } catch (const DownloadCancelled& error) {
        info.result = DownloadResult::Cancelled;
        Log(Format("Download is cancelled for: {}. Error: {}", name, error.what()));
    } catch (const std::exception& error) {
        info.result = DownloadResult::Faulted;
        Log(Format("Download is faulted for: {}. Error: {}", name, error.what()));
    } catch (...) {
        info.result = DownloadResult::Unknown;
        Log(Format("Unexpected error for: {}. Error: ", name));
    }

    if (info.result == DownloadResult::Null) Log(Format("Download is success: {} but is empty. Error: ", name));
    if (info.result == DownloadResult::Success)
        isLevel ? RecordLevelDownload(name) : Log("Download is success: " + name);
    if (isLevel) Actions::OnProcessFinished(name);
    co_return info;
}

Task<Bytes> AWSController::DownloadFileFromCloudFrontAsync(std::string awsPath) {
    co_return (co_await FetchFromCloudFront(std::move(awsPath), nullptr)).body;
}

Task<Bytes> AWSController::DownloadFileFromS3Async(std::string awsPath) {
    co_return (co_await FetchFromS3(_s3Client, std::move(awsPath))).body;
}

Task<std::string> AWSController::GetLastModifiedAsync(std::string key) {
    try {
        const HttpResponse response = co_await _s3Client->GetObjectMetadata(key);
        const auto modified = DateTime::Parse(response.Header("Last-Modified"));
        if (!modified) throw std::runtime_error("The answer has no date");
        co_return modified->ToUniversalTime().ToText("yyyy-MM-dd'T'HH:mm:ss'Z'");
    } catch (const StorageError& error) {
        // The stamp only names the list, so its failures stay out of the game's log.
        std::printf("Error encountered on server. Message:'%s' when getting metadata for %s\n", error.what(),
                    key.c_str());
    } catch (const std::exception& error) {
        std::printf("Unknown error encountered: %s\n", error.what());
    }
    co_return "";
}

Sequence AWSController::UploadFileToS3Async(std::string localPath, std::string fileName) {
    if (!Files::Exists(localPath)) co_return Log("File not found: " + localPath);
    try {
        Bytes content = co_await Files::ReadBytesAsync(localPath);
        co_await _s3Client->PutObject(fileName, std::move(content));
        Log("File uploaded successfully to S3. " + fileName);
    } catch (const StorageError& error) {
        Log(Format("Error encountered on server. Message: {}", error.what()));
    } catch (const std::exception& error) {
        Log(Format("Unknown error encountered on server. Message: {}", error.what()));
    }
}

}  // namespace Plix
