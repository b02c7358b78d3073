#pragma once

#include "brenic/brenic.h"
#include "engine/render/bitmap.h"

namespace Kleb::Brenic::Tools::TextureDecompressor {

/// An uncompressed 32-bit copy of a picture. Throws when the source's pixels are not in memory.
Bitmap DecompressTexture(const Bitmap& source);
/// The same from a PNG or WebP file's content.
Bitmap DecompressTexture(const Bytes& encoded);

}  // namespace Kleb::Brenic::Tools::TextureDecompressor
