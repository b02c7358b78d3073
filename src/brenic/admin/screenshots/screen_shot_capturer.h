#pragma once

#include <functional>
#include <string>
#include <vector>

#include "brenic/brenic.h"
#include "engine/time/sequence.h"

namespace Kleb::Brenic::Tools {

/// Saves what the game shows to the gallery, at each of the sizes that the stores ask for. The game stands still and
/// shows neither ads nor admin buttons meanwhile, and all is put back afterwards.
class ScreenShotCapturer {
public:
    struct Resolution {
        int width;
        int height;

        static constexpr Resolution Create(int width, int height) { return {width, height}; }
    };

    static constexpr std::string_view FILE_PREFIX = "screenshot";
    /// 1 keeps the pictures' transparency, and has the game remove its background.
    static constexpr std::string_view SS_REMOVE_BG_KEY = "BRX.RemoveBg.Active";
    static constexpr int kNoLevel = -1;

    // A start while a capture runs is ignored.
    static void CaptureScreenshots(std::string language);
    /// The menu and the levels that ScreenShotData lists for each language.
    static void CaptureAllScreenshots();

    static Sequence CaptureResolutions(std::string language, int level);
    static Sequence CaptureScreenShotsForLanguage(std::vector<int> levels, std::string language);
    static Sequence CaptureMenuScreenShots(int level, std::string language);
    static Sequence CaptureGameScreenShots(int level, std::string language);
    static Sequence CaptureScreenShots(int level, std::string sceneName, std::string language, bool waitMore);

    /// With such hooks the scene is reloaded for each size: what `save` gave before comes back through `reload`.
    /// A higher priority goes first.
    static void AddListener(const std::string& key, std::function<std::string()> save,
                            Delegate<const std::string&> reload, int priority);
    static void RemoveListener(const std::string& key);
    static void AddRemoveBgListener(Action callback);
    static void RemoveRemoveBgListener(const Action& callback);
    static void AddSetLevelListener(Delegate<int> before, Delegate<int> after);
    static void RemoveSetLevelListener(const Delegate<int>& before, const Delegate<int>& after);
    /// There is only one of these.
    static void AddSetLanguageListener(std::function<Sequence(std::string language)> function);
    static void RemoveSetLanguageListener();
};

}  // namespace Kleb::Brenic::Tools
