/*
 * Sends web requests through a network thread and resolves their futures from the frame loop. Send
 * notes the time and frame in a pending entry and starts a job if it can; at the end of each
 * frame, Deliver settles what is finished, failed or late and drops the settled entries. One
 * shared Client holds that list, the network thread and the default authorities. On a virtual
 * clock, headers of the response itself decide when it counts as arrived.
 */
#include "engine/net/http.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <fmt/format.h>

#include "engine/core/static.h"
#include "engine/core/workers.h"
#include "engine/net/network_thread.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/time/time.h"

namespace Engine {
namespace {

/// Hands out the responses, and keeps the time-outs, on the frame loop's clock.
class Client {
public:
    Client() {
        Application::FrameEnded() += [this] { Deliver(); };
        // Entries still pending at shutdown are dropped without being resolved. The empty
        // `_network` also keeps a later Send from starting a job.
        Application::ShuttingDown() += [this] {
            _pending.clear();
            _network.reset();
        };
    }

    Future<HttpResponse> Send(HttpRequest request) {
        // The entry is made even when no job can start, so that the failure arrives through
        // Deliver in a later frame and not within this call. The reference stays valid because
        // list elements don't move.
        Pending& pending = _pending.emplace_back(Time::RealtimeSinceStartup(), Time::FrameCount(), request.timeout);
        if (request.trustedAuthorities.empty()) request.trustedAuthorities = _trustedAuthorities;
        if (_network && Device::Get().IsOnline()) pending.job = _network->Start(std::move(request));
        return pending.future;
    }

    std::size_t Received(const Future<HttpResponse>& request) const {
        const auto found = std::ranges::find(_pending, request, &Pending::future);
        // Requests that are unknown, never started or already ended all count as 0. Checking for
        // the end first also avoids reading a response that TryResolve has moved out.
        if (found == _pending.end() || !found->job || found->future.IsDone()) return 0;
        if (!Clock::IsVirtual()) return found->job->received;
        if (!found->job->isDone) return 0;
        const HttpResponse& response = found->job->response;
        const double rate = SimulatedRate(response);
        // With 1000 bytes, a rate of 200 and a delay of 1, a request sent 3 seconds ago has 2
        // seconds of sending behind it and reports 400 bytes. The body's size caps the result.
        const double sending = Time::RealtimeSinceStartup() - found->sentAt - SimulatedDelay(response);
        if (rate <= 0 || sending <= 0) return 0;
        return static_cast<std::size_t>(std::min(sending * rate, static_cast<double>(response.body.size())));
    }

    void TrustAuthorities(std::string file) { _trustedAuthorities = std::move(file); }

private:
    struct Pending {
        double sentAt;
        int sentInFrame;
        float timeout;
        Future<HttpResponse> future;
        // Null when the request could not be started, which TryResolve reports as a failed
        // connection.
        std::shared_ptr<NetworkThread::Job> job;
    };

    static double SimulatedRate(const HttpResponse& response) {
        // Text that doesn't start with a number reads as 0, which the callers take as no set rate.
        return std::atof(response.Header("X-Simulated-Rate").c_str());
    }

    static double SimulatedDelay(const HttpResponse& response) {
        return std::atof(response.Header("X-Simulated-Delay").c_str());
    }

    /// How long after the sending the whole response is there.
    static double HoldBack(const HttpResponse& response) {
        // A real clock adds no wait, since the transfer has already taken its time. On a virtual
        // one, 1000 bytes at 200 a second after a delay of 1 are held for 6 seconds.
        if (!Clock::IsVirtual()) return 0;
        const double rate = SimulatedRate(response);
        const double sending = rate > 0 ? static_cast<double>(response.body.size()) / rate : 0;
        return SimulatedDelay(response) + sending;
    }

