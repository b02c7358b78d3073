#include "server/exchange.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

namespace Server {

std::string Exchange::Setting(const std::string& key, const std::string& fallback) const {
    const auto found = settings.find(key);
    return found == settings.end() || found->second.empty() ? fallback : found->second;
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

}  // namespace Server
