/*
 * Fills in, photographs and sends a tester's form about the current level. OpenPanel writes the
 * level's data into captioned labels, and ReadForm later takes the values back out of those
 * labels, so the captions must match on both sides. Sending reads the form for the picture's
 * texts, clones the level with circles on the reported items, and hands the clone to
 * CaptureAndSend. That sequence takes the shot, waits for the file, and then starts the upload,
 * which reads the form again. The rows in _problematicIndexes feed the circles, the picture's
 * texts and the report alike.
 */
#include "plix/admin/level_testing_panel.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/format.h"
#include "engine/render/drawables/shape_renderers.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "plix/admin/admin_tools.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/game_manager.h"
#include "plix/gameplay/gameplay_manager.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/level/mechanisms/base_prefab_holder.h"
#include "plix/services/actions.h"
#include "plix/services/sdk/sdk_manager.h"
#include "plix/services/strings.h"

namespace Plix {
namespace {

// These captions are written by OpenPanel and stripped by ReadForm; use the constants in both
// places, or the caption ends up in the report.
constexpr const char* kOrderCaption = "Level Order: ";
constexpr const char* kIdCaption = "Level Id: ";
constexpr const char* kModeCaption = "Game Mode: ";
constexpr Vec2 kCopyPosition{0, 1};
constexpr float kCircleScale = 2;

// Undoes the captioning: "Level Order: 12" gives "12".
std::string ValueIn(const Label* label, std::string_view caption) {
    return std::string(Trim(ReplaceAll(label->text, caption, "")));
}

/// Brings the found items back, and hides the in-game bar's overlays.
void ShowAsNew(SceneObject* level) {
    // Runs on the clone, so the level being played keeps its found items and overlays.
    for (const auto& item : level->RequireComponent<BasePrefabHolder>()->levelInfo.hiddenOrderedItemList) {
        item->Object()->SetActive(true);
    }
    for (auto* line : level->GetComponentsInChildren<LineRenderer>(true)) line->SetEnabled(false);
    for (auto* canvas : level->GetComponentsInChildren<Canvas>(true)) canvas->Object()->SetActive(false);
}

}  // namespace

void LevelTestingPanel::OnCreate() {
    SetInstance(this);
    ClosePanel();
    ssCamera->Object()->SetActive(false);
    // The choice is remembered here so that OpenPanel can put the same tester back each time.
    testerDropdown->onValueChanged += {this, [this](int index) { _testerIndex = index; }};
}

void LevelTestingPanel::OnEnable() {
    Listen(Actions::OnGameStatusChanged, {this, &LevelTestingPanel::OnGameStatusChanged});
}

void LevelTestingPanel::OnGameStatusChanged(GameStatus status) {
    if (status == GameStatus::MainMenu || status == GameStatus::LevelSuccess) ClosePanel();
}

void LevelTestingPanel::OpenPanel() {
    if (!GameManager::IsPlaying()) return Console::LogError("You are not in a level");
    // The explorer list counts its levels separately, so the order shown depends on the list mode.
    const ListMode listMode = LevelListMechanism::Instance()->GetListMode();
    const int order = listMode == ListMode::Explorer ? UserData::ExplorerLevel() : UserData::RegularLevel();
    levelIdText->text = kIdCaption + AdminTools::CurrentLevelId();
    levelOrderText->text = kOrderCaption + ToText(order);
    gameModeText->text = kModeCaption + ToText(listMode);

    testerDropdown->SetValue(_testerIndex);
    AdminTools::Refill(levelScoreDropdown, {"1", "2", "3", "4", "5"});
    while (!_problematicIndexes.empty()) RemoveIndex();
    // SentTestingForm switches the button off, and only opening the panel again switches it on, so
    // one opening sends one report.
    sentButton->interactable = true;
    panel->SetActive(true);
}

void LevelTestingPanel::AddIndex() {
    // A sorted copy, for the tester's convenience; the level's own list must keep its order, as it
    // runs parallel to the items. With realIndexes 7, 3, 5 the options read 3, 5, 7, which is why
    // a row finds its item by number and not by position.
    std::vector<int> indexes = GameplayManager::Instance()->levelAndInfo.levelInfo.realIndexes;
    std::ranges::sort(indexes);
    auto* row = Templates::Instantiate(rowTemplate, indexParent)->RequireComponent<ProblematicIndex>();
    for (const int index : indexes) row->indexDropdown->options.push_back(ToText(index));
    _problematicIndexes.emplace_back(row);
    // Last, because Init looks up the item for the selected option and so needs the options in
    // place.
    row->Init();
}

void LevelTestingPanel::RemoveIndex() {
    if (_problematicIndexes.empty()) return;
    // The row object is destroyed through the reference before that reference is dropped from the
    // list.
    _problematicIndexes.back()->Object()->Destroy();
    _problematicIndexes.pop_back();
}

LevelTestingReport LevelTestingPanel::ReadForm() const {
    LevelTestingReport report{.gameName = gameName,
                              .levelOrder = ValueIn(levelOrderText, kOrderCaption),
                              .levelId = ValueIn(levelIdText, kIdCaption),
                              .gameMode = ValueIn(gameModeText, kModeCaption),
                              .levelList = LevelListMechanism::levelListName(),
                              .tester = testerDropdown->SelectedText(),
                              .levelScore = levelScoreDropdown->SelectedText(),
                              .levelComment = levelCommentInputField->Text()};
    for (const auto& row : _problematicIndexes) report.problematicIndexesDetails.push_back(row->Detail());
    return report;
}

void LevelTestingPanel::SentTestingForm() {
    sentButton->interactable = false;
    // Read once for the picture's texts and the file name, so that the two agree.
    const LevelTestingReport report = ReadForm();
    FillPictureTexts(report);
    StartSequence(
        CaptureAndSend(CopyLevelWithCircles(), Files::Combine(Strings::LocalPaths::adminPath(), report.PictureName())));
}

void LevelTestingPanel::FillPictureTexts(const LevelTestingReport& report) {
    ssVersionText->text = "v" + Device::Get().version;
    ssTesterMoreInfo->text = Format("{} - {} - {}", Device::Get().model, SDKManager::Localization::GetLanguage(),
                                    SDKManager::Advertisement::Privacy::GetCountryCode());
    ssLevelOrderText->text = levelOrderText->text;
    ssLevelIdText->text = levelIdText->text;
    ssGameModeText->text = gameModeText->text;
    ssTester->text = "Tester: " + report.tester;
    ssLevelScore->text = "Level Score: " + report.levelScore;
    ssLevelComment->text = "Level Comment: " + report.levelComment;
    ssLevelListText->text = "Level List: " + report.levelList;

    std::vector<std::string> problems;
    // Gives for example "7: ColliderProblem, 9: ObjectsTooSmall". Without rows only the caption is
    // left.
    for (const auto& [number, problem] : report.problematicIndexesDetails) problems.push_back(number + ": " + problem);
    ssProblematicIndexes->text = "Problematic Indexes: " + Join(problems, ", ");
}

SceneObject* LevelTestingPanel::CopyLevelWithCircles() const {
    const SceneObject* level =
        GameplayManager::Instance()->levelAndInfo.level->Object()->GetComponentInParent<BasePrefabHolder>()->Object();
    // The clone goes under the camera's parent, away from the played level, and takes the level's
    // local scale with it, including a mirrored x.
    SceneObject* copy = level->Clone(ssCamera->Object()->Parent());
    copy->SetLocalPosition(kCopyPosition);
    // Comes before the circles are added, so that lines or canvases belonging to the circles are
    // not hidden with the rest.
    ShowAsNew(copy);

    for (const auto& row : _problematicIndexes) {
        const HiddenItem* item = row->Item();
        // A row whose number matches no target gets no circle, but it still appears in the report.
        if (!item) continue;
        SceneObject* circle = Templates::Instantiate(circleTemplate, copy);
        // The level may be mirrored, zoomed and dragged; the number must read the right way round all the same.
        circle->SetLocalPosition(level->ToLocal(item->Object()->Position()));
        // The circle's x scale takes the sign of the copy's. Under a mirrored copy with x of -1 it
        // becomes -2, and the product is positive again.
        circle->localScale = {std::copysign(kCircleScale, copy->localScale.x), kCircleScale};
        circle->GetComponentInChildren<Label>()->text = row->indexDropdown->SelectedText();
    }
    return copy;
}

Sequence LevelTestingPanel::CaptureAndSend(Ref<SceneObject> levelCopy, std::string path) {
    ssCamera->Object()->SetActive(true);
    // Leaves a frame between building the scene and shooting it, so that the new objects and
    // changed texts are ready to be drawn.
    co_await NextFrame();
    Bitmap picture = ssCamera->Capture(Screen::Get().width, Screen::Get().height);
    // The bitmap already holds the pixels, so the copy and the camera can go before the slower
    // save.
    levelCopy->Destroy();
    ssCamera->Object()->SetActive(false);

    // The upload reads the picture back from this path, so the file must be complete first.
    co_await AdminTools::SavePng(std::move(picture), path);
    SendDataToServer(path);
    // The upload has its own copy of the form by now, so closing the panel does not affect it.
    ClosePanel();
}

void LevelTestingPanel::SendDataToServer(const std::string& screenshotPath) {
    StartSequence(Upload(ReadForm(), screenshotPath));
}

}  // namespace Plix
