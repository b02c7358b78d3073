#include "engine/net/transfer.h"

#include <algorithm>

#include <arpa/inet.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "engine/core/format.h"
#include "engine/storage/digest.h"

namespace Engine {
namespace {

constexpr std::size_t kMaxBodyBytes = 256 << 20;
// A body arrives in blocks that grow with it up to the largest, and is joined once at the end: it is then held
// about twice at most, where a buffer that doubles would hold it three times over at its last step.
constexpr std::size_t kMinBlockBytes = 16 << 10;
constexpr std::size_t kMaxBlockBytes = 4 << 20;
constexpr long kMaxRedirects = 8;

std::string PartOf(CURLU* url, CURLUPart which) {
    char* part = nullptr;
    curl_url_get(url, which, &part, 0);
    const std::unique_ptr<char, void (*)(void*)> owned(part, curl_free);
    return part ? part : "";
}

bool IsLoopback(const std::string& host) {
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    return host == "localhost" || host == "[::1]";
}

}  // namespace

Transfer::Transfer(HttpRequest request) : _request(std::move(request)) {
    SetAddress();
    SetBody();
    for (const auto& [name, value] : _request.headers) AddHeader(name, value);
    if (_request.signing) Sign(*_request.signing);
    if (!_request.trustedAuthorities.empty()) TrustAuthorities();
    Set(CURLOPT_HTTPHEADER, _headers.get());
    // Every encoding that the library decodes, so that a compressed body never reaches the caller compressed.
    Set(CURLOPT_ACCEPT_ENCODING, "");
    Set(CURLOPT_ERRORBUFFER, _errorText);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_HEADERFUNCTION, &OnHeader);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    Set(CURLOPT_WRITEDATA, this);
}

