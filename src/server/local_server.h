#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace Server {

using SettingMap = std::map<std::string, std::string>;

/// The settings as they stood at one moment, shared by the requests that read them and changed by nobody.
class SettingSnapshot {
public:
    SettingSnapshot() : SettingSnapshot(SettingMap()) {}
    /// Takes the map as a snapshot of its own.
    SettingSnapshot(SettingMap settings) : _settings(std::make_shared<const SettingMap>(std::move(settings))) {}
    SettingSnapshot(std::shared_ptr<const SettingMap> settings) : _settings(std::move(settings)) {}

    const SettingMap& operator*() const { return *_settings; }
    const SettingMap* operator->() const { return _settings.get(); }

private:
    std::shared_ptr<const SettingMap> _settings;
};

/// Hands every request one snapshot of the settings, read again only at the first request after a change, so that a
/// request costs no copy of them all.
class SettingCache {
public:
    explicit SettingCache(std::function<SettingMap()> read) : _read(std::move(read)) {}

    /// On any thread.
    SettingSnapshot Current();
    /// Once the changed value is in force, so that a snapshot read before it is never handed out again.
    void Forget();

private:
    std::function<SettingMap()> _read;
    std::mutex _mutex;
    std::shared_ptr<const SettingMap> _current;
};

struct Options {
    /// Read-only content: "bucket/", "bundles/" and "help_center.json".
    std::string seedFolder;
    /// Receives everything uploaded, and "requests.jsonl".
    std::string stateFolder;
    /// The value table (key, U+222B, value) that remote configuration is served from.
    std::string remoteValuesFile;
    /// For clients on a virtual clock: answer at once, and state the delay in seconds in the header
    /// "X-Simulated-Delay" ("inf" for a stall) instead of sleeping.
    bool reportsDelays = false;
    /// The settings in force. Asked once for each request, on any thread, so it should hand out a snapshot that it
    /// keeps until a setting changes rather than a new copy each time.
    std::function<SettingSnapshot()> settings;
    /// Seconds since 1970, asked on any thread. The system's clock when empty.
    std::function<double()> clock;
};

/// Every web service that the game talks to, over real HTTP on a free loopback port.
///
///     service        route
///     identity       POST /identity                       guest credentials; X-Amz-Target ends in "GetId" or in
///                                                         "GetCredentialsForIdentity"
///     storage        GET, HEAD, PUT /storage/BUCKET/KEY   signed with guest credentials; ETag is the quoted MD5
///     cdn            GET, HEAD /cdn/KEY                   the same objects, unsigned
///     probe          GET /generate_204
///     time           GET /                                for its Date header, which every answer has
///     remote_config  GET /remote-config                   {"entries": {KEY: TEXT}}
///     geolocation    GET /json/?key=KEY                   {"status", "countryCode", "region", "currentTime", "offset"}
///     cloud_save     GET, PUT /cloud-save/APP/items/USER  a PUT is merged into the item; 404 until the first
///     help_center    GET /help/settings, /help/categories, /help/sections, /help/sections/ID/articles,
///                    /help/articles/ID
///     bundles        GET /bundles/PATH, /bundles/PATH.manifest
///     qa             POST /upload                         multipart "data" and "screenshot", kept in "qa/"
///
/// A text answer (any text/ type, JSON or XML) goes compressed with gzip to a client that accepts it, and as it is to
/// others.
///
/// Settings, where SERVICE is a name from the first column:
///
///     server.latency          seconds before any answer; 0.06 by default
///     server.SERVICE.latency  the same for one service
///     server.SERVICE.fault    none, a status code such as 503, stall (no answer, ever), garbage (200 with a body that
///                             is not what was asked for), empty (200 without a body), truncated (the connection breaks
///                             halfway), wrong_etag or no_etag
///     server.SERVICE.match    limits the service's latency and fault to paths that contain this text
///     remote.KEY              the value served for a remote key
///     country, region         where geolocation finds the phone
class LocalServer {
public:
    /// Answers from the moment it is made. Throws when no port or no state folder can be had.
    explicit LocalServer(Options options);
    /// Breaks off the requests that are being delayed.
    ~LocalServer();

    /// "http://127.0.0.1:PORT".
    const std::string& Address() const;

private:
    class Host;
    std::unique_ptr<Host> _host;
};

}  // namespace Server
