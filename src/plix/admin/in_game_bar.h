#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/drawables/shape_renderers.h"
#include "engine/ui/dropdown.h"
#include "plix/gameplay/game_status.h"
#include "plix/services/hub_event.h"

namespace Plix {

/// The strip of facts and tools that an admin sees over the game: which level this is, outlines of its hit boxes,
/// where taps land, a skip, the state of the ads, and previews of colour vision.
class InGameBar : public HubListener {
public:
    Ref<Label> levelNum, levelId, creatorName, levelComplexity, levelListVersion, levelCount;
    /// Only shown during a level.
    Ref<SceneObject> levelTestButton;
    /// A list of text rows; new ones are copies of the first.
    Ref<SceneObject> infoPanel;
    Ref<Label> interInfoText, rewardedInfoText, bannerInfoText;
    Ref<Dropdown> colorCorrectionDropdown;
    /// The template of a sprite that is one unit wide.
    std::string clickPreview;
    /// The template of an item's number. Its first child is the hidden mark of an item that the bar turns.
    std::string indexLabel;
    std::vector<Ref<SceneObject>> tempObjects;

    void ToggleInfo();
    void AddInfo(const std::string& text);
    /// Brings the level's facts and overlays up to date.
    void SetLevelForAdmin();
    /// Finds all that is left, one target after the other.
    void SkipLevel();
    bool IsSkipping() const { return _isSkipping; }

    // The overlays. While they are off, the two that outline a collider draw nothing.
    void ToggleColliders();
    void VisualizeBoxCollider(BoxCollider* boxCollider, int sortingOrder);
    void VisualizePolygonCollider(PolygonCollider* polygonCollider, int sortingOrder);
    /// Shows how far a tap at that point reaches, for `seconds` before it fades.
    void ShowClickPreview(Vec2 worldPoint, float seconds) const;
    void DestroyTempObjects();

protected:
    void OnEnable() override;
    void OnStart() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnGameStatusChanged(GameStatus status);
    void OnClickOnLevel(Vec2 worldPoint);
    void ShowAdStatus();
    Sequence Skip();

    void SetColliders();
    void AddIndexLabels();
    void ShowOutline(LineRenderer* line, std::vector<Vec2> corners, int sortingOrder);
    void DestroyOutlines();
    void DestroyIndexes();

    bool _isInfoOpen = false;
    bool _canShowColliders = false;
    bool _isSkipping = false;
    std::vector<Ref<LineRenderer>> _outlines;
    std::vector<Ref<SceneObject>> _indexes;
};

}  // namespace Plix
