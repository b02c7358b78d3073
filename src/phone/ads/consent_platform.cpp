/*
 * Simulates a consent platform, with its notice, its preferences and the stored choice for each
 * vendor. Initialize answers after a delay and opens the notice if consent applies and nothing is
 * stored. The notice either decides for all vendors at once or leads to the preferences, which
 * edit a draft. Both ways of deciding end in Decide, which stores the choices and tells the
 * listeners.
 */
#include "engine/runtime/device.h"
#include "engine/storage/prefs.h"
#include "engine/ui/controls.h"
#include "phone/kit/service.h"
#include "phone/kit/system_sheet.h"
#include "phone/kit/ui_thread.h"
#include "phone/modules.h"
#include "platform/sdk/didomi.h"

namespace Phone {
namespace {

using Listener = DidomiEventListener;
using Choices = std::map<std::string, bool>;

constexpr Service kService("consent");
/// In the application's preferences, so that a new installation is asked again.
constexpr const char* kChoicesKey = "ConsentPlatform.Vendors";
constexpr float kRowHeight = 110;

struct Vendor {
    const char* id;
    const char* objectName;
    const char* purpose;
};

// The identifiers are the keys of the stored choices, so changing one makes an earlier answer for
// that vendor disappear.
constexpr Vendor kVendors[] = {
    {"google", "ConsentAds", "Personalised ads"},
    {"googleana-4TXnJigR", "ConsentAnalytics", "Usage statistics"},
};

Choices AllChoices(bool enabled) {
    Choices choices;
    for (const Vendor& vendor : kVendors) choices[vendor.id] = enabled;
    return choices;
}

// Gives an entry only for vendors that have an answer. An empty map therefore means that the user
// has not been asked, which differs from a map of refusals.
Choices StoredChoices() {
    // Parsing without exceptions turns missing or broken text into a value that contains no
    // vendor, and the user is asked again.
    const Json stored = Json::parse(Prefs::GetString(kChoicesKey), nullptr, false);
    Choices choices;
    for (const Vendor& vendor : kVendors) {
        // Anything stored other than a true boolean counts as a refusal.
        if (stored.contains(vendor.id)) choices[vendor.id] = stored[vendor.id] == true;
    }
    return choices;
}

class SimulatedConsentPlatform : public Didomi {
public:
    void AddEventListener(Listener listener) override { _listeners.push_back(std::move(listener)); }

    void SetupUI() override {
        kService.Enter("setupUI");
        // Initialize reads this when its answer arrives, so SetupUI may still be called during the
        // start delay.
        _mayShowNotice = true;
    }

    void Initialize(const DidomiInitializeParameters& parameters) override {
        kService.Enter("initialize", {{"noticeId", parameters.noticeId}});
        const auto finish = [this] {
            // A failed start tells of the error alone: no Ready event and no notice.
            if (kService.Fails("initialize")) return Tell(&Listener::Error);
            Tell(&Listener::Ready);
            if (!_mayShowNotice || !ShouldUserStatusBeCollected()) return;
            _isNoticeOpen = true;
            Tell(&Listener::ShowNotice);
            OpenNotice();
        };
        kService.AnswerOnMainThread("initialize", finish,
                                    static_cast<float>(Settings::GetNumber("consent.start_delay")));
    }

    DidomiUserStatus GetCurrentUserStatus() override { return {Settings::Get("consent.regulation"), StoredChoices()}; }
    bool ShouldUserStatusBeCollected() override {
        // One stored answer is enough to stop the asking, even if the other vendor has none.
        return Settings::Get("consent.regulation") != "none" && StoredChoices().empty();
    }

    void ShowPreferences() override {
        kService.Enter("showPreferences");
        // The open sheet may be the notice. It is closed but still counts as open, so cancelling
        // the preferences brings it back.
        if (_sheet) _sheet->Close();
        OpenPreferences();
    }

private:
    void Tell(Action Listener::* event) const {
        // Each handler is copied into its call, which then does not depend on the list of
        // listeners staying as it is.
        for (const Listener& listener : _listeners) RunOnUiThread([handler = listener.*event] { handler(); });
    }

    void OpenNotice() {
        _sheet = SystemSheet::Show({
            .name = "ConsentNotice",
            .title = "We value your privacy",
            .message = Device::Get().productName +
                       " and its partners would like to store and read data on this device, to show personalised ads "
                       "and to learn how the game is played. You can play whatever you choose.",
            .buttons = {{"ConsentAgree", "Agree and close", [this] { Decide(AllChoices(true)); }},
                        {"ConsentDisagree", "Disagree and close", [this] { Decide(AllChoices(false)); }},
                        {"ConsentLearnMore", "Choose for myself", [this] { OpenPreferences(); }}},
            .style = Sheet::Style::Bottom,
        });
    }

    void OpenPreferences() {
        Tell(&Listener::ShowPreferences);
        // The switches work on a copy, so Cancel leaves the stored choices alone.
        _draft = StoredChoices();
        _sheet = SystemSheet::Show({
            .name = "ConsentPreferences",
            .title = "Privacy preferences",
            .message = "Choose what your data may be used for.",
            .buttons = {{"ConsentSave", "Save", [this] { ClosePreferences(true); }},
                        {"ConsentCancel", "Cancel", [this] { ClosePreferences(false); }}},
            .style = Sheet::Style::Bottom,
            .onBack = [this] { ClosePreferences(false); },
            .buildContent = [this](Node card) { AddSwitches(card); },
        });
    }

    void AddSwitches(Node card) {
        for (const Vendor& vendor : kVendors) {
            Toggle* toggle = Controls::MakeToggle(card.Child(vendor.objectName).Size(0, kRowHeight), vendor.purpose);
            // Looking up a vendor without an answer adds it to the draft as false. Its switch
            // starts off, and Save stores an answer for every vendor, touched or not.
            toggle->SetOn(_draft[vendor.id], false);
            toggle->onValueChanged += [this, id = vendor.id](bool enabled) { _draft[id] = enabled; };
        }
    }

    // Saving from the notice runs Decide, which ends the notice, so it is not opened again below.
    // Cancelling leaves the flag set and the notice returns, without a second ShowNotice event.
    void ClosePreferences(bool save) {
        if (save) Decide(_draft);
        Tell(&Listener::HidePreferences);
        if (_isNoticeOpen) OpenNotice();
    }

    void Decide(const Choices& choices) {
        kService.Record("decided", choices);
        // Stored before the listeners hear of the change, because GetCurrentUserStatus reads the
        // choices back from the preferences.
        Prefs::SetString(kChoicesKey, Json(choices).dump());
        Tell(&Listener::ConsentChanged);
        // Preferences opened without a notice must not report that one was hidden.
        if (std::exchange(_isNoticeOpen, false)) Tell(&Listener::HideNotice);
    }

    std::vector<Listener> _listeners;
    bool _mayShowNotice = false;
    /// Also while its preferences lie over it.
    bool _isNoticeOpen = false;
    Ref<SystemSheet> _sheet;
    Choices _draft;
};

}  // namespace

Module ConsentPlatformModule() {
    using namespace Settings;
    return {{"consent"},
            {
                {"sdk.consent", "on", "whether the build has the consent platform's SDK", Switch()},
                {"consent.regulation", "gdpr", "the law that the platform finds to apply: gdpr or none",
                 OneOf({"gdpr", "none"})},
                {"consent.start_delay", "0.2", "the seconds that the platform takes to load", Number(0, 3600)},
            },
            [] {
                if (GetBool("sdk.consent")) Didomi::Provide(std::make_unique<SimulatedConsentPlatform>());
            }};
}

}  // namespace Phone
