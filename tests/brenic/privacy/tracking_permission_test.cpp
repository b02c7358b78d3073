/*
 * Tests the system's tracking permission: the popups that prepare for its prompt, the waiting of
 * the consent platform, and the reminders after a refusal. The fixture puts its own platform and
 * popup objects into the statics that the app reads, then starts the app. A test changes the
 * platform's status or calls a kept callback to play the user's part, and reads events and popup
 * counts. Each Begin replaces both objects, so pointers from an earlier one must not be used.
 */
#include "brenic/core/config/developer_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/tracking/app_pause_tracker.h"
#include "brenic/monetization/ad_callbacks.h"
#include "brenic/privacy/native_consent_beggar.h"
#include "brenic/privacy/native_consent_manager.h"
#include "brenic/privacy/popups/pre_att_popups.h"
#include "brenic/privacy/tcf_manager.h"
#include "engine/runtime/application.h"
#include "engine/ui/layout.h"
#include "engine/ui/node.h"
#include "support/running_ads.h"

namespace {

using namespace Engine;
using namespace Kleb::Brenic;
using namespace Kleb::Brenic::Privacy;
using Privacy::Internal::BaseNativeConsent;
using testing::ElementsAre;
using Tools::Internal::BaseNativeConsentBeggar;

/// A platform that has a permission prompt, as Android has not.
struct PromptingPlatform : BaseNativeConsent {
    // The queries below all derive from this one field, so a test moves the whole platform by
    // assigning it and they cannot disagree.
    Status status = Status::NotDetermined;
    // Empty until the app asks for the prompt, which is how tests see that it was opened; calling
    // it gives the user's answer.
    Delegate<Status> openPrompt;

    Status AuthorizationStatus() const override { return status; }
    bool FlowCompleted() const override { return status != Status::NotDetermined; }
    bool PromptRequired() const override { return !FlowCompleted(); }
    bool IsPopupShownBefore() const override { return FlowCompleted(); }
    // Answers within the call, so the identifier is there without running a frame.
    void GetAdIdAsync(AdIdCallback callback) override { callback("prompted", true, ""); }
    void NativeConsentOptIn(Delegate<Status> callback) override { openPrompt = callback; }
};

struct RecordedPopups : BaseNativeConsentBeggar {
    // One entry for each popup shown, so the size is the number of popups and an entry can be
    // called later as a press on the positive button.
    std::vector<Action> positiveAnswers;

    void ShowEnableTrackingPopup(const std::string&, const std::string&, Action positive, Action) override {
        positiveAnswers.push_back(positive);
    }
};

class TrackingPermission : public Testing::RunningAds {
protected:
    // Ends 0.5 seconds after the start. The platform, the popups and the configuration all have to
    // be in place before Application::Start, or start-up would run without them.
    void Begin(AuthorizationStatus status, const std::vector<std::string>& preparations = {}) {
        Install({{"remote.BRX_tracking_enable_popup", R"({"start_level":5,"interval":4,"stop_level":30})"}});
        // The static takes ownership; the member is a plain pointer for the test's use and dangles
        // once the next Begin resets the static.
        Static<std::unique_ptr<BaseNativeConsent>>().reset(platform = new PromptingPlatform());
        Static<std::unique_ptr<BaseNativeConsentBeggar>>().reset(popups = new RecordedPopups());
        platform->status = status;
        DeveloperData::Instance().PreATTPopupActive = true;
        ResourceData::Instance().PreATTPopups = preparations;
        Application::Start();
        RunSeconds(0.5);
    }

    void BeginAndConsent(AuthorizationStatus status) {
        Begin(status);
        PrivacyManager::AskConsent(false);
        RunSeconds(1);
    }

    // Returns the total since the last Begin, not the number added by this ad, so a result equal
    // to the previous one means that no popup was shown.
    std::size_t PopupsAfterAdAt(int progress) const {
        UserData::SetProgress(progress);
        Monetization::AdCallbacks::RaiseInterstitialDismissed();
        return popups->positiveAnswers.size();
    }

