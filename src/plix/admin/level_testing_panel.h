#pragma once

#include "engine/render/camera.h"
#include "plix/admin/problematic_index.h"
#include "plix/gameplay/game_status.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// The form on which a tester judges the level being played. Sending it takes a picture of the level with a circle on
/// each reported item, keeps that in the admin folder, and uploads both to the QA server.
class LevelTestingPanel : public HubListener, public SingleInstance<LevelTestingPanel> {
public:
    std::string gameName = "Vondrel";

    // The form.
    Ref<SceneObject> panel;
    Ref<Button> sentButton;
    Ref<Label> levelOrderText, levelIdText, gameModeText;
    Ref<Dropdown> testerDropdown, levelScoreDropdown;
    Ref<InputField> levelCommentInputField;
    /// Has a ProblematicIndex.
    std::string rowTemplate;
    Ref<SceneObject> indexParent;

    // The picture. A copy of the level is put beside the camera.
    Ref<Camera> ssCamera;
    Ref<Label> ssVersionText, ssTesterMoreInfo, ssLevelOrderText, ssLevelIdText, ssGameModeText, ssLevelListText;
    Ref<Label> ssTester, ssLevelScore, ssLevelComment, ssProblematicIndexes;
    /// Has a Label below it.
    std::string circleTemplate;

    /// Only during play.
    void OpenPanel();
    void ClosePanel() { panel->SetActive(false); }
    void AddIndex();
    /// The last row.
    void RemoveIndex();
    void SentTestingForm();
    /// Uploads the form as it stands now, in the background.
    void SendDataToServer(const std::string& screenshotPath);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnGameStatusChanged(GameStatus status);
    LevelTestingReport ReadForm() const;
    void FillPictureTexts(const LevelTestingReport& report);
    SceneObject* CopyLevelWithCircles() const;
    Sequence CaptureAndSend(Ref<SceneObject> levelCopy, std::string path);

    int _testerIndex = 0;
    std::vector<Ref<ProblematicIndex>> _problematicIndexes;
};

}  // namespace Plix
