/*
 * Gives the web services their addresses, from the settings or on a local server that stands in
 * for them. Two tables drive it: DeclareWebSettings makes settings from their rows, and
 * ConnectWebServices copies the values into the Deployment fields that the rows point to. The
 * values must therefore be set between the two calls, and a later change of an address does not
 * reach the Deployment by itself. The local server starts when the first service without an
 * address needs it, and goes at the application's shutdown.
 */
#include "app/web_services.h"

#include <memory>

#include "engine/core/format.h"
#include "engine/core/settings.h"
#include "engine/net/http.h"
#include "engine/runtime/application.h"
#include "engine/storage/files.h"
#include "engine/time/time.h"
#include "platform/deployment.h"
#include "server/local_server.h"

namespace App {
namespace {

using namespace Platform;

// In seconds; bounds both the general latency and that of a single service.
constexpr double kLongestLatency = 3600;

// The name becomes part of the setting keys, such as address.cdn and server.cdn.fault. The member
// pointer tells which Deployment field receives the address, and localPath is what follows the
// local server's address when none was given. A new row gets its settings and its address without
// further code here.
struct WebService {
    std::string name;
    std::string Deployment::* url;
    std::string localPath;
};

const WebService kWebServices[] = {
    {"identity", &Deployment::identityUrl, "/identity"},
    {"storage", &Deployment::storageUrl, "/storage"},
    {"cdn", &Deployment::cdnUrl, "/cdn/"},
    {"probe", &Deployment::probeUrl, "/generate_204"},
    {"time", &Deployment::timeUrl, "/"},
    {"remote_config", &Deployment::remoteConfigUrl, "/remote-config"},
    {"geolocation", &Deployment::geolocationUrl, ""},
    {"cloud_save", &Deployment::cloudSaveUrl, "/cloud-save"},
    {"help_center", &Deployment::helpCenterUrl, "/help"},
    {"bundles", &Deployment::bundleServerUrl, "/bundles/"},
    {"qa", &Deployment::qaUploadUrl, "/upload"},
};

// Pairs a setting, with its default and help, with the Deployment field that takes its value.
struct DeploymentName {
    Setting setting;
    std::string Deployment::* value;
};

const DeploymentName kNames[] = {
    {{"storage.bucket", "vondrel-content", "the bucket of levels and logs"}, &Deployment::storageBucket},
    {{"storage.region", "eu-central-1", "the bucket's region"}, &Deployment::storageRegion},
    {{"storage.identity_pool", "eu-central-1:00000000-0000-0000-0000-000000000000", "the pool of guest credentials"},
     &Deployment::identityPoolId},
    {{"geolocation.key", "localgeolocator", "the geolocation service's key"}, &Deployment::geolocationKey},
    {{"support.mail", "support@vondrel.example", "where support mail goes"}, &Deployment::supportMail},
    {{"support.vip_mail", "vip@vondrel.example", "where paying players' mail goes"}, &Deployment::vipSupportMail},
    {{"page.privacy_policy", "https://vondrel.example/privacy", "the privacy policy"}, &Deployment::privacyPolicyUrl},
    {{"page.app_store", "https://vondrel.example/ios", "the game's App Store page"}, &Deployment::appStoreUrl},
    {{"page.google_play", "https://vondrel.example/android", "the game's Google Play page"},
     &Deployment::googlePlayUrl},
};

// Looks at the scheme and no further. Empty must pass, because it is the default and selects the
// local server.
bool IsAddress(std::string_view text) {
    return text.empty() || text.starts_with("https://") || text.starts_with("http://");
}

bool IsFault(std::string_view text) {
    // The value is either a number or a word, so passing one test is enough: 404 passes the first,
    // stall the second, and 700 neither.
    return Settings::Number(200, 599)(text) ||
           Settings::OneOf({"none", "stall", "garbage", "empty", "truncated", "wrong_etag", "no_etag", "server_etag",
                            "multipart_etag", "gzip"})(text);
}

bool IsFileOrEmpty(std::string_view text) { return text.empty() || Files::Exists(std::string(text)); }

Server::SettingMap ServerSettings() {
    // The empty prefix matches every key, so the server sees all the settings and not just its
    // own.
    const auto given = Settings::WithPrefix("");
    return {given.begin(), given.end()};
}

/// Starts the server at the first call.
const std::string& LocalAddress() {
    // Kept in a static, so the services without an address share one server. The reference stays
    // usable in the shutdown handler below for as long as the statics are not reset.
    auto& server = Static<std::unique_ptr<Server::LocalServer>>();
    if (server) return server->Address();
    const Paths& paths = Paths::Get();
    const std::string folder = Settings::Get("server.folder");
    // The game's own reads of the settings wait while they are copied, which a copy for each request would make
    // them do for every request.
    const auto settings = std::make_shared<Server::SettingCache>(ServerSettings);
    // Drops the cached copy when a setting changes, so that a script's set reaches the server. The
    // delegate has a name because the shutdown handler must remove this same one. It shares
    // ownership of the cache with the server's settings function, so neither can outlive it.
    const Delegate<const std::string&> forget([settings](const std::string&) { settings->Forget(); });
    Settings::Changed() += forget;
    server = std::make_unique<Server::LocalServer>(
        Server::Options{.seedFolder = paths.assets + "/server",
                        .stateFolder = folder.empty() ? paths.data + "/server" : folder,
                        .remoteValuesFile = paths.assets + "/resources/BrenicRemoteDefaults.txt",
                        .reportsDelays = Clock::IsVirtual(),
                        .settings = [settings] { return settings->Current(); },
                        .clock =
                            [] {
                                // Worked out anew at each call, so a change of the offset takes
                                // effect while the server runs. An offset of 60 puts its clock a
                                // minute ahead of the phone's.
                                return (DateTime::UtcNow() - DateTime::UnixEpoch()).TotalSeconds() +
                                       Settings::GetNumber("server.clock_offset");
                            }});
    // The server goes first, while its settings function and the change handler are still in
    // place. The reset also leaves the pointer empty, so a later installation in the same process
    // starts a new server.
    Application::ShuttingDown() += [&server, forget] {
        server.reset();
        Settings::Changed() -= forget;
    };
    return server->Address();
}

}  // namespace

void DeclareWebSettings() {
    const auto latency = Settings::Number(0, kLongestLatency);
    Settings::Declare({
        {"remote.", "", "what the local server serves for a remote key"},
        {"server.folder", "", "the local server's state, which two phones can share; \"server\" in the data folder"},
        {"server.identity.access_key", "", "what guests get in place of a random key, for another storage server"},
        {"server.identity.secret_key", "", "the secret that goes with that"},
        {"server.latency", "0.06", "seconds before the local server answers", latency},
        {"server.clock_offset", "0", "seconds that the server's clock is ahead of the phone's",
         Settings::Number(-1e9, 1e9)},
        {"tls.authorities", "", "a PEM file of certificate authorities that are trusted beside the system's",
         IsFileOrEmpty},
    });
    for (const WebService& service : kWebServices) {
        // Gives a service its own group of keys. For storage they are address.storage and, below
        // server.storage, latency, fault, retry_after, rate and match.
        const std::string prefix = "server." + service.name;
        Settings::Declare({
            {"address." + service.name, "", "an https address, or empty for the local server", IsAddress},
            {prefix + ".latency", "", "seconds before this service answers", latency},
            {prefix + ".fault", "none",
             "none, a status code, stall, garbage, empty, truncated, wrong_etag, no_etag, server_etag, multipart_etag "
             "or gzip",
             IsFault},
            {prefix + ".retry_after", "", "the Retry-After that goes with a refusal, in seconds"},
            {prefix + ".rate", "", "bytes a second that the body comes at", Settings::Number(0, 1e12)},
            {prefix + ".match", "", "limits the latency and the fault to paths that contain this"},
        });
    }
    for (const DeploymentName& name : kNames) Settings::Declare({name.setting});
}

void ConnectWebServices() {
    Deployment& deployment = Deployment::Get();
    for (const WebService& service : kWebServices) {
        // The url is a reference to the Deployment's own field, so the fallback on the next line
        // is written there too. With an empty address.help_center, the field ends up as the
        // server's address followed by /help.
        std::string& url = deployment.*service.url = Settings::Get("address." + service.name);
        if (url.empty()) url = LocalAddress() + service.localPath;
    }
    // The local paths of these two end in a slash, but a given address may not. Adding it here
    // gives both the same form, so that one ending in /files becomes /files/.
    for (std::string* base : {&deployment.cdnUrl, &deployment.bundleServerUrl}) {
        if (!base->ends_with('/')) *base += '/';
    }
    for (const DeploymentName& name : kNames) deployment.*name.value = Settings::Get(name.setting.key);
    Http::TrustAuthorities(Settings::Get("tls.authorities"));
}

}  // namespace App
