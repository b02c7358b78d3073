#pragma once

#include "engine/core/console.h"
#include "engine/core/format.h"
#include "tavix/tavix.h"

namespace Kleb::Tavix::Inventory {

struct ItemLogger {
    virtual ~ItemLogger() = default;
    /// `diff` is the change that was asked for, before clamping.
    virtual void Log(const std::string& id, int diff, int finalAmount, const std::string& reason) = 0;
};

/// Writes the changes that have a reason.
struct ConsoleLogger final : ItemLogger {
    void Log(const std::string& id, int diff, int finalAmount, const std::string& reason) override {
        if (!reason.empty())
            Console::Log(Format("{} is changed by {} to {} because of {}", id, diff, finalAmount, reason));
    }
};

/// Sends nothing: inventory changes are not among the analytics events.
struct FirebaseLogger final : ItemLogger {
    void Log(const std::string&, int, int, const std::string&) override {}
};

}  // namespace Kleb::Tavix::Inventory
