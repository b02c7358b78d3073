/*
 * Stands in for a photo gallery by writing the image into a folder under the application's data
 * path.
 */
#include "brenic/tools/native/native_gallery.h"

#include "engine/runtime/application.h"
#include "engine/storage/files.h"

namespace Kleb::Brenic::Tools::Internal {

std::optional<std::string> NativeGalleryPlaceholder::SaveImageToGallery(const Bytes& imageBytes, int,
                                                                        const std::string& imageName) {
    // The length argument is ignored; all of imageBytes is written.
    Files::WriteBytes(Paths::Get().data + "/BrenicImages/" + Files::NameOf(imageName), imageBytes);
    return std::nullopt;
}

}  // namespace Kleb::Brenic::Tools::Internal
