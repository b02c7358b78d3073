#pragma once

#include <string>
#include <string_view>

#include "engine/core/strings.h"

// Digests as lower-case hexadecimal digits.
namespace Engine {

std::string Md5(const Bytes& bytes);
std::string Md5(std::string_view text);
std::string Sha256(const Bytes& bytes);
std::string Sha256(std::string_view text);

}  // namespace Engine
