/*
 * Shares a text or an image through the BaseSocialMediaManager that ReflectionHelper supplies,
 * with the facade adding no state or checks.
 */
#pragma once

#include <string>

#include "brenic/core/reflection_helper.h"
#include "engine/core/strings.h"

namespace Kleb::Brenic::Tools {
namespace Internal {

class BaseSocialMediaManager {
public:
    virtual ~BaseSocialMediaManager() = default;
    virtual void Share(const std::string& text) = 0;
    virtual void Share(const Bytes& image, const std::string& imageName) = 0;
};

// Drops both kinds of share without a log line. As Share returns nothing, the caller cannot tell
// that no chooser appeared.
class SocialMediaManagerPlaceholder : public BaseSocialMediaManager {
public:
    void Share(const std::string&) override {}
    void Share(const Bytes&, const std::string&) override {}
};

}  // namespace Internal

/// The operating system's share chooser.
class SocialMediaManager {
public:
    static void Share(const std::string& text) { Instance().Share(text); }
    /// The PNG goes into the gallery first, once for each name.
    static void Share(const Bytes& image, const std::string& imageName) { Instance().Share(image, imageName); }

private:
    // Looks the service up at each call, so no reference to it is held here.
    static Internal::BaseSocialMediaManager& Instance() {
        return Core::Internal::ReflectionHelper::Service<Internal::BaseSocialMediaManager>();
    }
};

}  // namespace Kleb::Brenic::Tools