    PromptingPlatform* platform = nullptr;
    RecordedPopups* popups = nullptr;
};

TEST_F(TrackingPermission, EveryKindOfPreparationLeadsToThePrompt) {
    // A null button marks the cases in which the prompt opens with no press.
    const struct {
        std::vector<std::string> popups;
        const char* button;
    } kCases[] = {{{"PreATTPopup"}, "PreATTContinue"},
                  {{"PreATTNativePopup"}, "Positive"},
                  {{"PreATTEmptyPopup"}, nullptr},
                  {{""}, nullptr},
                  {{}, nullptr}};
    for (const auto& [preparations, button] : kCases) {
        Begin(AuthorizationStatus::NotDetermined, preparations);
        EXPECT_EQ(bool(platform->openPrompt), !button);
        if (button) Press(button);
        EXPECT_TRUE(platform->openPrompt);
        EXPECT_FALSE(Shown("PreATTPopup"));
    }
    // Five cases give three events, which matches the three that name a popup; an empty name and
    // an empty list report nothing.
    EXPECT_EQ(Events("pre_att_shown").size(), 3u);
}

TEST_F(TrackingPermission, TheConsentPlatformAndTheIdentifierWaitForThePermission) {
    Begin(AuthorizationStatus::NotDetermined);
    EXPECT_TRUE(PrivacyManager::LoaderHoldRequired());
    EXPECT_FALSE(TCFManager::IsLoaded());

    // The assignment inside the argument sets the platform's status before the callback runs, so
    // code that asks the platform again gets the same answer.
    platform->openPrompt(platform->status = AuthorizationStatus::Authorized);
    EXPECT_FALSE(PrivacyManager::LoaderHoldRequired());
    EXPECT_TRUE(TCFManager::IsLoaded());
    EXPECT_EQ(PrivacyManager::GetIDFA(), "prompted");
    EXPECT_THAT(Column(Events("att_status_changed"), "status"), ElementsAre("Authorized"));
}

TEST_F(TrackingPermission, ARefusalIsAskedAboutAtIntervalsUntilTheUserComesBackWithConsent) {
    BeginAndConsent(AuthorizationStatus::Denied);
    // With start level 5, interval 4 and stop level 30: 4 is too early, 5 shows the first popup, 8
    // is only three levels on, 9 shows the second, and 30 has reached the stop.
    EXPECT_EQ(PopupsAfterAdAt(4), 0u);
    EXPECT_EQ(PopupsAfterAdAt(5), 1u);
    EXPECT_EQ(PopupsAfterAdAt(8), 1u);
    EXPECT_EQ(PopupsAfterAdAt(9), 2u);
    EXPECT_EQ(PopupsAfterAdAt(30), 2u);

    popups->positiveAnswers.back()();
    // The status changes before the app goes to the background, so that it is found changed when
    // the app returns.
    platform->status = AuthorizationStatus::Authorized;
    Background(5);
    RunFrames(2);
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    EXPECT_EQ(Events("tracking_popup_accepted").size(), 1u);

    // Two more starts with the permission given add one event between them, not one each.
    BeginAndConsent(AuthorizationStatus::Authorized);
    BeginAndConsent(AuthorizationStatus::Authorized);
    EXPECT_EQ(Events("tracking_popup_accepted").size(), 2u);
}

TEST_F(TrackingPermission, ThePopupSpreadsItsRowsOverATallScreen) {
    Launch();
    // The empty column is a case of its own: with no rows to spread, the spacing still has to come
    // out as 15.
    for (const auto& [rows, spacing] : {std::pair{4, 78.6f}, {0, 15.0f}}) {
        const Node column = Node::Root("Column").Column(0);
        for (int i = 0; i < rows; ++i) column.Child("Row");
        // Added after the rows, and the spacing is read with no frame in between, so the fitter
        // has to do its work as it is added.
        column.Add<PreATTContentSizeFitter>();
        EXPECT_NEAR(column.Get<LayoutGroup>()->spacing.y, spacing, 0.01);
    }
}

}  // namespace
