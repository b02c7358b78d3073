/*
 * Names the JSON fields of the banner settings and keeps the current settings in one static
 * record, which Refresh replaces from remote configuration.
 */
#include "brenic/monetization/banner_config.h"

#include "brenic/data/remote_config/rc.h"
#include "engine/core/static.h"

namespace Kleb::Brenic::Monetization {

void BlockedAreaConfig::DescribeJson(JsonFields& fields) {
    fields("height", height);
    fields("heightType", heightType);
}

void BannerBackgroundConfig::DescribeJson(JsonFields& fields) {
    fields("color", color);
    fields("softPenalty", softPenalty, JsonAlias{"soft_penalty"});
    fields("hardPenalty", hardPenalty, JsonAlias{"hard_penalty"});
}

void BannerConfigInternal::DescribeJson(JsonFields& fields) {
    // The alias is a second, shorter key for the same member, so "timer" and "bannerTimer" both
    // mean bannerTimer.
    fields("bannerTimer", bannerTimer, JsonAlias{"timer"});
    fields("adaptiveBanner", adaptiveBanner, JsonAlias{"adaptive_banner"});
    fields("bannerBlocker", bannerBlocker, JsonAlias{"blocker"});
    fields("bannerMinLevel", bannerMinLevel, JsonAlias{"min_level"});
    fields("bannerShiftRange", bannerShiftRange, JsonAlias{"shift_range"});
    fields("bannerRefreshOnClick", bannerRefreshOnClick, JsonAlias{"refresh_on_click"});
    fields("bannerBackground", bannerBackground, JsonAlias{"background"});
}

void BannerConfig::Refresh() {
    // The present record is handed in as the default, so a later Refresh falls back on the
    // settings last in force and not on the built-in ones.
    Record() = GameData::RemoteConfigManager::GetJsonClass(GameData::RC::BRX_banner_config, Record());
}

BannerConfigInternal& BannerConfig::Record() { return Static<BannerConfigInternal>(); }

}  // namespace Kleb::Brenic::Monetization
