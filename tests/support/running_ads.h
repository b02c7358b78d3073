#pragma once

#include <gmock/gmock.h>

#include "brenic/core/user_data.h"
#include "brenic/monetization/ads.h"
#include "brenic/privacy/privacy_manager.h"
#include "engine/storage/prefs.h"
#include "support/running_framework.h"

namespace Testing {

/// A fixture for advertising and consent on the framework alone.
class RunningAds : public RunningFramework {
protected:
    /// Launches, and asks for consent as the game's boot does.
    void Start(const SettingValues& settings = {}, int progress = 10, double secondsAway = 0) {
        Launch(settings, secondsAway);
        Kleb::Brenic::Core::UserData::SetProgress(progress);
        consent = Kleb::Brenic::Privacy::PrivacyManager::AskConsentAsync(false);
        RunSeconds(1);
    }

    /// Presses a button of a popup or an ad, and lets the news of it arrive.
    static void Press(std::string_view name) {
        // An ad that is only just taking the focus would cancel the touch.
        RunFrames(2);
        TapObject(name);
        RunFrames(6);
    }

    /// One argument of each call of that name to the mediation SDK.
    std::vector<nlohmann::json> Mediation(const std::string& call, const std::string& argument = "unit") const {
        return Column(Journal("mediation", call), argument);
    }

    static std::vector<nlohmann::json> Column(const std::vector<nlohmann::json>& rows, const std::string& name) {
        std::vector<nlohmann::json> values;
        for (const auto& row : rows) values.push_back(row.at(name));
        return values;
    }

    Engine::SequenceHandle consent;
};

}  // namespace Testing
