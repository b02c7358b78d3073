#pragma once

#include <map>

#include "brenic/tools/native/social_media_manager.h"

namespace Kleb::Brenic::Tools::Internal {

class SocialMediaManagerAndroid : public BaseSocialMediaManager {
public:
    void Share(const std::string& text) override;
    void Share(const Bytes& image, const std::string& imageName) override;

private:
    /// From an image's name to its URI in the gallery.
    std::map<std::string, std::string> _savedImages;
};

}  // namespace Kleb::Brenic::Tools::Internal
