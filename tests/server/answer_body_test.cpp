/*
 * Measures the largest single block requested while the engine's HTTP client receives a body.
 * Replaced allocation operators keep that maximum for the whole process, a loopback peer plays
 * back a raw answer, and Fetch resets the maximum, runs one request to its end and returns the
 * response with the maximum. The tests compare it with the body's size. Since it covers every
 * thread, large test data must be built before the reset.
 */
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <new>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include "engine/core/format.h"
#include "engine/net/http.h"
#include "support/running_engine.h"

// The thread checker brings its own allocation operators, which may not be replaced: there the sizes go uncounted.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VONDREL_SIZES_UNCOUNTED
#endif
#endif

namespace {

// The largest block that was asked for since the last reset, in this test program.
std::atomic<std::size_t> largestAllocation = 0;

#ifndef VONDREL_SIZES_UNCOUNTED
void* Allocate(std::size_t size) {
    std::size_t largest = largestAllocation.load(std::memory_order_relaxed);
    // A failed exchange reloads `largest`, so the loop ends once this size is stored or another
    // thread has stored one at least as large.
    while (size > largest && !largestAllocation.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
    }
    // malloc may return null for zero bytes, which would look like a failure here, so an empty
    // request takes one byte.
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
#endif

}  // namespace

#ifndef VONDREL_SIZES_UNCOUNTED
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Every replaced form of new takes its block from malloc, so each form of delete has to hand it
// back to free.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
#endif

namespace {

/// A peer on loopback that answers one request with the head and the body given, as they are, and hangs up.
class RawPeer {
public:
    explicit RawPeer(std::string answer) : _answer(std::move(answer)) {
        _socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Port 0 lets the kernel pick a free port, and getsockname below reads back which one it
        // was.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t length = sizeof address;
        bind(_socket, reinterpret_cast<sockaddr*>(&address), length);
        // Listening starts before the constructor returns, so a client that connects before the
        // thread reaches accept waits in the backlog.
        listen(_socket, 1);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Answer(); });
    }
    RawPeer(const RawPeer&) = delete;
    ~RawPeer() {
        // The thread ends only after accept has returned, so a peer needs one connection before it
        // is destroyed.
        _thread.join();
        close(_socket);
    }

    std::string Address() const { return Engine::Format("http://127.0.0.1:{}/", _port); }

private:
    void Answer() {
        const int connection = accept(_socket, nullptr, nullptr);
        std::string request;
        char buffer[4096];
        // The head may come in several pieces, so the search covers everything read so far, not
        // just the last piece.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t read = recv(connection, buffer, sizeof buffer, 0);
            if (read <= 0) break;
            request.append(buffer, static_cast<std::size_t>(read));
        }
        for (std::size_t sent = 0; sent < _answer.size();) {
            // send may take only part of the answer, hence the loop; MSG_NOSIGNAL turns a client
            // that has hung up into an error instead of a SIGPIPE that would end the test program.
            const ssize_t written = send(connection, _answer.data() + sent, _answer.size() - sent, MSG_NOSIGNAL);
            if (written <= 0) break;
            sent += static_cast<std::size_t>(written);
        }
        // Hanging up is what ends a body sent without a length, and what cuts short one whose
        // header claims more.
        close(connection);
    }

    std::string _answer;
    int _socket = -1;
    int _port = 0;
    std::thread _thread;
};

class AnswerBody : public Testing::RunningEngine {
protected:
    void SetUp() override {
        RunningEngine::SetUp();
#ifdef VONDREL_SIZES_UNCOUNTED
        GTEST_SKIP() << "allocations are not counted under the thread checker";
#endif
    }

    /// The answer, and the largest block allocated while it came.
    static std::pair<Engine::HttpResponse, std::size_t> Fetch(const std::string& answer) {
        RawPeer peer(answer);
        // The peer has made its copy of the answer by now. That copy holds head and body, so
        // counting it would break the limit of the body's size.
        largestAllocation = 0;
        const auto request = Engine::Http::Get(peer.Address());
        EXPECT_TRUE(RunUntil([&] { return request.IsDone(); }));
        // Braces evaluate from left to right, so whatever Get allocates is still in the maximum
        // read after it.
        return {request.Get(), largestAllocation.load()};
    }
};

TEST_F(AnswerBody, AllocatesForWhatArrivesAndNotForWhatTheHeaderClaims) {
    // One byte of the 200,000,000 claimed arrives before the hang-up: the response must carry an
    // error, and no block may reach 1 MiB.
    const auto [response, largest] = Fetch("HTTP/1.1 200 OK\r\nContent-Length: 200000000\r\n\r\nx");
    EXPECT_FALSE(response.error.empty());
    EXPECT_LT(largest, 1u << 20);
}

TEST_F(AnswerBody, ALargeBodyIsAllocatedOnceWholeWhateverItsLengthSays) {
    const std::string body(3'000'000, 'v');
    char digits[16];
    // to_chars writes no terminator, so the returned end pointer bounds the text; 3,000,000
    // becomes "2dc6c0", the chunk's size line.
    const std::string hex(digits, std::to_chars(std::begin(digits), std::end(digits), body.size(), 16).ptr);
    const std::string chunked =
        Engine::Format("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n{}\r\n{}\r\n0\r\n\r\n", hex, body);
    const std::string told = Engine::Format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", body.size(), body);
    const std::string unsaid = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
    // The length is the compressed body's, a thousandth of what it comes to.
    std::string packed(compressBound(body.size()), '\0');
    // On entry this is the room in the buffer; compress2 overwrites it with the length used, to
    // which the text is then cut.
    uLongf packedSize = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.data()),
              body.size(), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    const std::string compressed = Engine::Format(
        "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: {}\r\n\r\n{}", packed.size(), packed);
    for (const std::string& answer : {chunked, told, unsaid, compressed}) {
        const auto [response, largest] = Fetch(answer);
        EXPECT_EQ(response.status, 200) << response.error;
        EXPECT_EQ(Engine::ToString(response.body), body);
        // A buffer that doubles as the body grows asks for more than the body at its last step.
        EXPECT_LE(largest, body.size());
    }
}

}  // namespace
