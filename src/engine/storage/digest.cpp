/*
 * Hashes a whole buffer with one OpenSSL call and spells each digest byte as two digits, so MD5
 * gives 32 characters and SHA-256 gives 64.
 */
#include "engine/storage/digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace Engine {
namespace {

std::string Digest(const auto& data, const EVP_MD* algorithm) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_Digest(data.data(), data.size(), digest, &size, algorithm, nullptr);
    // Only the `size` bytes that were filled are printed, and a byte of 10 keeps its zero as "0a".
    return fmt::format("{:02x}", fmt::join(digest, digest + size, ""));
}

}  // namespace

std::string Md5(const Bytes& bytes) { return Digest(bytes, EVP_md5()); }
std::string Md5(std::string_view text) { return Digest(text, EVP_md5()); }
std::string Sha256(const Bytes& bytes) { return Digest(bytes, EVP_sha256()); }
std::string Sha256(std::string_view text) { return Digest(text, EVP_sha256()); }

}  // namespace Engine
