#include "engine/runtime/application.h"

#include <filesystem>

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/format.h"
#include "engine/core/workers.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/text/text_layout.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr double kVirtualFrameSeconds = 1.0 / 60;
// Decoded pictures are tens of megabytes and live a few frames. Left to itself the allocator raises its threshold for
// mapping a block of its own to the largest block freed so far, and then keeps the freed pictures in its heap, where
// they count against the game's memory for the rest of the run.
constexpr int kLeastMappedBytes = 1 << 20;
// Fixing that threshold leaves the one for giving back the top of the heap at its small default. The graphics driver
// then gives back, and asks again for, a few hundred kilobytes in every frame that it draws, and every page that comes
// back faults anew. Blocks up to the mapped size come from the heap, so as much stays free at its top.
constexpr int kLeastTrimmedBytes = kLeastMappedBytes;

struct ApplicationState {
    ~ApplicationState() {
        if (lockFile >= 0) close(lockFile);
    }

    std::array<Event<>, 3> loadPoints;
    Event<> frameEnded;
    Event<> shuttingDown;
    int covers = 0;
    int leaves = 0;
    int focusTakers = 0;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    int targetFrameRate = 30;
    int lockFile = -1;
};

ApplicationState& State() { return Static<ApplicationState>(); }

void SendFocus(bool focused) {
    if (std::exchange(State().focused, focused) != focused) World::Get().SendFocus(focused);
}

void SendPauseAndFocus() {
    ApplicationState& state = State();
    const bool paused = state.covers > 0;
    const bool focused = !paused && state.focusTakers == 0;
    if (!focused) SendFocus(false);
    if (std::exchange(state.paused, paused) != paused) {
        Input::CancelFingers();
        World::Get().SendPause(paused);
    }
    if (focused) SendFocus(true);
}

void LockDataFolder(const std::string& folder) {
    const int file = State().lockFile = open((folder + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) throw std::runtime_error(Format("The data folder {} cannot be written: {}", folder, strerror(errno)));
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        throw std::runtime_error(Format("Another game is using the data folder {}", folder));
    }
}

}  // namespace

Paths& Paths::Get() {
    struct Holder {
        Holder() {
            paths.assets = fs::read_symlink("/proc/self/exe").parent_path() / "assets";
            paths.shippedData = paths.assets + "/shipped";
        }
        Paths paths;
    };
    return Static<Holder>().paths;
}

Event<>& Application::At(LoadPoint point) { return State().loadPoints.at(static_cast<std::size_t>(point)); }
Event<>& Application::FrameEnded() { return State().frameEnded; }
Event<>& Application::ShuttingDown() { return State().shuttingDown; }

void Application::Cover() { ++State().covers; }
void Application::Uncover() { --State().covers; }
void Application::Leave() {
    ++State().leaves;
    Cover();
}
void Application::ComeBack() {
    --State().leaves;
    Uncover();
}
bool Application::IsAway() { return State().leaves > 0; }
void Application::TakeFocus() { ++State().focusTakers; }
void Application::ReturnFocus() { --State().focusTakers; }
bool Application::IsPaused() { return State().paused; }
bool Application::IsFocused() { return State().focused; }
void Application::Quit() { State().quitRequested = true; }
bool Application::IsQuitRequested() { return State().quitRequested; }
std::int64_t Application::AllocatedMemory() {
    const auto heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

void Application::Open(const std::string& dataFolder) {
    // Before the game allocates much, and in every host of it.
    mallopt(M_MMAP_THRESHOLD, kLeastMappedBytes);
    mallopt(M_TRIM_THRESHOLD, kLeastTrimmedBytes);
    // Before any lock of the game's is held, since the font library takes locks of its own as it starts.
    TextLayout::LoadFonts();
    Paths& paths = Paths::Get();
    paths.data = fs::absolute(fs::path(dataFolder) / "files").lexically_normal().parent_path();
    paths.persistentData = paths.data + "/files";
    paths.temporaryCache = paths.data + "/cache";
    for (const std::string& folder : {paths.persistentData, paths.temporaryCache}) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error)
            throw std::runtime_error(Format("The data folder {} cannot be written: {}", paths.data, error.message()));
    }
    LockDataFolder(paths.data);
}

void Application::Start(const std::string& firstScene) {
    if (!firstScene.empty()) {
        Scenes::Load(firstScene);
    } else if (Scenes::Count() > 0) {
        Scenes::Load(0);
    }
    RaiseGuarded(At(LoadPoint::BeforeSplash));
    RaiseGuarded(At(LoadPoint::BeforeFirstScene));
    Scenes::FinishLoads();
    RaiseGuarded(At(LoadPoint::AfterFirstScene));
}

void Application::RunFrame(const Action& draw) {
    if (Clock::IsVirtual()) {
        Workers::Settle();
        Clock::Skip(kVirtualFrameSeconds);
    }
    Clock::BeginFrame(State().covers > 0);
    SendPauseAndFocus();
    const bool paused = IsPaused();
    World& world = World::Get();

    Workers::RunPosted();
    if (!paused) Scenes::FinishLoads();
    Input::BeginFrame(IsFocused());
    EventSystem::Update();
    world.Update(paused);
    Tweens::Update(paused);
    Sequences::Resume(paused);
    world.LateUpdate(paused);
    Guarded(Layout::RebuildAll);
    Guarded(draw);
    Sequences::ResumeAtEndOfFrame(paused);
    world.EndFrame();
    RaiseGuarded(State().frameEnded);
}

void Application::Shutdown() {
    World& world = World::Get();
    Cover();
    SendPauseAndFocus();
    world.SendQuit();
    world.DestroySceneObjects(true);
    Sequences::StopAll();
    world.EndFrame();
    world.FreeDestroyed();
    RaiseGuarded(State().frameEnded);
    RaiseGuarded(State().shuttingDown);
    Workers::Stop();
}

}  // namespace Engine
