// The bar's texts and the skip. What it draws on the picture is in in_game_bar_overlays.cpp.
#include "plix/admin/in_game_bar.h"

#include "brenic/monetization/ads.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "plix/admin/admin_tools.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/actions.h"
#include "plix/services/utility.h"
#include "plix/ui/theme/color_correction_handler.h"

namespace Plix {
namespace {

using Kleb::Brenic::Monetization::Ads;

constexpr float kSkipStepTime = 0.3f;

// Truncates before formatting, so 59.9 seconds show as 59 and not as 60.
std::string StatusOf(const char* name, const auto& ad) {
    return Format("{} => IsReady: {} TimeSinceLastImpression: {}", name, ad.IsReady(),
                  ToFixedText(std::trunc(ad.TimeSinceLastImpression()), 0));
}

}  // namespace

void InGameBar::OnEnable() {
    Listen(Actions::OnLevelStart, {this, &InGameBar::SetLevelForAdmin});
    Listen(Actions::OnGameStatusChanged, {this, &InGameBar::OnGameStatusChanged});
    Listen(Actions::OnClickOnLevel, {this, &InGameBar::OnClickOnLevel});

    // The bar has heard nothing while it was hidden.
    const GameStatus status = GameManager::Instance()->GetGameStatus();
    const bool isInLevel =
        status == GameStatus::Gameplay || status == GameStatus::LevelPaused || status == GameStatus::LevelFail;
    // Any other status is passed on as MainMenu, because OnGameStatusChanged ignores most of them
    // and would leave the texts of an earlier level standing.
    isInLevel ? SetLevelForAdmin() : OnGameStatusChanged(GameStatus::MainMenu);
}

void InGameBar::OnStart() {
    Utility::PopulateDropDownWithEnum<VisionTypeNames>(colorCorrectionDropdown);
    colorCorrectionDropdown->onValueChanged +=
        {this, [this](int) {
             // The profile is looked up by the option's name and not by its index. The options
             // come from the same enum, so the name is expected to parse.
             const auto vision = ParseEnum<VisionTypeNames>(colorCorrectionDropdown->SelectedText());
             ColorCorrectionHandler::Instance()->SetTestProfile(vision.value());
         }};
}

void InGameBar::OnDisable() {
    HubListener::OnDisable();
    // A skip that is cut short does not reach its own reset, and a flag left set would make
    // SkipLevel refuse from then on.
    _canShowColliders = _isSkipping = false;
    DestroyOutlines();
    DestroyIndexes();
}

void InGameBar::Update() {
    // The ads are asked only while their text is visible.
    if (interInfoText->Object()->IsActiveInHierarchy()) ShowAdStatus();
    const auto& touches = Input::Touches();
    // Only the first touch counts, and only in the frame in which it begins. It is announced as an
    // action in world coordinates, which this bar also listens to.
    if (!touches.empty() && touches.front().phase == TouchPhase::Began) {
        Actions::OnClickOnLevel(Camera::Main()->ScreenToWorld(touches.front().position));
    }
}

void InGameBar::ShowAdStatus() {
    interInfoText->text = StatusOf("Inter", Ads::Interstitial());
    rewardedInfoText->text = StatusOf("Rewarded", Ads::RewardedVideo());
    bannerInfoText->text = Format("Banner => OnScreen: {}", Ads::Banner().OnScreen());
}

void InGameBar::ToggleInfo() {
    _isInfoOpen = !_isInfoOpen;
    infoPanel->SetActive(_isInfoOpen);
}

void InGameBar::AddInfo(const std::string& text) {
    // The first row serves as the template, so the panel must have at least one child.
    infoPanel->Child(0)->Clone(infoPanel)->RequireComponent<Label>()->text = text;
}

// Can be called again during a level: the old outlines go first, the texts are overwritten, and
// the colliders are set up last.
void InGameBar::SetLevelForAdmin() {
    DestroyOutlines();
    levelTestButton->SetActive(true);
    const auto gameplay = GameplayManager::Instance();
    levelId->text =
        Format("Level Id: {}{}", AdminTools::CurrentLevelId(), gameplay->IsLevelReverse() ? " (Reverse)" : "");
    // These details belong to the regular list, so in other modes the labels are not touched here.
    if (GameManager::IsRegularMode()) {
        const auto list = LevelListMechanism::Instance();
        levelNum->text = list->GetListMode() == ListMode::Explorer
                             ? Format("Explorer Order: {}", UserData::ExplorerLevel())
                             : Format("Regular Order: {}", UserData::RegularLevel());
        creatorName->text = Format("Creator Name: {}", gameplay->levelAndInfo.level->creatorName);
        levelComplexity->text = Format("Level Complexity: {}", list->GetCurrentLevelInfo().complexity);
        levelListVersion->text = LevelListMechanism::levelListName();
        levelCount->text = Format("Level Count: {}", list->RegularLevelList().Count());
    }
    SetColliders();
}

void InGameBar::OnGameStatusChanged(GameStatus status) {
    // A pause or a failure changes nothing, so the facts and overlays stay until the level is won
    // or the menu returns.
    if (status != GameStatus::MainMenu && status != GameStatus::LevelSuccess) return;
    for (const auto& label : {levelNum, levelId, creatorName, levelComplexity, levelListVersion, levelCount}) {
        label->text.clear();
    }
    DestroyTempObjects();
    DestroyOutlines();
    DestroyIndexes();
    levelTestButton->SetActive(false);
}

void InGameBar::SkipLevel() {
    // The flag keeps a second press from starting a parallel skip.
    if (!_isSkipping && GameManager::IsPlaying()) StartSequence(Skip());
}

// Waits for the zoom to end, then asks for one target per round. The state is checked again before
// each round, so the loop ends as soon as the game stops playing, whatever the cause, and finds
// nothing at all if that happens during the zoom.
Sequence InGameBar::Skip() {
    _isSkipping = true;
    co_await AdminTools::ZoomOut();
    while (GameManager::IsPlaying()) {
        GameplayManager::Instance()->FindHOForSkipLevel();
        AdminTools::CloseHighlight();
        co_await WaitForSeconds(kSkipStepTime);
    }
    // Holds the flag for one more frame, so IsSkipping() is still true for code that reacts to the
    // end of the level in that frame.
    co_await NextFrame();
    _isSkipping = false;
}

}  // namespace Plix
