#pragma once

#include <optional>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/local_server.h"

namespace Server {

enum Status { kOk = 200, kNoContent = 204, kBadRequest = 400, kForbidden = 403, kNotFound = 404, kNotAllowed = 405 };

/// One request on its way through a service, with the answer so far.
struct Exchange {
    const httplib::Request& request;
    httplib::Response& response;
    /// What follows the service's prefix in the path.
    std::string path;
    SettingSnapshot settings;
    /// Seconds since 1970.
    double now;

    bool IsRead() const { return request.method == "GET" || request.method == "HEAD"; }
    /// The fallback also stands in for an empty value.
    std::string Setting(const std::string& key, const std::string& fallback = "") const;
    void Answer(const nlohmann::ordered_json& body, int status = kOk);
    void Refuse(int status, const std::string& reason);
};

/// As in "Sun, 06 Nov 1994 08:49:37 GMT".
std::string HttpDate(double secondsSince1970);
std::string Md5(const std::string& bytes);
/// JSON text in which bytes that are not UTF-8 have been replaced.
std::string ToText(const nlohmann::ordered_json& json);
/// The bytes in gzip's wrapping, at zlib's default level; none where zlib fails.
std::optional<std::string> Gzip(const std::string& bytes);
/// Compresses a text answer with gzip where the request accepts it and nothing else has encoded it, and hands it to
/// the web library as it is to be sent, so that the library does not compress it at a higher cost.
void CompressAsAccepted(const httplib::Request& request, httplib::Response& response);

}  // namespace Server
