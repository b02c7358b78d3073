#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/future.h"
#include "engine/core/strings.h"

namespace Engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Head, Put, Post };

/// One part of a multipart form.
struct FormPart {
    std::string name;
    Bytes content;
    std::string contentType;
    /// Empty for a part that is not a file.
    std::string fileName;
};

/// What a version 4 signature is made from.
struct HttpSigning {
    std::string accessKey;
    std::string secretKey;
    std::string sessionToken;
    std::string region;
    std::string service = "s3";
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    Bytes body;
    /// Sent in place of the body of a POST.
    std::vector<FormPart> form;
    std::optional<HttpSigning> signing;
    /// Real seconds for the whole exchange; 0 waits for ever.
    float timeout = 0;
    /// A PEM file of certificate authorities that are trusted beside the system's. Empty takes the client's, which
    /// `Http::TrustAuthorities` sets.
    std::string trustedAuthorities;
};

struct HttpResponse {
    /// 0 when no whole answer came.
    int status = 0;
    /// As in "Not Found".
    std::string reason;
    /// Empty for a success; otherwise what went wrong, such as "Request timeout" or "HTTP/1.1 404 Not Found".
    std::string error;
    bool hasTimedOut = false;
    HttpHeaders headers;
    Bytes body;

    bool IsAnswered() const { return status != 0; }
    bool IsSuccess() const { return status >= 200 && status < 300; }
    std::string Text() const { return ToString(body); }
    /// The same, with the body let go as soon as it is copied, so that a large one is not held twice while it is read.
    std::string TakeText() &&;
    /// Ignores the case of the name; "" when there is no such header.
    std::string Header(std::string_view name) const;
};

/// The web client. Addresses are https, with the certificate verified, or http on loopback.
///
///     const HttpResponse response = co_await Http::Get(url, kTimeout);
///
/// A future never fails and is never resolved within the call: every outcome is a response, which arrives at the end
/// of a later frame. On a virtual clock the exchange itself takes no time, and the response is held back by as many
/// seconds as its header "X-Simulated-Delay" says.
namespace Http {

Future<HttpResponse> Send(HttpRequest request);
Future<HttpResponse> Get(std::string url, float timeout = 0);
/// Ends the request at once with the error "Request aborted", unless it has ended, and breaks off its transfer.
void Abort(const Future<HttpResponse>& request);
/// The bytes of the body that have come so far, for a request that has not ended. On a virtual clock they come as
/// the header "X-Simulated-Rate" says (bytes a second, after the delay), or all at once when the delay is over.
std::size_t Received(const Future<HttpResponse>& request);
/// For every later request: a PEM file of certificate authorities to trust beside the system's, or "" for none.
void TrustAuthorities(std::string file);

/// Percent-encodes all but letters, digits, "-._~" and the characters of `kept`. A blank becomes "%20".
std::string Escape(std::string_view text, std::string_view kept = "");
/// "NotFound" for 404; the number for a status without a name.
std::string StatusName(int status);

}  // namespace Http
}  // namespace Engine
