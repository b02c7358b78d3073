/*
 * Samples events by user: a rate is looked up for the event, and UserData::GroupIncludes decides
 * whether this user falls within it. SetRates fills three shared tables from remote configuration,
 * one for each provider's events and one for parameter values. A Firebase event has to pass both
 * its parameter rules and its event rate, an AppsFlyer event only its event rate.
 */
#include "brenic/data/analytics/event_rate.h"

#include "brenic/core/user_data.h"
#include "brenic/data/remote_config/rc.h"
#include "engine/core/static.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::GameData::Internal {
namespace {

constexpr int kEveryone = 100;

struct ParamRate {
    /// An exact text or a pattern.
    std::string value;
    int rate = 0;

    void DescribeJson(JsonFields& fields) {
        fields("value", value);
        fields("rate", rate);
    }
};

using RateTable = OrderedMap<std::string, int>;

struct Rates {
    RateTable firebaseRateDict;
    RateTable appsflyerRateDict;
    /// By event and parameter.
    OrderedMap<std::string, OrderedMap<std::string, std::vector<ParamRate>>> paramRateDict;
};

Rates& State() { return Static<Rates>(); }

// The exact name wins, then the first matching pattern in table order, then "default", then 100.
// With {"level_*": 10, "default": 50}, level_7 gets 10 and shop_open gets 50.
int RateOf(const std::string& eventName, const RateTable& table) {
    if (const int* exact = table.Find(eventName)) return *exact;
    for (const auto& [pattern, rate] : table) {
        if (EventRate::CheckMatch(eventName, pattern)) return rate;
    }
    const int* fallback = table.Find("default");
    return fallback ? *fallback : kEveryone;
}

int RateOf(const std::string& value, const std::vector<ParamRate>& rules) {
    for (const ParamRate& rule : rules) {
        if (rule.value == value || EventRate::CheckMatch(value, rule.value)) return rule.rate;
    }
    return kEveryone;
}

}  // namespace

void EventRate::Init() {
    // Returning here loads no rates in the editor, and an empty table gives each event 100.
    if (Device::Get().IsEditor()) return;
    SetRates();
    RemoteConfigManager::AddFetchListener(&SetRates);
}

void EventRate::SetRates() {
    const auto refresh = [](std::string_view key, auto& table) {
        table = RemoteConfigManager::GetJsonClass(key, table);
    };
    refresh(RC::BRX_event_sample_rate, State().firebaseRateDict);
    refresh(RC::BRX_af_event_sample_rate, State().appsflyerRateDict);
    refresh("BRX_event_param_rate_test_config", State().paramRateDict);
}

bool EventRate::CheckFirebaseEvent(const std::string& eventName, const EventParams& params) {
    return CheckEventParams(eventName, params) && UserData::GroupIncludes(RateOf(eventName, State().firebaseRateDict));
}

bool EventRate::CheckAppsflyerEvent(const std::string& eventName) {
    return UserData::GroupIncludes(RateOf(eventName, State().appsflyerRateDict));
}

bool EventRate::CheckEventParams(const std::string& eventName, const EventParams& params) {
    // Parameter rules are found by the exact event name; patterns count only for the values.
    const auto* rulesByKey = State().paramRateDict.Find(eventName);
    return !rulesByKey || std::ranges::all_of(params, [&](const EventParam& param) {
        const auto* rules = rulesByKey->Find(param.Key());
        // A null value is compared as empty text.
        return !rules || UserData::GroupIncludes(RateOf(param.ValueText().value_or(""), *rules));
    });
}

bool EventRate::CheckMatch(std::string_view text, std::string_view pattern) {
    if (!Contains(pattern, "*")) return false;
    const auto pieces = Split(pattern, "*");
    if (!text.starts_with(pieces.front())) return false;
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        const std::size_t position = text.find(pieces[i]);
        // Two stars side by side leave an empty piece, which sets no condition.
        if (!pieces[i].empty() && (position == 0 || position == text.npos)) return false;
    }
    const std::string& last = pieces.back();
    // For level_3_end and level_*_end, the last piece _end is first found at 7, and 11 - 4 is 7,
    // so it matches.
    return last.empty() || (text.ends_with(last) && text.find(last) == text.size() - last.size());
}

}  // namespace Kleb::Brenic::GameData::Internal
