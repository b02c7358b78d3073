#pragma once

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "phone/phone.h"

namespace Phone {

/// One part of the phone, or the stand-in for one SDK.
struct Module {
    /// The names of its Service objects, which makes their "fault." settings known.
    std::vector<std::string> services;
    std::vector<Setting> settings;
    /// Registers its Java classes and provides its platform interfaces.
    void (*install)() = nullptr;
};

/// A path below the phone's own folder, which outlives a wipe of the application's preferences and files.
std::string StoragePath(const std::string& name);

}  // namespace Phone
