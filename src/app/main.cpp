/*
 * Turns the command line into one run of the game and an exit code. Run declares the settings,
 * parses the options and hands over to Play, which applies the values, opens and installs the
 * application and stays in the frame loop until it ends. A script's failure then makes the exit
 * code EXIT_FAILURE. Standard exceptions from all of this end in Run, where a SettingError gives
 * kUsageError.
 */
#include <cstdio>

#include "app/frame_loop.h"
#include "app/installation.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "engine/audio/audio.h"
#include "engine/core/settings.h"
#include "engine/core/static.h"
#include "engine/render/display.h"
#include "engine/render/sprite.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"

namespace {

using namespace Engine;

int Complain(const std::string& message, int exitCode) {
    std::fprintf(stderr, "vondrel: %s\n", message.c_str());
    return exitCode;
}

int Play(const App::Options& options) {
    options.ApplySettings();
    // Has to precede InstallEverything, where the local server may be started: it is told at its
    // creation whether the clock is virtual.
    if (options.fast) Clock::MakeVirtual();
    std::optional<App::ScriptDriver> script;
    // Opened before the application, so an unreadable script ends the run before a window shows,
    // and console lines from the installation are already gathered for the script.
    if (!options.scriptFile.empty()) script.emplace(options.scriptFile);

    Application::Open(options.dataFolder);
    // The window and the scenes take a while to make, and the first screen needs the interface's pictures.
    Sprite::DecodeAhead();
    App::InstallEverything();
    if (!options.scene.empty() && !Scenes::Exists(options.scene)) {
        return Complain("There is no scene \"" + options.scene + "\"", App::kUsageError);
    }
    // Off screen, the graphics context is made at the first drawing, once the first scene has begun its waits.
    if (!options.headless) {
        Display::Get().OpenWindow("Vondrel");
        Audio::OpenDevice();
    }

    Application::Start(options.scene);
    if (script) script->Start();
    App::RunFrameLoop(options, [&] { return script ? script->LineNumber() : 0; });
    const auto failure = script ? script->Failure() : std::nullopt;
    return failure ? Complain(*failure, EXIT_FAILURE) : EXIT_SUCCESS;
}

int Run(int argc, char** argv) {
    try {
        App::DeclareSettings();
        App::Options options;
        const auto exitCode = options.Parse(argc, argv);
        return exitCode ? *exitCode : Play(options);
    } catch (const SettingError& error) {
        return Complain(error.what(), App::kUsageError);
    } catch (const std::exception& error) {
        return Complain(error.what(), EXIT_FAILURE);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int exitCode = Run(argc, argv);
    // Reached after a failure too, since Run turns exceptions into exit codes. Shutdown comes
    // before ResetStatics because the web services' shutdown handler refers to a static that holds
    // the server.
    Application::Shutdown();
    ResetStatics();
    return exitCode;
}
