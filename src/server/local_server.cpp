/*
 * Runs an HTTP server on a loopback port and passes each request to the first service in an
 * ordered table whose prefix starts the path. Handle takes one settings snapshot and one time,
 * lets Mischief answer, compresses and logs the result, and then holds it back for the delay.
 * Connections run on threads of their own, and sleeping ones share a mutex, flag and condition
 * with the destructor, which wakes them before it joins the listener.
 */
#include "server/local_server.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <list>
#include <thread>

#include <fmt/format.h>

#include "server/mischief.h"
#include "server/request_log.h"

namespace Server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr size_t kMaxBodyBytes = 64 << 20;
constexpr int kInternalError = 500;
constexpr int kUnavailable = 503;
// Sleep cuts an infinite delay to this, 86400 seconds, since infinity has no value in the integer
// ticks of a clock.
constexpr double kLongestDelay = 24 * 3600;

/// A pool of fixed size would be used up by stalled requests.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> work) override {
        // A future made by std::async waits in its destructor for its work, so only finished ones
        // are dropped here; dropping a running one would hold up new connections.
        _running.remove_if(
            [](auto& done) { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        _running.push_back(std::async(std::launch::async, std::move(work)));
    }
    // Destroying the futures waits for the work of each, so this returns once every connection is
    // done.
    void shutdown() override { _running.clear(); }

private:
    std::list<std::future<void>> _running;
};

std::vector<Service> AllServices(const Options& options) {
    std::vector<Service> services = StorageServices(options);
    services.push_back(RemoteConfigService(options));
    services.push_back(GeolocationService());
    services.push_back(CloudSaveService(options));
    services.push_back(HelpCenterService(options));
    services.push_back(QaService(options));
    services.push_back({"probe", "/generate_204", [](Exchange& exchange) { exchange.response.status = kNoContent; }});
    // Last, since its prefix fits every path.
    services.push_back({"time", "/", [](Exchange& exchange) {
                            if (!exchange.path.empty()) exchange.Refuse(kNotFound, "No such route");
                        }});
    return services;
}

}  // namespace

class LocalServer::Host {
public:
    explicit Host(Options options);
    ~Host();

    std::string address;

private:
    void Bind();
    void Handle(const httplib::Request& request, httplib::Response& response);
    /// False when the server stops first.
    bool Sleep(double seconds);

    Options _options;
    std::vector<Service> _services;
    RequestLog _log;
    std::mutex _mutex;
    std::condition_variable _stopping;
    bool _isStopping = false;
    httplib::Server _http;
    std::thread _listener;
};

LocalServer::Host::Host(Options options)
    : _options(std::move(options)), _services(AllServices(_options)), _log(_options.stateFolder + "/requests.jsonl") {
    if (!_options.settings) _options.settings = [none = SettingSnapshot()] { return none; };
    if (!_options.clock) _options.clock = [] { return static_cast<double>(std::time(nullptr)); };

    const auto handle = [this](const auto& request, auto& response) { Handle(request, response); };
    _http.Get(".*", httplib::Server::Handler(handle));
    _http.Put(".*", httplib::Server::Handler(handle));
    _http.Post(".*", httplib::Server::Handler(handle));
    _http.new_task_queue = [] { return new ThreadPerConnection; };
    // An idle connection would hold up the stop for seconds.
    _http.set_keep_alive_max_count(1);
    _http.set_keep_alive_timeout(1);
    _http.set_tcp_nodelay(true);
    _http.set_payload_max_length(kMaxBodyBytes);

    // Bound on this thread, so that a failure throws out of the constructor before there is a
    // thread to join, and address is set before anyone can read it.
    Bind();
    _listener = std::thread([this] { _http.listen_after_bind(); });
    // A stop that comes before the listener runs would be missed.
    while (!_http.is_running()) std::this_thread::yield();
}

LocalServer::Host::~Host() {
    {
        // The flag is set under the lock so that a Sleep between its check and its wait cannot
        // miss it. The sleepers have to wake first, since the join ends only when the connection
        // threads have.
        const std::lock_guard lock(_mutex);
        _isStopping = true;
    }
    _stopping.notify_all();
    _http.stop();
    _listener.join();
}

void LocalServer::Host::Bind() {
    socket_t listening = INVALID_SOCKET;
    _http.set_socket_options([&listening](socket_t socket) { listening = socket; });
    const int port = _http.bind_to_any_port(kLoopback);
    // The callback refers to a local variable and must not outlive this call.
    _http.set_socket_options(nullptr);
    if (port < 0) throw std::runtime_error("The local server found no free port");
    // The library's queue holds five connections, and a sixth would wait a second for its retry.
    listen(listening, SOMAXCONN);
    address = fmt::format("http://{}:{}", kLoopback, port);
}

void LocalServer::Host::Handle(const httplib::Request& request, httplib::Response& response) {
    // The first match wins: "/storage/b/k" goes to the service with the prefix "/storage/", which
    // sees the path "b/k".
    const auto service =
        std::ranges::find_if(_services, [&](auto& one) { return request.path.starts_with(one.prefix); });
    if (service == _services.end()) {
        response.status = kBadRequest;
        return;
    }
    Exchange exchange{request, response, request.path.substr(service->prefix.size()), _options.settings(),
                      _options.clock()};
    const Mischief mischief(*service, exchange);
    try {
        mischief.Answer(exchange, _options.reportsDelays);
    } catch (const std::exception& error) {
        exchange.Refuse(kInternalError, error.what());
    }
    CompressAsAccepted(request, response);
    response.set_header("Date", HttpDate(exchange.now));
    // Logged before the wait, so that a request held back is in the log while it still waits.
    _log.Add(service->name, request, std::isinf(mischief.Delay()) ? 0 : response.status);

    if (_options.reportsDelays) {
        response.set_header("X-Simulated-Delay", fmt::to_string(mischief.Delay()));
    } else if (!Sleep(mischief.Delay())) {
        response = {};
        response.status = kUnavailable;
    }
}

bool LocalServer::Host::Sleep(double seconds) {
    std::unique_lock lock(_mutex);
    const std::chrono::duration<double> delay(std::min(seconds, kLongestDelay));
    // The wait gives back the flag: false when the time runs out, so Sleep returns true, and true
    // on a stop. The lock is released meanwhile, so requests wait side by side.
    return !_stopping.wait_for(lock, delay, [this] { return _isStopping; });
}

SettingSnapshot SettingCache::Current() {
    const std::lock_guard lock(_mutex);
    // Read under the lock, so that a Forget from another thread waits and then drops what was
    // read. The function must not call Current or Forget itself, as one thread would lock the
    // mutex twice.
    if (!_current) _current = std::make_shared<const SettingMap>(_read());
    return _current;
}

void SettingCache::Forget() {
    const std::lock_guard lock(_mutex);
    _current.reset();
}

LocalServer::LocalServer(Options options) : _host(std::make_unique<Host>(std::move(options))) {}
LocalServer::~LocalServer() = default;

const std::string& LocalServer::Address() const { return _host->address; }

}  // namespace Server
