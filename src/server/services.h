#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/exchange.h"

namespace Server {

/// Answers the paths that start with its prefix, on several threads at once.
struct Service {
    std::string name;
    std::string prefix;
    std::function<void(Exchange&)> answer;
};

/// Guest credentials, the bucket, its delivery network and the bundle content server.
std::vector<Service> StorageServices(const Options& options);
Service RemoteConfigService(const Options& options);
Service HelpCenterService(const Options& options);
Service CloudSaveService(const Options& options);
Service QaService(const Options& options);
Service GeolocationService();

}  // namespace Server
