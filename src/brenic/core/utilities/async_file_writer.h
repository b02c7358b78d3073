#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/future.h"
#include "engine/core/strings.h"

namespace Kleb::Brenic::Tools::AsyncFileWriter {

/// Replaces the file on a worker. A failure is reported only through the future.
Future<> WriteAllBytesAsync(std::string path, Bytes bytes);

}  // namespace Kleb::Brenic::Tools::AsyncFileWriter
