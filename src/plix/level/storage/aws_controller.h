#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "engine/scene/component.h"
#include "plix/plix.h"

namespace Plix {

class StorageClient;

/// The number is also the index of the result's counter in the saved data.
enum class DownloadResult { None = 0, Unknown = 1, Null = 2, Success = 3, Faulted = 4, Cancelled = 5, SoftTimeOut = 6 };
ENGINE_ENUM_NAMES(DownloadResult, None, Unknown, Null, Success, Faulted, Cancelled, SoftTimeOut)

/// The counters that follow those of the results.
namespace DownloadCounter {
constexpr int kRetries = 7;
constexpr int kRequests = 8;
constexpr int kCorrupted = 9;
}  // namespace DownloadCounter

struct DownloadInfo {
    /// Empty unless the result is Success.
    Bytes data;
    DownloadResult result = DownloadResult::None;
    /// Seconds that the server asked to be left alone before another try; 0 when it did not say.
    float retryAfter = 0;

    void SetData(Bytes newData, DownloadResult newResult) {
        data = std::move(newData);
        result = newResult;
    }
};

/// Shows the caller of a download its transfer while it runs, and lets it break the transfer off. Only the delivery
/// route fills it in; the bucket's requests end by their own time-outs.
struct DownloadWatch {
    std::optional<Future<HttpResponse>> request;
    bool isCancelled = false;

    /// The bytes of the body that have come so far.
    std::size_t Received() const { return request ? Http::Received(*request) : 0; }
    /// The download then ends as Cancelled.
    void Cancel() {
        isCancelled = true;
        if (request) Http::Abort(*request);
    }
};

/// The game's one client of its cloud storage. Downloads go through the delivery network, unless an admin asks for the
/// bucket itself. Bytes that do not match an ETag that is their digest count as no bytes; any other ETag is not tested.
class AWSController : public Component, public SingleInstance<AWSController> {
public:
    // The outcome of each route's last check.
    bool isS3ConnectionSuccessful = false;
    bool isCloudFrontConnectionSuccessful = false;

    void Init() { CreateAmazonUser(); }
    /// Starts both checks.
    void CheckAWSConnectivity();
    Task<bool> CheckS3Connectivity();
    Task<bool> CheckCloudFrontConnectivity();

    /// In lower-case hexadecimal digits, which is what the ETag of an object uploaded in one piece holds.
    static std::string CalculateMd5(const Bytes& data);

    /// Never throws: every failure is a result. A level's download is timed.
    Task<DownloadInfo> DownloadFile(std::string awsPath, bool isLevel, std::shared_ptr<DownloadWatch> watch = nullptr);
    // The two routes. They give no bytes for a refusal or a wrong digest, and throw for any other failure.
    static Task<Bytes> DownloadFileFromCloudFrontAsync(std::string awsPath);
    Task<Bytes> DownloadFileFromS3Async(std::string awsPath);
    /// As "2026-01-31T09:00:00Z"; empty when the storage did not say.
    Task<std::string> GetLastModifiedAsync(std::string key);
    /// Logs a failure instead of throwing.
    Sequence UploadFileToS3Async(std::string localPath, std::string fileName);

protected:
    void OnCreate() override { SetInstance(this); }

private:
    void CreateAmazonUser();

    std::shared_ptr<StorageClient> _s3Client;
};

}  // namespace Plix
