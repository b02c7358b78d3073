#pragma once

#include "brenic/privacy/base_cmp.h"

namespace Kleb::Brenic::Privacy::Internal {

/// The consent platform on its vendor's SDK.
class DidomiCMP : public BaseCMP {
public:
    static constexpr const char* AD_CONSENT_VENDOR = "google";
    static constexpr const char* ANALYTICS_CONSENT_VENDOR = "googleana-4TXnJigR";

    std::string Name() const override { return "didomi"; }
    void Load() override;
    /// The SDK shows its notice by itself.
    void Show() override {}
    void ForceShow() override;
    bool IsAdsConsentGiven() const override;
    bool IsAnalyticsConsentGiven() const override;

private:
    void OnLoadCompleted() const;
    void OnConsentChanged() const;

    /// Until then the preferences are only a page of the notice, whose own closing counts.
    bool _isForced = false;
};

}  // namespace Kleb::Brenic::Privacy::Internal
