#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"

namespace Kleb::Brenic {
class JsonFields;
}

namespace Kleb::Brenic::Monetization {

/// How the height of the native blocker under the banner is worked out.
enum class BlockedAreaType { None = 0, PixelBased = 1, SafeAreaBased = 2, RatioBased = 3, BannerRelativeRatio = 4 };
ENGINE_ENUM_NAMES(BlockedAreaType, None, PixelBased, SafeAreaBased, RatioBased, BannerRelativeRatio)

struct BlockedAreaConfig {
    float height = 0;
    BlockedAreaType heightType = BlockedAreaType::None;

    void DescribeJson(JsonFields& fields);
};

struct BannerBackgroundConfig {
    std::string color = "#00000000";
    bool softPenalty = false;
    bool hardPenalty = false;

    void DescribeJson(JsonFields& fields);
};

/// The remote record "BRX_banner_config".
struct BannerConfigInternal {
    int bannerTimer = 10;
    bool adaptiveBanner = true;
    BlockedAreaConfig bannerBlocker;
    int bannerMinLevel = 10;
    int bannerShiftRange = 0;
    bool bannerRefreshOnClick = false;
    BannerBackgroundConfig bannerBackground;

    void DescribeJson(JsonFields& fields);
};

/// The banner's tuning as it was last read.
class BannerConfig {
public:
    /// A missing or unreadable value keeps the present record.
    static void Refresh();

    /// Seconds between two banners.
    static int BannerTimer() { return Record().bannerTimer; }
    static bool AdaptiveBanner() { return Record().adaptiveBanner; }
    static BlockedAreaConfig BannerBlocker() { return Record().bannerBlocker; }
    static int BannerMinLevel() { return Record().bannerMinLevel; }
    /// The banner is moved sideways by up to this many pixels.
    static int BannerShiftRange() { return Record().bannerShiftRange; }
    static bool BannerRefreshOnClick() { return Record().bannerRefreshOnClick; }
    static BannerBackgroundConfig BannerBackground() { return Record().bannerBackground; }

private:
    static BannerConfigInternal& Record();
};

}  // namespace Kleb::Brenic::Monetization