void Transfer::SetAddress() {
    const Owned<CURLU> url(curl_url(), curl_url_cleanup);
    if (curl_url_set(url.get(), CURLUPART_URL, _request.url.c_str(), 0) != CURLUE_OK) {
        throw std::invalid_argument("Malformed URL");
    }
    const std::string scheme = PartOf(url.get(), CURLUPART_SCHEME);
    const bool isLoopback = IsLoopback(PartOf(url.get(), CURLUPART_HOST));
    if (scheme != "https" && !(scheme == "http" && isLoopback)) {
        throw std::invalid_argument("Insecure connection not allowed");
    }
    Set(CURLOPT_URL, _request.url.c_str());
    if (isLoopback) Set(CURLOPT_PROXY, "");
    // A signed request would carry its session token along to the next host.
    Set(CURLOPT_FOLLOWLOCATION, _request.signing ? 0L : 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
}

void Transfer::SetBody() {
    if (_request.method == HttpMethod::Head) Set(CURLOPT_NOBODY, 1L);
    if (_request.method == HttpMethod::Get || _request.method == HttpMethod::Head) return;
    if (_request.method == HttpMethod::Put) Set(CURLOPT_CUSTOMREQUEST, "PUT");
    AddHeader("Expect", "");

    if (_request.form.empty()) {
        const auto isType = [](const auto& header) { return EqualsIgnoringCase(header.first, "Content-Type"); };
        if (std::ranges::none_of(_request.headers, isType)) AddHeader("Content-Type", "application/octet-stream");
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
        Set(CURLOPT_POSTFIELDS, _request.body.empty() ? "" : reinterpret_cast<const char*>(_request.body.data()));
        return;
    }
    _form.reset(curl_mime_init(Handle()));
    for (const FormPart& part : _request.form) {
        curl_mimepart* added = curl_mime_addpart(_form.get());
        curl_mime_name(added, part.name.c_str());
        curl_mime_data(added, reinterpret_cast<const char*>(part.content.data()), part.content.size());
        if (!part.contentType.empty()) curl_mime_type(added, part.contentType.c_str());
        if (!part.fileName.empty()) curl_mime_filename(added, part.fileName.c_str());
    }
    Set(CURLOPT_MIMEPOST, _form.get());
}

void Transfer::Sign(const HttpSigning& signing) {
    Set(CURLOPT_AWS_SIGV4, Format("aws:amz:{}:{}", signing.region, signing.service).c_str());
    Set(CURLOPT_USERNAME, signing.accessKey.c_str());
    Set(CURLOPT_PASSWORD, signing.secretKey.c_str());
    AddHeader("x-amz-content-sha256", Sha256(_request.body));
    if (!signing.sessionToken.empty()) AddHeader("x-amz-security-token", signing.sessionToken);
}

void Transfer::TrustAuthorities() {
    Set(CURLOPT_SSL_CTX_FUNCTION, &AddAuthorities);
    Set(CURLOPT_SSL_CTX_DATA, this);
    // A store that connections share would keep these authorities for requests that do not trust them.
    Set(CURLOPT_CA_CACHE_TIMEOUT, 0L);
}

CURLcode Transfer::AddAuthorities(CURL*, void* context, void* self) {
    const std::string& file = static_cast<Transfer*>(self)->_request.trustedAuthorities;
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    return X509_STORE_load_file(store, file.c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

void Transfer::AddHeader(const std::string& name, const std::string& value) {
    const std::string line = value.empty() ? name + ":" : name + ": " + value;
    if (line.find_first_of("\r\n") != std::string::npos) throw std::invalid_argument("Malformed header");
    _headers.reset(curl_slist_append(_headers.release(), line.c_str()));
}

std::size_t Transfer::OnHeader(char* data, std::size_t, std::size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::string_view line = Trim({data, size});
    if (line.starts_with("HTTP/")) {
        // After a redirect only the last answer counts.
        transfer._statusLine = line;
        transfer._response.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer._response.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
    return size;
}

std::size_t Transfer::OnBody(char* data, std::size_t, std::size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    if (transfer._received + size > kMaxBodyBytes) return 0;
    // The length that the header gives may be false, or be that of the compressed body: it only ever makes a block
    // smaller, so that an honest small body arrives in one block of its own size.
    curl_off_t length = -1;
    curl_easy_getinfo(transfer.Handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    for (std::size_t rest = size; rest > 0;) {
        if (transfer._blocks.empty() || transfer._blocks.back().size() == transfer._blocks.back().capacity()) {
            std::size_t room = std::clamp(transfer._received, kMinBlockBytes, kMaxBlockBytes);
            const auto told = static_cast<std::size_t>(std::max<curl_off_t>(length, 0));
            if (told > transfer._received) room = std::min(room, told - transfer._received);
            transfer._blocks.emplace_back().reserve(room);
        }
        Bytes& block = transfer._blocks.back();
        const std::size_t taken = std::min(rest, block.capacity() - block.size());
        block.insert(block.end(), data, data + taken);
        data += taken;
        rest -= taken;
        transfer._received += taken;
    }
    return size;
}

Bytes Transfer::JoinBlocks() {
    if (_blocks.size() == 1) return std::move(_blocks.front());
    // The last block is seldom full, and its room to spare would be held beside the whole body as it is made.
    if (!_blocks.empty() && _blocks.back().size() < _blocks.back().capacity())
        Bytes(_blocks.back()).swap(_blocks.back());
    Bytes body;
    body.reserve(_received);
    for (Bytes& block : _blocks) {
        body.insert(body.end(), block.begin(), block.end());
        Bytes().swap(block);
    }
    _blocks.clear();
    return body;
}

HttpResponse Transfer::Finish(CURLcode result) {
    if (result != CURLE_OK) {
        // A refused certificate says why: another authority, expired, another host name.
        const bool isTls = result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CONNECT_ERROR ||
                           result == CURLE_SSL_CACERT_BADFILE;
        const std::string error = isTls && _errorText[0] ? _errorText : curl_easy_strerror(result);
        return {.error = error, .headers = std::move(_response.headers)};
    }
    _response.body = JoinBlocks();
    long status = 0;
    curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
    _response.status = static_cast<int>(status);
    const auto afterStatus = _statusLine.find(' ', _statusLine.find(' ') + 1);
    _response.reason =
        afterStatus == std::string::npos ? Http::StatusName(_response.status) : _statusLine.substr(afterStatus + 1);
    if (!_response.IsSuccess()) _response.error = _statusLine;
    return std::move(_response);
}

}  // namespace Engine
