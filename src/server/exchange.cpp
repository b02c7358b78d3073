#include "server/exchange.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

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

/// Without the spaces and tabs around it.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t";
    text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
    return text.substr(0, text.find_last_not_of(kSpace) + 1);
}

/// The weight that a coding's parameters give it, from 0 to 1000: the "q" parameter's, in thousandths, 1000 where
/// there is none, and 0 where it is no quality value.
int Quality(std::string_view parameters) {
    constexpr int kFull = 1000;
    while (!parameters.empty()) {
        const std::size_t semicolon = std::min(parameters.find(';'), parameters.size());
        const std::string_view parameter = parameters.substr(0, semicolon);
        parameters.remove_prefix(std::min(semicolon + 1, parameters.size()));
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos || Trimmed(parameter.substr(0, equals)) != "q") continue;
        // One digit, 0 or 1, then up to three decimals.
        const std::string_view value = Trimmed(parameter.substr(equals + 1));
        if (value.empty() || value.size() > 5 || (value[0] != '0' && value[0] != '1')) return 0;
        if (value.size() > 1 && value[1] != '.') return 0;
        std::string decimals(value.substr(std::min<std::size_t>(2, value.size())));
        if (!std::ranges::all_of(decimals, [](unsigned char c) { return std::isdigit(c); })) return 0;
        decimals.resize(3, '0');
        const int quality = (value[0] - '0') * kFull + std::stoi(decimals);
        return quality > kFull ? 0 : quality;
    }
    return kFull;
}

/// Whether gzip is one of the codings that an Accept-Encoding header takes: named as "gzip" or "x-gzip" with a weight
/// above 0, or not named and taken through "*", any coding.
bool AcceptsGzip(std::string header) {
    std::ranges::transform(header, header.begin(), [](unsigned char c) { return std::tolower(c); });
    std::optional<int> named;
    std::optional<int> any;
    for (std::string_view codings = header; !codings.empty();) {
        const std::size_t comma = std::min(codings.find(','), codings.size());
        const std::string_view coding = codings.substr(0, comma);
        codings.remove_prefix(std::min(comma + 1, codings.size()));
        const std::size_t parameters = std::min(coding.find(';'), coding.size());
        const std::string_view name = Trimmed(coding.substr(0, parameters));
        const int quality = Quality(coding.substr(std::min(parameters + 1, coding.size())));
        if (name == "gzip" || name == "x-gzip") named = std::max(named.value_or(0), quality);
        if (name == "*") any = std::max(any.value_or(0), quality);
    }
    return named.value_or(any.value_or(0)) > 0;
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

std::optional<std::string> Gzip(const std::string& bytes) {
    z_stream stream{};
    // 16 above the window's bits asks for the gzip wrapping.
    constexpr int kGzipWindow = 15 + 16;
    constexpr int kMemoryLevel = 8;
    // One call takes at most what its counts can hold.
    if (bytes.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return std::nullopt;
    }
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    if (packed.size() > std::numeric_limits<uInt>::max()) packed.resize(std::numeric_limits<uInt>::max());
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    // The bound holds the whole stream, so one call ends it, or nothing whole has been made.
    const bool whole = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (!whole) return std::nullopt;
    return packed;
}

void CompressAsAccepted(const httplib::Request& request, httplib::Response& response) {
    const std::string type = response.get_header_value("Content-Type");
    if (response.body.empty() || !IsText(type)) return;
    if (!response.has_header("Content-Encoding")) {
        // Caches learn that the same address goes coded otherwise to a client that takes other codings.
        response.set_header("Vary", "Accept-Encoding");
        // A body that cannot be compressed goes as it is.
        if (AcceptsGzip(request.get_header_value("Accept-Encoding"))) {
            if (auto packed = Gzip(response.body)) {
                response.body = std::move(*packed);
                response.set_header("Content-Encoding", "gzip");
            }
        }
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
