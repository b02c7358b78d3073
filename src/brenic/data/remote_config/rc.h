/*
 * Makes each remote key a compile-time constant that can serve as text or be asked for its value.
 * An entry stores only its text, a category and a mark; a getter hands the text to
 * RemoteConfigManager at the moment of the call, so the same entry may give another value after a
 * fetch. The fallback is fixed at false, 0 or nothing, and a caller that needs another one passes
 * the entry itself to RemoteConfigManager.
 */
#pragma once

#include <span>

#include "brenic/data/remote_config/remote_config_manager.h"

namespace Kleb::Brenic::GameData {

/// A remote key, with getters that use the zero value as their default.
class RCInternal {
public:
    // Keeps views and copies no text, so both arguments must outlive the entry: string literals,
    // as used below, last for the whole program, while a temporary std::string would leave the
    // views dangling. Each entry below leaves isUsed at true.
    constexpr RCInternal(std::string_view value, std::string_view category, bool isUsed = true)
        : _value(value), _category(category), _isUsed(isUsed) {}

    // Implicit, so that an entry fits wherever a RemoteConfigManager::Key is expected: the
    // manager's GetIntValue(RC::BRX_banner_min_level, 5) falls back to 5, where the entry's own
    // getter falls back to 0.
    constexpr operator std::string_view() const { return _value; }
    std::string ToText() const { return std::string(_value); }
    std::string_view GetCategory() const { return _category; }
    bool IsUsed() const { return _isUsed; }

