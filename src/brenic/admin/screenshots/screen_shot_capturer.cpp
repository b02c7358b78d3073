/*
 * Takes screenshots at a fixed list of screen sizes and saves them to the gallery. For each size
 * CaptureResolutions has the hooks save their state as text, changes the resolution, reloads the
 * scene if there are hooks, hands the texts back and writes the picture. CaptureAllScreenshots
 * repeats this for the configured languages and levels, menu first, with callbacks to set both.
 * Hooks, callbacks and the handle of the current run live in one shared state. Stage notes the
 * settings before a capture, and Restore has to be called to put them back.
 */
#include "brenic/admin/screenshots/screen_shot_capturer.h"

#include <algorithm>

#include "brenic/admin/admin_widgets.h"
#include "brenic/core/config/screen_shot_data.h"
#include "brenic/core/config/ui_elements.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/user_data.h"
#include "brenic/tools/native/native_gallery.h"
#include "engine/core/format.h"
#include "engine/core/workers.h"
#include "engine/render/camera.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"

namespace Kleb::Brenic::Tools {
namespace {

using Core::ScreenShotData;
using Core::UIElements;
using Core::Internal::CoroutineManager;
using Internal::ListenerControlExtensions::SafeInvoke;
using Resolution = ScreenShotCapturer::Resolution;
using SavedTexts = OrderedMap<std::string, std::string>;

constexpr Resolution kResolutions[] = {{1080, 1920}, {1242, 2688}, {1242, 2208}, {2048, 2732}};
constexpr float kFastForward = 100;
constexpr float kSettleSeconds = 1;

struct Hook {
    std::string key;
    std::function<std::string()> save;
    Delegate<const std::string&> reload;
    int priority;
};

struct CapturerState {
    /// Highest priority first.
    std::vector<Hook> hooks;
    Event<> _removeBackground;
    Event<int> _setLevelBefore;
    Event<int> _setLevelAfter;
    std::function<Sequence(std::string)> _setLanguage;
    SequenceHandle running;
};

CapturerState& State() { return Static<CapturerState>(); }

// A request made during a run is dropped, not queued. Both public entry points come through here,
// so a single capture and a full run cannot overlap.
void StartUnlessRunning(Sequence capture) {
    if (!State().running.IsRunning()) State().running = CoroutineManager::Invoke(std::move(capture));
}

// The first wait may just finish the frame already under way; the second makes sure that a whole
// frame has passed since the change.
Sequence TwoFrames() {
    co_await EndOfFrame();
    co_await EndOfFrame();
}

Sequence SetTimeScale() {
    while (true) {
        // Set again in each frame, so a scale that the game sets for itself while loading does not
        // last.
        Time::SetTimeScale(kFastForward);
        co_await NextFrame();
    }
}

/// Keeps the game running at full speed for as long as it lives.
struct FastForward {
    // Stops the keeper but leaves the scale at 100, so whoever ends the fast-forward has to set
    // the scale that should follow.
    ~FastForward() { keeper.Stop(); }
    const SequenceHandle keeper = CoroutineManager::Invoke(SetTimeScale());
};

/// What a capture changes, so that it can be put back.
class Stage {
public:
    // The fields below are initialised before this body runs, so they hold the screen size, time
    // scale and button state from before the changes made here.
    Stage() {
        Time::SetTimeScale(0);
        UIElements::ScreenShotButton()->SetActive(false);
        UIElements::AdminPanelButton()->SetActive(false);
        Core::UserData::SuppressAds(true);
    }

    // Leaves the screen size alone: the caller has to return to the recorded one itself.
    void Restore() const {
        UIElements::ScreenShotButton()->SetActive(true);
        UIElements::AdminPanelButton()->SetActive(_adminButtonActive);
        Core::UserData::SuppressAds(false);
        Time::SetTimeScale(_timeScale);
    }

