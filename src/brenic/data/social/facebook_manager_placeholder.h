/*
 * Answers the social calls without any SDK: events are only noted in the log, a login ends at once
 * as failed and a logout at once as done. Callers run on through their usual callbacks, except for
 * the profile request, which throws.
 */
#pragma once

#include <stdexcept>

#include "brenic/core/log.h"
#include "brenic/data/social/base_facebook_manager.h"

namespace Kleb::Brenic::Data {

/// Stands in when the build has no social SDK.
class FacebookManagerPlaceholder : public GameData::Internal::BaseFacebookManager {
public:
    void Init() override {}
    void LogEvent(const std::string& name) override { Refuse("log " + name + " event to"); }
    // Goes through LogEvent, so the log reads "Cannot log ad impression event to Facebook SDK.
    // Reason: Placeholder"; the revenue is dropped.
    void LogAdImpression(float) override { LogEvent("ad impression"); }

    void Login(LoginCallback callback) override {
        Refuse("login to");
        // The empty id marks a failed login, so the caller is not left waiting.
        callback("");
    }

    void Logout(const Action& callback) override {
        Refuse("logout from");
        callback();
    }

    void GetUserNameAndPicture(ProfileCallback) override {
        throw std::logic_error("The user's name and picture come only from the social SDK, which this build has not");
    }
    bool IsLoggedIn() const override { return false; }

private:
    static void Refuse(const std::string& what) {
        Log::Info(Tag::DATA, "Cannot " + what + " Facebook SDK. Reason: Placeholder");
    }
};

}  // namespace Kleb::Brenic::Data
