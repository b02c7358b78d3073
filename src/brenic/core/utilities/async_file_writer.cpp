/*
 * Moves the path and the bytes into the engine's file write and returns its future.
 */
#include "brenic/core/utilities/async_file_writer.h"

#include "engine/storage/files.h"

namespace Kleb::Brenic::Tools {

Future<> AsyncFileWriter::WriteAllBytesAsync(std::string path, Bytes bytes) {
    return Files::WriteBytesAsync(std::move(path), std::move(bytes));
}

}  // namespace Kleb::Brenic::Tools
