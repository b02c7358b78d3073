#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/delegate.h"
#include "platform/provider.h"

namespace Platform {

/// The SDK calls these on a thread of its own.
struct DidomiEventListener {
    Action Ready;
    Action Error;
    Action ShowNotice;
    Action HideNotice;
    Action ShowPreferences;
    Action HidePreferences;
    Action ConsentChanged;
};

struct DidomiInitializeParameters {
    std::string apiKey;
    std::optional<std::string> localConfigurationPath;
    std::optional<std::string> remoteConfigurationURL;
    std::optional<std::string> providerId;
    bool disableDidomiRemoteConfig = false;
    std::optional<std::string> languageCode;
    std::string noticeId;
    std::optional<std::string> tvNoticeId;
    bool androidTvEnabled = false;
    std::optional<std::string> countryCode;
    std::optional<std::string> regionCode;
};

struct DidomiUserStatus {
    /// "none" where no law asks for consent.
    std::string regulation;
    /// Whether the user has enabled each vendor that they have decided on.
    std::map<std::string, bool> vendors;
};

/// The consent platform's SDK. Call it from the main thread.
class Didomi : public Provided<Didomi> {
public:
    static Didomi& GetInstance() { return Get(); }

    virtual void AddEventListener(DidomiEventListener listener) = 0;
    /// Lets the SDK show its notice by itself, once it is ready and consent must be collected.
    virtual void SetupUI() = 0;
    virtual void Initialize(const DidomiInitializeParameters& parameters) = 0;
    virtual DidomiUserStatus GetCurrentUserStatus() = 0;
    virtual bool ShouldUserStatusBeCollected() = 0;
    virtual void ShowPreferences() = 0;
};

}  // namespace Platform
