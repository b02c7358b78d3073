/*
 * Labels the button with the lives that an ad gives, passes a click on to the Rewarded beside it,
 * and shows the refill as the reward. The music and the popup's closing wait for the refill's
 * callback.
 */
#include "plix/gameplay/lives/button_get3_lives.h"

#include "engine/core/format.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/gameplay/hints/rewarded.h"
#include "plix/gameplay/lives/health.h"
#include "plix/services/media/audio_handler.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/ui/ui_manager.h"

namespace Plix {

void ButtonGet3Lives::Reset() {
    // The number comes from LivesPerLevel and not from the button's name: with 4 lives per level,
    // "XX" in the translated text becomes 4.
    const std::string lives = ToText(GameplayManager::Instance()->LivesPerLevel());
    SetButtonTopState(ButtonTopState::SmallSizeTextAndAdIcon,
                      "<sprite=0>  " + ReplaceAll(SDKManager::Localization::GetText("GetXXLives"), "XX", lives));
}

void ButtonGet3Lives::OnClick() {
    if (_rewarded) _rewarded->ShowRewarded(ButtonName::Get3Lives);
}

void ButtonGet3Lives::Get3Lives() {
    // The lives are saved at the ad's success; the refill and the popup's closing only show them.
    GameplayManager::Instance()->RefreshHealth();
    Health::OnScreen().RefreshHealthWithAnimation([] {
        AudioHandler::Instance()->PlayMusic(MusicName::GameplayMusic);
        UIManager::Instance()->CloseActivePopupByButton(ButtonName::Get3Lives);
    });
}

}  // namespace Plix
