#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace Kleb::Brenic::Privacy {

enum class TCFStatus {
    None = -100,
    TimedOut = -2,
    FailedToLoad = -1,
    NotNeeded = 0,
    Loading = 1,
    Loaded = 2,
    Showing = 3,
    Completed = 4
};
ENGINE_ENUM_NAMES(TCFStatus, None, TimedOut, FailedToLoad, NotNeeded, Loading, Loaded, Showing, Completed)

enum class TCFVendorConsentStatus { Denied = 0, Accepted = 1 };
ENGINE_ENUM_NAMES(TCFVendorConsentStatus, Denied, Accepted)

namespace Internal {

/// A consent-management platform. It raises its events on the main thread.
class BaseCMP {
public:
    /// Hears Loaded when consent must be collected, Completed when it is on record, NotNeeded or FailedToLoad.
    Event<TCFStatus> onLoadCompleted;
    Event<> onClosed;

    virtual ~BaseCMP() = default;
    virtual std::string Name() const = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void ForceShow() = 0;
    virtual bool IsAdsConsentGiven() const = 0;
    virtual bool IsAnalyticsConsentGiven() const = 0;

protected:
    virtual void OnClosed();
    virtual void OnShown();
    virtual void OnLoadFailed(const std::string& message);
};

/// For users who need no notice.
class CMPPlaceholder : public BaseCMP {
public:
    std::string Name() const override { return "placeholder"; }
    void Load() override { onLoadCompleted(TCFStatus::NotNeeded); }
    void Show() override { onClosed(); }
    void ForceShow() override { onClosed(); }
    bool IsAdsConsentGiven() const override { return true; }
    bool IsAnalyticsConsentGiven() const override { return true; }
};

}  // namespace Internal
}  // namespace Kleb::Brenic::Privacy
