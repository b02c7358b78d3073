/*
 * Sends signed requests to the bucket with temporary credentials from the identity pool. Each
 * operation goes through Send, which waits for credentials, passes the request to the retry loop
 * and turns an unsuccessful response into an exception. The credentials are held as a future, so
 * requests that arrive during a fetch wait for the same one. The identity id is held apart from
 * them and is used again when they are renewed.
 */
#include "plix/level/storage/storage_client.h"

#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "platform/deployment.h"

namespace Plix {
namespace {

using Json = nlohmann::json;
using Platform::Deployment;

// Applies to each attempt by itself, not to the whole series.
constexpr float kRequestTimeout = 10;
constexpr int kMaxRetries = 3;
/// Credentials are replaced this many minutes before their end.
constexpr double kExpiryMargin = 5;

constexpr int kForbidden = 403;
constexpr int kRequestTimedOut = 408;
constexpr int kTooManyRequests = 429;
constexpr int kFirstServerError = 500;

// No answer, a server error, 408 and 429 may pass with time. Other refusals, such as 403 or 404,
// are returned at once.
bool IsWorthRepeating(const HttpResponse& response) {
    return !response.IsAnswered() || response.status >= kFirstServerError || response.status == kRequestTimedOut ||
           response.status == kTooManyRequests;
}

/// Waits for a random part of 1, 2 and 4 seconds between the attempts, so that many devices do not return together.
Task<HttpResponse> SendWithRetries(HttpRequest request) {
    request.timeout = kRequestTimeout;
    // Retry runs from 0 to 3, so there are at most four attempts. The last response is returned
    // even when it is a failure, and the caller judges it.
    for (int retry = 0;; ++retry) {
        HttpResponse response = co_await Http::Send(request);
        if (!IsWorthRepeating(response) || retry == kMaxRetries) co_return response;
        co_await WaitForSecondsRealtime(Random::Shared().Value() * static_cast<float>(1 << retry));
    }
}

/// The <Message> of an error document, or else what HTTP says.
std::string MessageOf(const HttpResponse& response) {
    // A body with "<Message>Access Denied</Message>" splits into two pieces, and the second is cut
    // at the closing tag. The answer to a Head request has no body, so it gives response.error.
    const auto pieces = Split(response.Text(), "<Message>");
    return pieces.size() > 1 ? Split(pieces[1], "</Message>").front() : response.error;
}

Task<Json> AskIdentityPool(std::string operation, std::string parameter, std::string value) {
    HttpRequest request{.method = HttpMethod::Post, .url = Deployment::Get().identityUrl};
    request.headers = {{"Content-Type", "application/x-amz-json-1.1"},
                       {"X-Amz-Target", "AWSCognitoIdentityService." + operation}};
    request.body = ToBytes(Json::object({{parameter, value}}).dump());

    const HttpResponse response = co_await SendWithRetries(std::move(request));
    // With false as the last argument, unreadable text gives a discarded value instead of an
    // exception, and the test for an object below rejects it.
    Json answer = Json::parse(response.body, nullptr, false);
    if (response.IsSuccess() && answer.is_object()) co_return answer;
    // The body stays out of the message: it may hold secrets.
    throw std::runtime_error("No guest credentials: " + (response.IsSuccess() ? "unreadable answer" : response.error));
}

}  // namespace

Task<HttpResponse> StorageClient::Send(HttpMethod method, std::string key, Bytes content) {
    const Deployment& deployment = Deployment::Get();
    HttpRequest request{.method = method, .body = std::move(content)};
    request.url = Format("{}/{}/{}", deployment.storageUrl, deployment.storageBucket, Http::Escape(key, "/"));
    request.signing = (co_await GetCredentials()).signing;
    if (method == HttpMethod::Put) request.headers = {{"Content-Type", "application/octet-stream"}};

    HttpResponse response = co_await SendWithRetries(std::move(request));
    if (response.IsSuccess()) co_return response;
    if (!response.IsAnswered()) throw std::runtime_error(response.error);
    // This request still fails, but the next one fetches new credentials instead of being refused
    // with the same ones.
    if (response.status == kForbidden) _credentials.reset();
    throw StorageError(MessageOf(response));
}

Future<StorageClient::Credentials> StorageClient::GetCredentials() {
    // A fetch that is still running is not spent, so callers join it. A failed one is, so one
    // failure does not block later requests. Credentials that end at 12:00 are replaced once 11:55
    // has passed.
    const auto isSpent = [](const Future<Credentials>& credentials) {
        if (!credentials.IsDone()) return false;
        return credentials.HasFailed() || credentials.Get().expiration < DateTime::UtcNow().AddMinutes(kExpiryMargin);
    };
    if (!_credentials || isSpent(*_credentials)) _credentials = StartTask(this, FetchCredentials());
    return *_credentials;
}

Task<StorageClient::Credentials> StorageClient::FetchCredentials() {
    if (_identityId.empty()) {
        const Json identity = co_await AskIdentityPool("GetId", "IdentityPoolId", Deployment::Get().identityPoolId);
        // Stored only after a successful answer, so a failed call leaves it empty and the next
        // fetch asks again.
        _identityId = identity.at("IdentityId").get<std::string>();
    }
    const Json answer = co_await AskIdentityPool("GetCredentialsForIdentity", "IdentityId", _identityId);
    const Json& given = answer.at("Credentials");
    const HttpSigning signing{.accessKey = given.at("AccessKeyId"),
                              .secretKey = given.at("SecretKey"),
                              .sessionToken = given.value("SessionToken", ""),
                              .region = Deployment::Get().storageRegion};
    // Expiration counts seconds from the Unix epoch and is read as a double, which also accepts a
    // fraction.
    co_return Credentials{signing, DateTime::UnixEpoch().AddSeconds(given.at("Expiration").get<double>())};
}

}  // namespace Plix