    static void TryResolve(const Pending& pending) {
        // Keeps a request sent during this frame, even by a listener while Deliver is running,
        // from resolving before the next frame.
        if (pending.sentInFrame == Time::FrameCount()) return;
        const double elapsed = Time::RealtimeSinceStartup() - pending.sentAt;
        // A late frame must not turn a response that was in time into a time-out. With a timeout
        // of 5 and a frame at 5.1 seconds, one held back for 4.9 is delivered and one held back
        // for 5.05 times out. Without a timeout, limit equals elapsed and the last branch can't be
        // reached.
        const double limit = pending.timeout > 0 ? std::min<double>(elapsed, pending.timeout) : elapsed;
        // The connection is checked again in each frame, so going offline fails requests under
        // way, even one whose job is done but not yet delivered.
        if (!pending.job || !Device::Get().IsOnline()) {
            pending.future.Resolve(HttpResponse{.error = "Cannot connect to destination host"});
        } else if (pending.job->isDone && HoldBack(pending.job->response) <= limit) {
            pending.future.Resolve(std::move(pending.job->response));
        } else if (elapsed > limit) {
            pending.future.Resolve(HttpResponse{.error = "Request timeout", .hasTimedOut = true});
        }
    }

    void Deliver() {
        // Listeners may send more, which a list takes in its stride.
        for (const Pending& pending : _pending) TryResolve(pending);
        // Whoever awaits a response takes it up in the next frame, which a resting loop then runs at once.
        if (_pending.remove_if([](const Pending& pending) { return pending.future.IsDone(); }) > 0) WakeMainThread();
    }

    // Optional so that shutdown can end the network thread while the client itself lives on.
    std::optional<NetworkThread> _network{std::in_place};
    std::list<Pending> _pending;
    std::string _trustedAuthorities;
};

}  // namespace

std::string HttpResponse::TakeText() && {
    std::string text = ToString(body);
    // Swapping with a temporary releases the storage at once, where clearing may keep the
    // capacity.
    Bytes().swap(body);
    return text;
}

std::string HttpResponse::Header(std::string_view name) const {
    // When a header is repeated, the first one wins.
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoringCase(key, name)) return value;
    }
    return "";
}

Future<HttpResponse> Http::Send(HttpRequest request) { return Static<Client>().Send(std::move(request)); }
Future<HttpResponse> Http::Get(std::string url, float timeout) {
    return Send({.url = std::move(url), .timeout = timeout});
}
// Only the future is settled here. The client's entry, with its hold on the job, goes when Deliver
// next runs.
void Http::Abort(const Future<HttpResponse>& request) { request.Resolve(HttpResponse{.error = "Request aborted"}); }
std::size_t Http::Received(const Future<HttpResponse>& request) { return Static<Client>().Received(request); }
void Http::TrustAuthorities(std::string file) { Static<Client>().TrustAuthorities(std::move(file)); }

std::string Http::Escape(std::string_view text, std::string_view kept) {
    std::string escaped;
    for (const char& character : text) {
        const auto byte = static_cast<unsigned char>(character);
        const std::string_view one(&character, 1);
        // The range check comes first so that no locale can pass a byte above ASCII as a letter.
        // Text in UTF-8 is thus encoded byte by byte: "é" becomes "%C3%A9". "a/b" becomes "a%2Fb"
        // unless `kept` has the slash.
        const bool isPlain = (byte < 0x80 && std::isalnum(byte)) || Contains("-._~", one) || Contains(kept, one);
        escaped += isPlain ? std::string(one) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

std::string Http::StatusName(int status) {
    static const std::map<int, std::string> kNames = {{200, "OK"},
                                                      {201, "Created"},
                                                      {202, "Accepted"},
                                                      {204, "NoContent"},
                                                      {206, "PartialContent"},
                                                      {301, "MovedPermanently"},
                                                      {302, "Found"},
                                                      {304, "NotModified"},
                                                      {307, "TemporaryRedirect"},
                                                      {400, "BadRequest"},
                                                      {401, "Unauthorized"},
                                                      {403, "Forbidden"},
                                                      {404, "NotFound"},
                                                      {405, "MethodNotAllowed"},
                                                      {408, "RequestTimeout"},
                                                      {409, "Conflict"},
                                                      {410, "Gone"},
                                                      {429, "TooManyRequests"},
                                                      {500, "InternalServerError"},
                                                      {501, "NotImplemented"},
                                                      {502, "BadGateway"},
                                                      {503, "ServiceUnavailable"},
                                                      {504, "GatewayTimeout"}};
    const auto found = kNames.find(status);
    // A status missing from the table, such as 418, comes back as its digits.
    return found == kNames.end() ? std::to_string(status) : found->second;
}

}  // namespace Engine