    // Gives false both for a missing key and for a text that does not mean true; a caller that
    // must tell them apart needs GetStringValue.
    bool GetBoolValue() const { return RemoteConfigManager::GetBoolValue(_value, false); }
    int GetIntValue() const { return RemoteConfigManager::GetIntValue(_value, 0); }
    float GetFloatValue() const { return RemoteConfigManager::GetFloatValue(_value, 0); }
    // Keeps a missing key, which gives nullopt, apart from an empty text, which is a value in its
    // own right.
    std::optional<std::string> GetStringValue() const { return RemoteConfigManager::GetStringValue(_value); }
    // T is the type of one element. A missing or unreadable text gives an empty vector, the same
    // as a configured empty array.
    template <class T = JsonObject>
    std::vector<T> GetJsonArray() const {
        return RemoteConfigManager::GetJsonArray<T>(_value);
    }
    // T is the type of the values, while the names in the JSON object become the keys. A missing
    // or unreadable text gives an empty map.
    template <class T = JsonObject>
    OrderedMap<std::string, T> GetJsonDictionary() const {
        return RemoteConfigManager::GetJsonDictionary<T>(_value);
    }
    // Picks the manager's overload without a default value, so a missing or unreadable text shows
    // up as nullopt and not as a blank T.
    template <class T>
    std::optional<T> GetJsonClass() const {
        return RemoteConfigManager::GetJsonClass<T>(_value);
    }

private:
    std::string_view _value;
    std::string_view _category;
    bool _isUsed;
};

/// The catalogue of remote keys. Their shipped values are in the resource BrenicRemoteDefaults.txt.
namespace RC {

/// Every key, in the order below.
std::span<const RCInternal> All();

// The lookup uses the text and not the constant's name, so a changed text asks for another key. A
// constexpr object at namespace scope is separate in each source file that includes this header:
// compare entries by text, never by address. A new entry also needs a place in RC::All.
constexpr RCInternal BRX_active_mediations{"BRX_active_mediations", "Brenic"};
constexpr RCInternal BRX_admin_key{"BRX_admin_key", "Brenic"};
constexpr RCInternal BRX_af_event_sample_rate{"BRX_af_event_sample_rate", "Brenic"};
constexpr RCInternal BRX_appsflyer_host{"BRX_appsflyer_host", "Brenic"};
constexpr RCInternal BRX_asset_bundle{"BRX_asset_bundle", "Brenic"};
constexpr RCInternal BRX_background_interstitial{"BRX_background_interstitial", "Brenic"};
constexpr RCInternal BRX_banner_background{"BRX_banner_background", "Brenic"};
// The longer name stands before its own prefix here, as with PLIX_artboard_packs and
// PLIX_healthV2, so the catalogue is not in plain string order and a binary search by text could
// miss entries.
constexpr RCInternal BRX_banner_blocker_config{"BRX_banner_blocker_config", "Brenic"};
constexpr RCInternal BRX_banner_blocker{"BRX_banner_blocker", "Brenic"};
constexpr RCInternal BRX_banner_config{"BRX_banner_config", "Brenic"};
constexpr RCInternal BRX_banner_min_level{"BRX_banner_min_level", "Brenic"};
constexpr RCInternal BRX_banner_timer{"BRX_banner_timer", "Brenic"};
constexpr RCInternal BRX_consent_manager{"BRX_consent_manager", "Brenic"};
constexpr RCInternal BRX_event_sample_rate{"BRX_event_sample_rate", "Brenic"};
constexpr RCInternal BRX_flow_banner{"BRX_flow_banner", "Brenic"};
constexpr RCInternal BRX_flow_inter{"BRX_flow_inter", "Brenic"};
constexpr RCInternal BRX_flow_rewarded{"BRX_flow_rewarded", "Brenic"};
constexpr RCInternal BRX_force_update{"BRX_force_update", "Brenic"};
constexpr RCInternal BRX_help_center_config{"BRX_help_center_config", "Brenic"};
constexpr RCInternal BRX_iap_config{"BRX_iap_config", "Brenic"};
constexpr RCInternal BRX_inter_config{"BRX_inter_config", "Brenic"};
constexpr RCInternal BRX_inter_min_level{"BRX_inter_min_level", "Brenic"};
constexpr RCInternal BRX_interstitial_interval{"BRX_interstitial_interval", "Brenic"};
constexpr RCInternal BRX_max_ads_muted{"BRX_max_ads_muted", "Brenic"};
constexpr RCInternal BRX_network_connectivity{"BRX_network_connectivity", "Brenic"};
constexpr RCInternal BRX_notification{"BRX_notification", "Brenic"};
constexpr RCInternal BRX_penalty{"BRX_penalty", "Brenic"};
constexpr RCInternal BRX_rc_fetch_interval{"BRX_rc_fetch_interval", "Brenic"};
constexpr RCInternal BRX_rewardedinter_coefficient{"BRX_rewardedinter_coefficient", "Brenic"};
constexpr RCInternal BRX_user_property_configs{"BRX_user_property_configs", "Brenic"};
// The category is stored as given and not derived from the prefix of the text, so both must be
// written for a new key.
constexpr RCInternal PLIX_artboard_packs{"PLIX_artboard_packs", "Plix"};
constexpr RCInternal PLIX_artboard{"PLIX_artboard", "Plix"};
constexpr RCInternal PLIX_banner_show{"PLIX_banner_show", "Plix"};
constexpr RCInternal PLIX_bar_item_refill{"PLIX_bar_item_refill", "Plix"};
constexpr RCInternal PLIX_bar_item_rotation{"PLIX_bar_item_rotation", "Plix"};
constexpr RCInternal PLIX_bar_item_scale{"PLIX_bar_item_scale", "Plix"};
constexpr RCInternal PLIX_bar_visual{"PLIX_bar_visual", "Plix"};
constexpr RCInternal PLIX_bundle_edit_version{"PLIX_bundle_edit_version", "Plix"};
constexpr RCInternal PLIX_chest_hint_amounts{"PLIX_chest_hint_amounts", "Plix"};
constexpr RCInternal PLIX_chest_interval{"PLIX_chest_interval", "Plix"};
constexpr RCInternal PLIX_click_radius{"PLIX_click_radius", "Plix"};
constexpr RCInternal PLIX_collider_type{"PLIX_collider_type", "Plix"};
constexpr RCInternal PLIX_compulsory_list_update{"PLIX_compulsory_list_update", "Plix"};
constexpr RCInternal PLIX_delete_old_levels{"PLIX_delete_old_levels", "Plix"};
constexpr RCInternal PLIX_double_click_limits{"PLIX_double_click_limits", "Plix"};
constexpr RCInternal PLIX_edited_bundle_IDs{"PLIX_edited_bundle_IDs", "Plix"};
constexpr RCInternal PLIX_explorer_edition{"PLIX_explorer_edition", "Plix"};
constexpr RCInternal PLIX_fail_ad{"PLIX_fail_ad", "Plix"};
constexpr RCInternal PLIX_find_effect{"PLIX_find_effect", "Plix"};
constexpr RCInternal PLIX_first_session_rate_us_level{"PLIX_first_session_rate_us_level", "Plix"};
constexpr RCInternal PLIX_fit_to_screen{"PLIX_fit_to_screen", "Plix"};
constexpr RCInternal PLIX_frame_count_for_block_missclick{"PLIX_frame_count_for_block_missclick", "Plix"};
constexpr RCInternal PLIX_gameplay_visual{"PLIX_gameplay_visual", "Plix"};
constexpr RCInternal PLIX_healthV2{"PLIX_healthV2", "Plix"};
constexpr RCInternal PLIX_health{"PLIX_health", "Plix"};
constexpr RCInternal PLIX_level_complexity{"PLIX_level_complexity", "Plix"};
constexpr RCInternal PLIX_log_manager{"PLIX_log_manager", "Plix"};
constexpr RCInternal PLIX_loop_property_list{"PLIX_loop_property_list", "Plix"};
constexpr RCInternal PLIX_mission_active{"PLIX_mission_active", "Plix"};
constexpr RCInternal PLIX_music_set{"PLIX_music_set", "Plix"};
constexpr RCInternal PLIX_no_ads_popup_level{"PLIX_no_ads_popup_level", "Plix"};
constexpr RCInternal PLIX_notification_pattern{"PLIX_notification_pattern", "Plix"};
constexpr RCInternal PLIX_rate_us_level{"PLIX_rate_us_level", "Plix"};
constexpr RCInternal PLIX_regular_level_list_variant{"PLIX_regular_level_list_variant", "Plix"};
constexpr RCInternal PLIX_regular_level_list_version{"PLIX_regular_level_list_version", "Plix"};
constexpr RCInternal PLIX_regular_level_timeline{"PLIX_regular_level_timeline", "Plix"};
constexpr RCInternal PLIX_reward_multiplier{"PLIX_reward_multiplier", "Plix"};
constexpr RCInternal PLIX_scan_version{"PLIX_scan_version", "Plix"};
constexpr RCInternal PLIX_sectioned_levels{"PLIX_sectioned_levels", "Plix"};
constexpr RCInternal PLIX_start_pack_hint_amount{"PLIX_start_pack_hint_amount", "Plix"};
constexpr RCInternal PLIX_support_mail{"PLIX_support_mail", "Plix"};
constexpr RCInternal PLIX_welcome_gift_hint_amount{"PLIX_welcome_gift_hint_amount", "Plix"};
constexpr RCInternal PLIX_welcome_gift_level{"PLIX_welcome_gift_level", "Plix"};
constexpr RCInternal PLIX_zoom_drag_features{"PLIX_zoom_drag_features", "Plix"};

}  // namespace RC
}  // namespace Kleb::Brenic::GameData
