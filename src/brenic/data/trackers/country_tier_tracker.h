/*
 * Holds the table of country tiers, a stored mark that the tier event was sent, and the start call
 * that leads to the platform's tracker. CountryTierTracker::Init gets the implementation from
 * ReflectionHelper, and the placeholder's Init does nothing. The base neither looks up the country
 * nor checks the mark by itself; both are left to the implementation.
 */
#pragma once

#include <string_view>
#include <utility>

#include "brenic/core/reflection_helper.h"
#include "engine/storage/prefs.h"

namespace Kleb::Brenic::GameData {
namespace Internal {

/// What a platform needs to report how much a user's country is worth to advertisers.
class BaseCountryTierTracker {
public:
    // Codes are in lower case and in no sorted order, so a lookup must match the case and scan:
    // "us" gives 3, "de" 2 and "fr" 1. A country that is not listed has no tier here.
    static constexpr std::pair<std::string_view, int> kTierByCountry[] = {
        {"au", 2}, {"at", 2}, {"ca", 2}, {"de", 2}, {"nz", 2}, {"ch", 2}, {"gb", 2}, {"be", 1}, {"dk", 1},
        {"fi", 1}, {"fr", 1}, {"is", 1}, {"ie", 1}, {"jp", 1}, {"lu", 1}, {"mq", 1}, {"nl", 1}, {"no", 1},
        {"ru", 1}, {"sg", 1}, {"za", 1}, {"kr", 1}, {"se", 1}, {"ae", 1}, {"us", 3},
    };

    virtual ~BaseCountryTierTracker() = default;
    virtual void Init() = 0;

    // The mark lies in Prefs and so outlasts a restart; only the value 1 counts as sent.
    static void SetEventSent() { Prefs::SetInt(kEventSentKey, 1); }
    static bool IsEventSent() { return Prefs::GetInt(kEventSentKey) == 1; }

private:
    static constexpr std::string_view kEventSentKey = "BRX.CountryTier.EventSentAppsflyer";
};

class CountryTierTrackerPlaceholder : public BaseCountryTierTracker {
public:
    void Init() override {}
};

}  // namespace Internal

class CountryTierTracker {
public:
    static void Init() { ReflectionHelper::Service<Internal::BaseCountryTierTracker>().Init(); }
};

}  // namespace Kleb::Brenic::GameData
