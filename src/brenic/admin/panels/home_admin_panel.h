#pragma once

#include "brenic/brenic.h"
#include "engine/ui/label.h"

namespace Kleb::Brenic::Admin {

/// The admin panel's main page: who this installation is, and a few actions on it.
class HomeAdminPanel : public Component {
public:
    // Filled once.
    Ref<Label> userGroupText, regionText, brenicVersionText, versionText, storeInfoText;
    // Filled whenever the page is shown.
    Ref<Label> levelText, fbIdText, idfaText, consentStatusText, networkStatusText;

    static void LogServiceStatus();
    static void DisableAdminForever();
    /// Erases the game's saved data, and keeps the framework's.
    static void ClearPlayerPrefsExclBrenic();
    static void SendIDFAMail();
    static void SetPenaltyValue(int value);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowNetworkStatus(bool reachable) { networkStatusText->text = reachable ? "OK" : "FAIL"; }
};

}  // namespace Kleb::Brenic::Admin
