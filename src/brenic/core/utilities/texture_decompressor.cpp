/*
 * Both overloads end in the same pixel check: a failed decode is replaced by a default Bitmap, so
 * it throws there too.
 */
#include "brenic/core/utilities/texture_decompressor.h"

#include <stdexcept>

namespace Kleb::Brenic::Tools {

Bitmap TextureDecompressor::DecompressTexture(const Bitmap& source) {
    if (source.pixels.empty()) throw std::invalid_argument("The texture is not readable");
    return source;
}

Bitmap TextureDecompressor::DecompressTexture(const Bytes& encoded) {
    return DecompressTexture(Bitmap::Decode(encoded).value_or(Bitmap()));
}

}  // namespace Kleb::Brenic::Tools
