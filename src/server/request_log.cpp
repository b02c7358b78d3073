/*
 * Appends a JSON line for each request to a file, under a lock since requests end on several
 * threads, and starts a new file when the old one has grown too large.
 */
#include "server/request_log.h"

namespace Server {
namespace {

constexpr std::streamoff kMaxBytes = 2 << 20;

}  // namespace

RequestLog::RequestLog(std::filesystem::path path) : _path(std::move(path)) {
    std::filesystem::create_directories(_path.parent_path());
    _file.open(_path, std::ios::app);
}

void RequestLog::Add(const std::string& service, const httplib::Request& request, int status) {
    const std::string line = ToText({{"service", service},
                                     {"method", request.method},
                                     {"path", request.path},
                                     {"status", status},
                                     {"bytes", request.body.size()}});
    const std::lock_guard lock(_mutex);
    // Checked before the line is written, so a file can pass 2097152 bytes by its last line.
    if (_file.tellp() > kMaxBytes) {
        std::error_code ignored;
        std::filesystem::rename(_path, _path.string() + ".1", ignored);
        _file = std::ofstream(_path);
    }
    _file << line << std::endl;
}

}  // namespace Server
