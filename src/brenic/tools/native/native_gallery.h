/*
 * Saves images to the device's gallery through a static facade that passes each call to the
 * BaseNativeGallery supplied by ReflectionHelper. The facade checks nothing and keeps nothing, so
 * bytes, length and name reach the implementation as the caller gave them.
 */
#pragma once

#include <optional>
#include <string>

#include "brenic/core/reflection_helper.h"
#include "engine/core/strings.h"

namespace Kleb::Brenic::Tools {
namespace Internal {

class BaseNativeGallery {
public:
    virtual ~BaseNativeGallery() = default;
    // An empty result does not prove that the save failed: the placeholder writes the file and
    // still gives none.
    virtual std::optional<std::string> SaveImageToGallery(const Bytes& imageBytes, int length,
                                                          const std::string& imageName) = 0;
    virtual void SetScreenResolution(int width, int height) = 0;
};

/// Writes into the folder "BrenicImages", and gives no URI.
class NativeGalleryPlaceholder : public BaseNativeGallery {
public:
    std::optional<std::string> SaveImageToGallery(const Bytes& imageBytes, int length,
                                                  const std::string& imageName) override;
    // Calls are accepted and dropped, as the placeholder's way of saving has no use for a
    // resolution.
    void SetScreenResolution(int, int) override {}
};

}  // namespace Internal

/// The device's photo gallery.
class NativeGallery {
public:
    /// Gives the saved image's URI, if there is one.
    static std::optional<std::string> SaveImageToGallery(const Bytes& imageBytes, int length,
                                                         const std::string& imageName) {
        return Instance().SaveImageToGallery(imageBytes, length, imageName);
    }
    static void SetScreenResolution(int width, int height) { Instance().SetScreenResolution(width, height); }

private:
    static Internal::BaseNativeGallery& Instance() {
        return Core::Internal::ReflectionHelper::Service<Internal::BaseNativeGallery>();
    }
};

}  // namespace Kleb::Brenic::Tools