    const Resolution screen{Screen::Get().width, Screen::Get().height};

private:
    const float _timeScale = Time::TimeScale();
    const bool _adminButtonActive = UIElements::AdminPanelButton()->IsActiveSelf();
};

SavedTexts PerformSaveActionsByPriority() {
    SavedTexts texts;
    // Walks a copy, so a callback may add or remove listeners without disturbing the loop. A hook
    // without a save function is recorded with an empty text.
    for (const Hook& hook : std::vector(State().hooks)) texts[hook.key] = hook.save ? hook.save() : "";
    return texts;
}

void PerformReloadActionsByPriority(SavedTexts texts) {
    // The hooks may have changed since the save, as the scene has been reloaded in between. One
    // whose key was not saved gets an empty text.
    for (const Hook& hook : std::vector(State().hooks)) SafeInvoke(hook.reload, texts[hook.key]);
}

Task<SavedTexts> Resize(Resolution size) {
    // Saved before anything changes, because the reload below discards the scene's state.
    const SavedTexts texts = PerformSaveActionsByPriority();
    co_await TwoFrames();
    NativeGallery::SetScreenResolution(size.width, size.height);
    co_await TwoFrames();
    // Without hooks nothing could restore the state after a reload, so the scene is kept as it is.
    if (State().hooks.empty()) co_return texts;
    {
        // The inner block ends the fast-forward before the time scale is set to 0; otherwise its
        // keeper would raise the scale again on the next frame.
        const FastForward fastForward;
        co_await Scenes::Load(Scenes::Active().name);
        // Real time, since scaled time runs a hundred times faster here: a wait of 2 seconds would
        // be over in 0.02.
        co_await WaitForSecondsRealtime(ScreenShotData::Instance().ReloadTime);
    }
    Time::SetTimeScale(0);
    co_return texts;
}

Sequence SavePicture(std::string language, int level, bool transparent) {
    co_await TwoFrames();
    if (transparent) SafeInvoke(State()._removeBackground);
    // Lets a frame be drawn with the background removed before the screen is read.
    co_await EndOfFrame();
    Bitmap picture = CaptureScreen();
    // Taken from the picture itself, and before the picture is moved to the worker below.
    const std::string size = Format("{}x{}", picture.width, picture.height);
    co_await EndOfFrame();

    const Bytes png = co_await RunOnWorker([picture = std::move(picture), transparent]() mutable {
        // Pixels are four bytes with alpha last, so bytes 3, 7, 11 and so on are made opaque. A
        // transparent picture keeps its alpha. Encoding happens on the worker as well, away from
        // the game's own thread.
        for (std::size_t i = 3; !transparent && i < picture.pixels.size(); i += 4) picture.pixels[i] = 0xFF;
        return std::move(picture).EncodePng();
    });
    const std::string name =
        Format("{}_{}_{}_{}{}{}.png", ScreenShotCapturer::FILE_PREFIX, size, DateTime::Now().ToText("yyyyMMdd_HHmmss"),
               language, level == ScreenShotCapturer::kNoLevel ? "" : Format("_level{}", level),
               transparent ? "_transparent" : "");
    Console::Log("Saving screenshot: " + name);
    NativeGallery::SaveImageToGallery(png, static_cast<int>(png.size()), name);
}

Sequence CaptureAllScreenshotsInOrder() {
    const float timeScale = Time::TimeScale();
    for (const auto& [language, levelText] : ScreenShotData::Instance().LanguageDict()) {
        // A language without levels is skipped, menu picture included.
        if (levelText.empty()) continue;
        std::vector<int> levels;
        // The text is a list separated by commas: 3,7 stands for levels 3 and 7.
        for (const std::string& part : Split(levelText, ",")) levels.push_back(ParseInt(part).value());
        co_await ScreenShotCapturer::CaptureScreenShotsForLanguage(levels, ToText(language));
        // The fast-forward within the call leaves its own scale behind, so the one from before the
        // run is set again.
        Time::SetTimeScale(timeScale);
        co_await WaitForSecondsRealtime(kSettleSeconds);
        Admin::LoadSceneOrComplain(ScreenShotData::Instance().MenuSceneName);
        co_await WaitForSecondsRealtime(kSettleSeconds);
    }
}

}  // namespace

void ScreenShotCapturer::CaptureScreenshots(std::string language) {
    StartUnlessRunning(CaptureResolutions(std::move(language), kNoLevel));
}

void ScreenShotCapturer::CaptureAllScreenshots() { StartUnlessRunning(CaptureAllScreenshotsInOrder()); }

Sequence ScreenShotCapturer::CaptureResolutions(std::string language, int level) {
    const Stage stage;
    // Read once, so that the pictures of one capture agree even if the setting is switched
    // meanwhile.
    const bool transparent = Prefs::GetInt(SS_REMOVE_BG_KEY) == 1;
    try {
        for (const Resolution size : kResolutions) {
            // The texts go back after the reload and before the picture, so that it shows the
            // restored state.
            PerformReloadActionsByPriority(co_await Resize(size));
            co_await SavePicture(language, level, transparent);
        }
        co_await Resize(stage.screen);
    } catch (const std::exception& error) {
        Console::LogException(error);
        // A handler cannot contain co_await, so Resize is not available here and the size is set
        // directly. Restore below then runs after success and failure alike.
        NativeGallery::SetScreenResolution(stage.screen.width, stage.screen.height);
    }
    stage.Restore();
}

Sequence ScreenShotCapturer::CaptureScreenShotsForLanguage(std::vector<int> levels, std::string language) {
    // The local copy keeps the function alive while its sequence runs, even if the listener is
    // removed in the meantime.
    if (const auto setLanguage = State()._setLanguage) co_await setLanguage(language);
    const FastForward fastForward;
    // The menu is taken once, at the first level. For 3,7 the order is menu at 3, game at 3, game
    // at 7. The list must not be empty, or at throws.
    co_await CaptureMenuScreenShots(levels.at(0), language);
    for (const int level : levels) co_await CaptureGameScreenShots(level, language);
}

Sequence ScreenShotCapturer::CaptureMenuScreenShots(int level, std::string language) {
    return CaptureScreenShots(level, ScreenShotData::Instance().MenuSceneName, std::move(language), true);
}

Sequence ScreenShotCapturer::CaptureGameScreenShots(int level, std::string language) {
    return CaptureScreenShots(level, ScreenShotData::Instance().GameSceneName, std::move(language), false);
}

Sequence ScreenShotCapturer::CaptureScreenShots(int level, std::string sceneName, std::string language, bool waitMore) {
    // Runs before the load, so the new scene can already start with this level; its counterpart
    // below runs once the scene has had time to load.
    SafeInvoke(State()._setLevelBefore, level);
    co_await TwoFrames();
    Admin::LoadSceneOrComplain(sceneName);
    co_await WaitForSecondsRealtime(ScreenShotData::Instance().ReloadTime);
    if (waitMore) co_await WaitForSecondsRealtime(kSettleSeconds);
    SafeInvoke(State()._setLevelAfter, level);
    co_await TwoFrames();
    co_await CaptureResolutions(language, level);
}

void ScreenShotCapturer::AddListener(const std::string& key, std::function<std::string()> save,
                                     Delegate<const std::string&> reload, int priority) {
    // Registering a key again replaces its hook, which keeps the keys unique for the saved texts.
    RemoveListener(key);
    auto& hooks = State().hooks;
    // The list is kept in descending order, and a new hook goes behind those of equal priority:
    // adding a 3 to 5, 3, 1 puts it just before the 1.
    hooks.insert(std::ranges::upper_bound(hooks, priority, std::greater(), &Hook::priority),
                 {key, std::move(save), std::move(reload), priority});
}

void ScreenShotCapturer::RemoveListener(const std::string& key) {
    std::erase_if(State().hooks, [&](const Hook& hook) { return hook.key == key; });
}

void ScreenShotCapturer::AddRemoveBgListener(Action callback) { State()._removeBackground += std::move(callback); }
void ScreenShotCapturer::RemoveRemoveBgListener(const Action& callback) { State()._removeBackground -= callback; }

void ScreenShotCapturer::AddSetLevelListener(Delegate<int> before, Delegate<int> after) {
    State()._setLevelBefore += std::move(before);
    State()._setLevelAfter += std::move(after);
}

void ScreenShotCapturer::RemoveSetLevelListener(const Delegate<int>& before, const Delegate<int>& after) {
    State()._setLevelBefore -= before;
    State()._setLevelAfter -= after;
}

void ScreenShotCapturer::AddSetLanguageListener(std::function<Sequence(std::string)> function) {
    // There is room for one function, so a later registration replaces the earlier one, unlike the
    // events above, which collect their listeners.
    State()._setLanguage = std::move(function);
}
void ScreenShotCapturer::RemoveSetLanguageListener() { State()._setLanguage = nullptr; }

}  // namespace Kleb::Brenic::Tools
