#pragma once

#include <string>
#include <vector>

#include "engine/render/drawables/sprite_renderer.h"
#include "plix/gameplay/game_status.h"
#include "plix/services/hub_event.h"
#include "plix/ui/ui_names.h"

namespace Plix {

class CanvasTutorial;

/// What a highlight points at and says.
struct Highlight {
    /// Lifted above the overlay.
    std::vector<Ref<SceneObject>> highlightedItems;
    /// Already localized.
    std::string tutorialText;
    bool onTapClose = true;
    /// Of the arrow, in the world.
    Vec2 position{0};
    /// Where the arrow points.
    Direction direction = Direction::Down;
    /// Puts the text above the arrow instead of below it.
    bool panelUp = true;
    /// Runs once the highlight has closed.
    Action callback;
    /// Seconds; 0 or less is none. Only a highlight that closes on a tap has one.
    float timeOut = 0;
    /// The items are sprites of the picture: no arrow shows, and play goes on.
    bool isSprite = false;

    /// For a widget, with the arrow `offset` world units away on one axis and pointing back at it.
    static Highlight On(SceneObject* widget, std::string text, Vec2 offset);
};

/// Teaches by pointing: a dim overlay with an arrow and a text, and two animated hands. It also leads the player
/// through the first level.
class TutorialManager : public HubListener, public SingleInstance<TutorialManager> {
public:
    Ref<SpriteRenderer> mainHand;
    Ref<SpriteRenderer> zoomHand;
    std::vector<Sprite> handSprites;
    std::vector<Sprite> zoomSprites;
    /// A highlight shows, or is still fading out.
    bool isTutorialActive = false;
    /// Set it while a highlight shows to have that closed with the next frame.
    bool canCloseTutorial = false;

    static bool IsTutorialLevel();
    /// Starts the lesson afresh on the tutorial level.
    void OnLevelInitializeStart();

    /// Takes the place of a highlight that is showing.
    void OpenHighlightTutorial(Highlight highlight);
    void CloseHighlightTutorial();

    void OpenTutorialHand(Vec2 position, float degrees = 0);
    void OpenZoomHand(Vec2 position);
    /// Also restarts the idle timer.
    void CloseHands();
    /// Shows the frames in turn, `step` seconds each, until the renderer's object is hidden.
    static Sequence PlaySpriteSheet(Ref<SpriteRenderer> renderer, std::vector<Sprite> frames, float step, bool isYoyo);

protected:
    void OnCreate() override { SetInstance(this); }
    void OnEnable() override;
    void Update() override;

private:
    /// How a lifted object was sorted before.
    struct SortingOrderInfo {
        Ref<SceneObject> obj;
        int sortingOrder = 0;
        bool overrideSorting = false;
    };

    // The highlight.
    void LiftSprite(SceneObject* item);
    void LiftWidget(SceneObject* item);
    void RestoreLiftedItems();
    void OnOverlayClosed();

    // The first level.
    void StatusChanged(GameStatus status);
    Sequence NewSystemTutorial();
    Sequence GuidedFinds();
    Sequence ZoomLesson();
    Sequence CenterThirdTarget();
    Sequence HintLesson();
    Sequence ItemBarLesson();
    Sequence FinalPhase();
    void HintTarget(int index);
    void TickIdleHand();
    Sequence ShowHighlight(Highlight highlight);

    std::vector<SortingOrderInfo> _sortingOrderInfos;
    /// The copy of an item that cannot leave its sorting group.
    Ref<SceneObject> _zoomTutorialTempItem;
    bool _onTapClose = false;
    bool _isTimeOut = false;
    bool _isClosing = false;
    float _timeOutTime = 0;
    /// Seconds since the highlight opened.
    float _highlightCooldown = 0;
    SequenceHandle _mainHandSequence;
    SequenceHandle _zoomHandSequence;
    SequenceHandle _tutorialLevelSequence;
    bool _hasLessonStarted = false;
    float _idleTime = 0;
};

}  // namespace Plix
