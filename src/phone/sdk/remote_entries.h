#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "phone/phone.h"

namespace Phone {

/// Reads the texts of a remote-configuration answer, {"entries": {KEY: TEXT}}, in its order: a key given again keeps
/// its place and takes the later value, and a value that is no text is left out. Nothing when it is no such answer.
std::optional<OrderedMap<std::string, std::string>> ReadRemoteEntries(std::string_view text);

}  // namespace Phone
