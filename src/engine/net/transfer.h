#pragma once

#include <curl/curl.h>

#include "engine/net/http.h"

namespace Engine {

/// One request as libcurl carries it out. It lives on the network thread.
class Transfer {
public:
    /// Throws std::invalid_argument for an address that may not be used.
    explicit Transfer(HttpRequest request);
    Transfer(const Transfer&) = delete;

    CURL* Handle() const { return _curl.get(); }
    /// The bytes of the body so far.
    std::size_t Received() const { return _received; }
    HttpResponse Finish(CURLcode result);

private:
    template <class T>
    using Owned = std::unique_ptr<T, void (*)(T*)>;

    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(Handle(), option, value);
    }
    void SetAddress();
    void SetBody();
    void Sign(const HttpSigning& signing);
    void TrustAuthorities();
    static CURLcode AddAuthorities(CURL*, void* context, void* self);
    void AddHeader(const std::string& name, const std::string& value);
    static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self);
    static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self);
    Bytes JoinBlocks();

    HttpRequest _request;
    HttpResponse _response;
    std::vector<Bytes> _blocks;
    std::size_t _received = 0;
    std::string _statusLine;
    /// What the library says of a failure, which is more than its code says.
    char _errorText[CURL_ERROR_SIZE] = {};
    Owned<curl_slist> _headers{nullptr, curl_slist_free_all};
    Owned<CURL> _curl{curl_easy_init(), curl_easy_cleanup};
    Owned<curl_mime> _form{nullptr, curl_mime_free};
};

}  // namespace Engine
