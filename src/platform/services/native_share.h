#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/enum_names.h"
#include "platform/provider.h"

namespace Platform {

enum class ShareResult { Unknown, Shared, NotShared };
ENGINE_ENUM_NAMES(ShareResult, Unknown, Shared, NotShared)

struct ShareRequest {
    /// Must exist until the callback has come.
    std::vector<std::string> files;
    std::string subject;
    std::string text;
    std::string title;
    /// On the main thread, with the application that the player chose, if any.
    Delegate<ShareResult, const std::optional<std::string>&> callback;
};

/// The device's share sheet. The application is paused while it shows.
class NativeShare : public Provided<NativeShare> {
public:
    virtual void Share(ShareRequest request) = 0;
};

}  // namespace Platform
