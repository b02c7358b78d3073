#include "server/exchange.h"

#include <algorithm>
#include <cctype>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <zlib.h>

namespace Server {
namespace {

/// What a web server compresses.
bool IsText(const std::string& type) {
    return type.starts_with("text/") || type == "application/json" || type == "application/xml";
}

/// Whether "gzip" is one of the codings that an Accept-Encoding header lists, and not one that it refuses with q=0.
bool AcceptsGzip(std::string header) {
    std::ranges::transform(header, header.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::string_view codings = header; !codings.empty();) {
        const std::size_t comma = std::min(codings.find(','), codings.size());
        std::string_view coding = codings.substr(0, comma);
        codings.remove_prefix(std::min(comma + 1, codings.size()));
        const std::size_t parameters = std::min(coding.find(';'), coding.size());
        std::string_view name = coding.substr(0, parameters);
        name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
        name = name.substr(0, name.find_last_not_of(' ') + 1);
        if (name != "gzip") continue;
        std::string quality(coding.substr(parameters));
        std::erase(quality, ' ');
        return !quality.starts_with(";q=0") || quality.find_first_of("123456789") != std::string::npos;
    }
    return false;
}

}  // namespace

std::string Exchange::Setting(const std::string& key, const std::string& fallback) const {
    const auto found = settings->find(key);
    return found == settings->end() || found->second.empty() ? fallback : found->second;
}

void Exchange::Answer(const nlohmann::ordered_json& body, int status) {
    response.status = status;
    response.set_content(ToText(body), "application/json");
}

void Exchange::Refuse(int status, const std::string& reason) { Answer({{"message", reason}}, status); }

std::string HttpDate(double secondsSince1970) {
    return fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", fmt::gmtime(static_cast<std::time_t>(secondsSince1970)));
}

std::string Md5(const std::string& bytes) {
    unsigned char digest[MD5_DIGEST_LENGTH];
    EVP_Digest(bytes.data(), bytes.size(), digest, nullptr, EVP_md5(), nullptr);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string ToText(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Gzip(const std::string& bytes) {
    z_stream stream{};
    // 16 above the window's bits asks for the gzip wrapping.
    constexpr int kGzipWindow = 15 + 16;
    constexpr int kMemoryLevel = 8;
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

void CompressAsAccepted(const httplib::Request& request, httplib::Response& response) {
    const std::string type = response.get_header_value("Content-Type");
    if (response.body.empty() || !IsText(type)) return;
    if (!response.has_header("Content-Encoding") && AcceptsGzip(request.get_header_value("Accept-Encoding"))) {
        response.body = Gzip(response.body);
        response.set_header("Content-Encoding", "gzip");
    }
    // The library compresses a body that it is given whole, however it is encoded already, but passes on one that
    // comes from a provider of known length as it comes.
    const auto body = std::make_shared<const std::string>(std::exchange(response.body, {}));
    response.headers.erase("Content-Type");
    response.set_content_provider(body->size(), type, [body](size_t offset, size_t length, httplib::DataSink& sink) {
        return sink.write(body->data() + offset, length);
    });
}

}  // namespace Server
