#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>

#include "server/exchange.h"

namespace Server {

/// One line {"service", "method", "path", "status", "bytes"} for each request. Queries and headers, which hold the
/// keys, are left out. A full file is moved to its name with ".1" appended.
class RequestLog {
public:
    explicit RequestLog(std::filesystem::path path);

    /// The status is 0 for a request that gets no answer.
    void Add(const std::string& service, const httplib::Request& request, int status);

private:
    std::filesystem::path _path;
    std::mutex _mutex;
    std::ofstream _file;
};

}  // namespace Server
