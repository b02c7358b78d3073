#pragma once

#include "plix/ui/base/ui_button.h"

namespace Plix {

enum class RegularPlayState { Play = 0, LevelX = 1, NeedsInternet = 2, Loading = 3 };
enum class ComplexityTagOnButton { None = 0, Hard = 1, VeryHard = 2 };
ENGINE_ENUM_NAMES(ComplexityTagOnButton, None, Hard, VeryHard)

/// The big button of the main menu and the level-end screen. It shows whether the current level is ready, and can be
/// pressed while it is still entering.
class ButtonRegularPlay : public NamedButton<ButtonName::RegularPlay> {
public:
    Ref<Image> shadow;
    /// The name of the attention effect's template.
    std::string effectTemplate;
    Ref<SceneObject> effectParent;
    RegularPlayState regularPlayState = RegularPlayState::Play;

    // By the number that the player sees. Hard wins when both rules hold.
    static bool IsHardLevel(int level);
    static bool IsVeryHardLevel(int level);
    static ComplexityTagOnButton GetDifficultyTagOnButton(int levelOnUI);

    /// Plays the attention effect once.
    void PlayAnimation();

    void OnClick() override;
    void Reset() override;

protected:
    void OnEnable() override;

private:
    void OnInternetStatusChanged(bool isConnected);
    void ResolvePlayState();
    void SetPlayState(RegularPlayState state);
    void ResolveColor();
    static void StartLevel();
};

}  // namespace Plix
