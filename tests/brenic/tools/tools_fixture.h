#pragma once

#include "brenic/core/log.h"
#include "support/running_framework.h"

namespace Kleb::Brenic::Tools {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// The framework of a release build, with its log switched on.
class ToolsTest : public Testing::RunningFramework {
protected:
    void Launch(const SettingValues& settings = {}, double secondsAway = 0) {
        RunningFramework::Launch(settings, secondsAway);
        Core::Log::SetLogRate(Core::LogLevel::Info);
    }

    /// The addresses that the phone was asked to open.
    std::vector<std::string> OpenedUrls() const {
        std::vector<std::string> urls;
        for (const json& args : Journal("urls", "open")) urls.push_back(args["url"]);
        return urls;
    }
};

constexpr double kDay = 24 * 3600;

}  // namespace Kleb::Brenic::Tools
