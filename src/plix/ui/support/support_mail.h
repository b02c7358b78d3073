#pragma once

#include <string>
#include <vector>

/// The mail to support: room for the player's words, above coded lines that describe the installation.
namespace Plix::SupportMail {

/// The longest wait for the answer whether the device's clock is right.
constexpr float kTimeCheckSeconds = 3;

struct Connection {
    bool isConnected = false;
    bool isTimeAutomatic = false;
    /// What the time check took.
    float elapsed = 0;
    bool isStorageReachable = false;
    bool isDeliveryReachable = false;
    /// The ten counters of level downloads.
    std::vector<int> downloads;
};

/// Up to 100. -1 stands for no downloads so far, and -2 for a clock that was set by hand.
float QualityScore(const Connection& connection);
/// The "mailto:" address, with subject and body.
std::string Compose(bool isTimeAutomatic, float elapsed);

}  // namespace Plix::SupportMail
