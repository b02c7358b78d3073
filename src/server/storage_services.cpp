/*
 * Serves stored objects over four routes that share their state. StorageServices makes one Guest
 * and two stores and copies them into the handlers: identity hands out the guest's credentials,
 * storage asks for them before it reads or writes the bucket, and cdn reads the same bucket
 * without them. The bundles route reads its own store and computes manifests from the bundles'
 * bytes.
 */
#include <random>

#include <fmt/format.h>

#include "server/object_store.h"
#include "server/services.h"

namespace Server {
namespace {

// In seconds: credentials handed out at 1000 state an expiration of 4600.
constexpr double kCredentialLifetime = 3600;
constexpr std::string_view kManifestSuffix = ".manifest";

// Four draws of eight hexadecimal digits each make 32 characters; the padding keeps the length
// fixed, as a draw of 255 becomes "000000ff".
std::string RandomToken() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

/// The credentials that every guest gets during one run.
struct Guest {
    std::string accessKey = RandomToken();
    std::string secretKey = RandomToken();
    std::string sessionToken = RandomToken();

    bool Signed(const httplib::Request& request) const {
        // A missing header reads as empty text and so matches neither the access key nor the
        // token.
        return request.get_header_value("Authorization").starts_with("AWS4-HMAC-SHA256 Credential=" + accessKey) &&
               request.get_header_value("X-Amz-Security-Token") == sessionToken;
    }
};

void AnswerIdentity(Exchange& exchange, const Guest& guest) {
    // Without exceptions, a malformed body becomes a discarded value that contains no key, so it
    // ends in the refusal below like a missing parameter.
    const auto body = nlohmann::json::parse(exchange.request.body, nullptr, false);
    const std::string target = exchange.request.get_header_value("X-Amz-Target");
    if (target.ends_with(".GetId") && body.contains("IdentityPoolId")) {
        exchange.Answer({{"IdentityId", "local:" + Md5(guest.accessKey)}});
    } else if (target.ends_with(".GetCredentialsForIdentity") && body.contains("IdentityId")) {
        // The settings can replace either key, but Signed goes on comparing with the guest's own,
        // so storage refuses a client that was given an unrelated access key.
        exchange.Answer({{"IdentityId", body["IdentityId"]},
                         {"Credentials",
                          {{"AccessKeyId", exchange.Setting("server.identity.access_key", guest.accessKey)},
                           {"SecretKey", exchange.Setting("server.identity.secret_key", guest.secretKey)},
                           {"SessionToken", guest.sessionToken},
                           {"Expiration", exchange.now + kCredentialLifetime}}}});
    } else {
        exchange.Refuse(kBadRequest, "Unknown operation or missing parameter");
    }
}

void RefuseInXml(Exchange& exchange, int status, const char* code, const char* message) {
    exchange.response.status = status;
    exchange.response.set_content(fmt::format("<Error><Code>{}</Code><Message>{}</Message></Error>", code, message),
                                  "application/xml");
}

void Deliver(Exchange& exchange, const ObjectStore& store, const std::string& key) {
    if (!exchange.IsRead()) return RefuseInXml(exchange, kNotAllowed, "MethodNotAllowed", "Objects are read here.");
    const auto object = store.Read(key);
    if (!object) return RefuseInXml(exchange, kNotFound, "NoSuchKey", "There is no object with this key.");
    // The same quoted digest that AnswerStorage returns for an upload, so a client can compare the
    // two.
    exchange.response.set_header("ETag", '"' + Md5(object->bytes) + '"');
    exchange.response.set_header("Last-Modified", HttpDate(object->modified));
    exchange.response.set_content(object->bytes, "application/octet-stream");
}

// The key is what follows the first slash: "b/a/x.png" gives "a/x.png". Without a slash, find
// returns npos, which wraps to 0 when 1 is added, and the whole path is the key.
void AnswerStorage(Exchange& exchange, const ObjectStore& bucket, const Guest& guest) {
    if (!guest.Signed(exchange.request)) return RefuseInXml(exchange, kForbidden, "AccessDenied", "Access denied.");
    // There is one bucket, whatever the deployment calls it.
    const std::string key = exchange.path.substr(exchange.path.find('/') + 1);
    if (exchange.request.method != "PUT") return Deliver(exchange, bucket, key);
    if (!bucket.Write(key, exchange.request.body)) return RefuseInXml(exchange, kBadRequest, "InvalidKey", "Bad key.");
    exchange.response.set_header("ETag", '"' + Md5(exchange.request.body) + '"');
}

void AnswerBundles(Exchange& exchange, const ObjectStore& bundles) {
    if (!exchange.path.ends_with(kManifestSuffix)) return Deliver(exchange, bundles, exchange.path);
    // The suffix has nine characters, so "ui.manifest" asks for the bundle "ui". A stored file
    // whose own name ends in the suffix is never delivered.
    const auto bundle = bundles.Read(exchange.path.substr(0, exchange.path.size() - kManifestSuffix.size()));
    if (!bundle) return exchange.Refuse(kNotFound, "No such bundle");
    exchange.response.set_content(
        fmt::format("Hashes:\n  AssetFileHash:\n    Hash: {}\n  TypeTreeHash:\n    Hash: {}\n", Md5(bundle->bytes),
                    Md5("")),
        "text/plain");
}

}  // namespace

std::vector<Service> StorageServices(const Options& options) {
    const ObjectStore bucket(options.stateFolder + "/bucket", options.seedFolder + "/bucket");
    const ObjectStore bundles(options.stateFolder + "/bundles", options.seedFolder + "/bundles");
    // Made once for each call and copied into the handlers, so that identity and storage agree on
    // the tokens. The stores can be copied too, since they hold only folder paths.
    const Guest guest;
    return {
        {"identity", "/identity", [=](Exchange& exchange) { AnswerIdentity(exchange, guest); }},
        {"storage", "/storage/", [=](Exchange& exchange) { AnswerStorage(exchange, bucket, guest); }},
        {"cdn", "/cdn/", [=](Exchange& exchange) { Deliver(exchange, bucket, exchange.path); }},
        {"bundles", "/bundles/", [=](Exchange& exchange) { AnswerBundles(exchange, bundles); }},
    };
}

}  // namespace Server
