#include "server/mischief.h"

#include <cstdlib>
#include <limits>

namespace Server {
namespace {

// Long enough for the game's download clocks, which discard anything under 0.05 s.
constexpr const char* kDefaultLatency = "0.06";
constexpr const char* kGarbage = "<html><body>Please sign in to this network.</body></html>";

void BreakHalfway(httplib::Response& response) {
    const std::string body = std::exchange(response.body, {});
    response.headers.erase("Content-Type");
    response.set_content_provider(body.size() + 1, "application/octet-stream",
                                  [body](size_t, size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

}  // namespace

Mischief::Mischief(const Service& service, const Exchange& exchange) : _service(service) {
    const std::string prefix = "server." + service.name;
    std::string latency = exchange.Setting("server.latency", kDefaultLatency);
    if (exchange.request.path.find(exchange.Setting(prefix + ".match")) != std::string::npos) {
        latency = exchange.Setting(prefix + ".latency", latency);
        _fault = exchange.Setting(prefix + ".fault");
    }
    _delay = _fault == "stall" ? std::numeric_limits<double>::infinity() : std::atof(latency.c_str());
}

void Mischief::Answer(Exchange& exchange) const {
    httplib::Response& response = exchange.response;
    response.status = kOk;
    if (const int status = std::atoi(_fault.c_str())) return exchange.Refuse(status, "Simulated fault");
    if (_fault == "garbage") return response.set_content(kGarbage, "text/html");
    if (_fault == "empty" || _fault == "stall") return;

    _service.answer(exchange);
    if (_fault == "no_etag" || _fault == "wrong_etag") response.headers.erase("ETag");
    if (_fault == "wrong_etag") response.set_header("ETag", '"' + Md5(kGarbage) + '"');
    if (_fault == "truncated") BreakHalfway(response);
}

}  // namespace Server
