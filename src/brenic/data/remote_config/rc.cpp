/*
 * Gathers the remote keys into one array, so that code can walk over them instead of naming each.
 * The array holds copies of the constants in the header, with their text, category and mark but no
 * remote value, which is looked up only when a getter is called on an entry.
 */
#include "brenic/data/remote_config/rc.h"

namespace Kleb::Brenic::GameData {

std::span<const RCInternal> RC::All() {
    // The list is kept by hand: a key declared in the header but left out here still works by
    // name, yet a walk over All() misses it. Being static, the array outlives the call, so the
    // returned span stays valid.
    static constexpr RCInternal kAll[] = {BRX_active_mediations, BRX_admin_key, BRX_af_event_sample_rate, BRX_appsflyer_host, BRX_asset_bundle, BRX_background_interstitial, BRX_banner_background, BRX_banner_blocker_config, BRX_banner_blocker, BRX_banner_config, BRX_banner_min_level, BRX_banner_timer, BRX_consent_manager, BRX_event_sample_rate, BRX_flow_banner, BRX_flow_inter, BRX_flow_rewarded, BRX_force_update, BRX_help_center_config, BRX_iap_config, BRX_inter_config, BRX_inter_min_level, BRX_interstitial_interval, BRX_max_ads_muted, BRX_network_connectivity, BRX_notification, BRX_penalty, BRX_rc_fetch_interval, BRX_rewardedinter_coefficient, BRX_user_property_configs, PLIX_artboard_packs, PLIX_artboard, PLIX_banner_show, PLIX_bar_item_refill, PLIX_bar_item_rotation, PLIX_bar_item_scale, PLIX_bar_visual, PLIX_bundle_edit_version, PLIX_chest_hint_amounts, PLIX_chest_interval, PLIX_click_radius, PLIX_collider_type, PLIX_compulsory_list_update, PLIX_delete_old_levels, PLIX_double_click_limits, PLIX_edited_bundle_IDs, PLIX_explorer_edition, PLIX_fail_ad, PLIX_find_effect, PLIX_first_session_rate_us_level, PLIX_fit_to_screen, PLIX_frame_count_for_block_missclick, PLIX_gameplay_visual, PLIX_healthV2, PLIX_health, PLIX_level_complexity, PLIX_log_manager, PLIX_loop_property_list, PLIX_mission_active, PLIX_music_set, PLIX_no_ads_popup_level, PLIX_notification_pattern, PLIX_rate_us_level, PLIX_regular_level_list_variant, PLIX_regular_level_list_version, PLIX_regular_level_timeline, PLIX_reward_multiplier, PLIX_scan_version, PLIX_sectioned_levels, PLIX_start_pack_hint_amount, PLIX_support_mail, PLIX_welcome_gift_hint_amount, PLIX_welcome_gift_level, PLIX_zoom_drag_features};
    return kAll;
}

}  // namespace Kleb::Brenic::GameData
