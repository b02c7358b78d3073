#pragma once

#include <optional>
#include <stdexcept>

#include "engine/net/http.h"
#include "engine/time/date_time.h"
#include "engine/time/sequence.h"
#include "plix/plix.h"

namespace Plix {

/// The storage answered, and refused. Any other failure is a plain std::runtime_error.
struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Speaks to the deployment's S3 bucket as a guest of its identity pool. It gets credentials when it first needs them
/// and before they expire, and repeats a request that may succeed another time. Each operation gives a successful
/// response or throws.
class StorageClient : public Tracked {
public:
    Task<HttpResponse> GetObject(std::string key) { return Send(HttpMethod::Get, std::move(key), {}); }
    Task<HttpResponse> GetObjectMetadata(std::string key) { return Send(HttpMethod::Head, std::move(key), {}); }
    Task<HttpResponse> PutObject(std::string key, Bytes content) {
        return Send(HttpMethod::Put, std::move(key), std::move(content));
    }

private:
    struct Credentials {
        HttpSigning signing;
        DateTime expiration;
    };

    Task<HttpResponse> Send(HttpMethod method, std::string key, Bytes content);
    /// Requests that need credentials at the same time share one fetch.
    Future<Credentials> GetCredentials();
    Task<Credentials> FetchCredentials();

    std::string _identityId;
    std::optional<Future<Credentials>> _credentials;
};

}  // namespace Plix
