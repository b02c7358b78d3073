#include "server/mischief.h"

#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>
#include <utility>

#include <fmt/format.h>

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

// The pieces that a body is sent in when it comes at a rate, a second's worth in this many.
constexpr int kPiecesASecond = 10;

/// Sends the body a piece at a time, as a slow link would.
void Trickle(httplib::Response& response, double bytesASecond) {
    const std::string body = std::exchange(response.body, {});
    const std::string type = response.get_header_value("Content-Type");
    response.headers.erase("Content-Type");
    const auto piece = std::max<size_t>(1, static_cast<size_t>(bytesASecond / kPiecesASecond));
    response.set_content_provider(body.size(), type.empty() ? "application/octet-stream" : type,
                                  [body, piece](size_t offset, size_t, httplib::DataSink& sink) {
                                      std::this_thread::sleep_for(std::chrono::seconds(1) / kPiecesASecond);
                                      return sink.write(body.data() + offset, std::min(piece, body.size() - offset));
                                  });
}

}  // namespace

Mischief::Mischief(const Service& service, const Exchange& exchange) : _service(service) {
    const std::string prefix = "server." + service.name;
    std::string latency = exchange.Setting("server.latency", kDefaultLatency);
    if (exchange.request.path.find(exchange.Setting(prefix + ".match")) != std::string::npos) {
        latency = exchange.Setting(prefix + ".latency", latency);
        _fault = exchange.Setting(prefix + ".fault");
        _retryAfter = exchange.Setting(prefix + ".retry_after");
        _rate = std::atof(exchange.Setting(prefix + ".rate").c_str());
    }
    _delay = _fault == "stall" ? std::numeric_limits<double>::infinity() : std::atof(latency.c_str());
}

void Mischief::Answer(Exchange& exchange, bool reportsDelays) const {
    httplib::Response& response = exchange.response;
    response.status = kOk;
    if (const int status = std::atoi(_fault.c_str())) {
        exchange.Refuse(status, "Simulated fault");
        if (!_retryAfter.empty()) response.set_header("Retry-After", _retryAfter);
        return;
    }
    if (_fault == "garbage") return response.set_content(kGarbage, "text/html");
    if (_fault == "empty" || _fault == "stall") return;

    _service.answer(exchange);
    if (_fault.ends_with("_etag")) response.headers.erase("ETag");
    if (_fault == "wrong_etag") response.set_header("ETag", '"' + Md5(kGarbage) + '"');
    // As a web server writes its own: the file's time and size in hexadecimal digits.
    if (_fault == "server_etag") response.set_header("ETag", fmt::format("\"6790c1a8-{:x}\"", response.body.size()));
    // Of a body uploaded in three parts: the digest of their digests, and their number.
    if (_fault == "multipart_etag") response.set_header("ETag", '"' + Md5(Md5(response.body)) + "-3\"");
    if (_fault == "gzip") {
        // Unasked, as a server that holds only the compressed file does; the ETag is then that file's. A body that
        // cannot be compressed goes as it is, with its own ETag.
        if (auto packed = Gzip(response.body)) {
            response.body = std::move(*packed);
            response.set_header("Content-Encoding", "gzip");
            response.set_header("ETag", '"' + Md5(response.body) + '"');
        }
    }
    if (_fault == "truncated") return BreakHalfway(response);
    if (_rate > 0 && reportsDelays) response.set_header("X-Simulated-Rate", fmt::to_string(_rate));
    if (_rate > 0 && !reportsDelays) Trickle(response, _rate);
}

}  // namespace Server
