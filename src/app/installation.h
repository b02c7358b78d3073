#pragma once

/// Puts together all that runs on the engine. In order: DeclareSettings, give the settings their values,
/// Application::Open, InstallEverything, Application::Start. Tests install only as much as they need.
namespace App {

void DeclareSettings();

/// The simulated phone, the deployment's addresses and, for those that were not given, the local server.
void InstallPhone();
/// Hooks both frameworks into the load points.
void InstallFrameworks();
/// Registers the game's scenes and templates.
void InstallGame();

inline void InstallEverything() {
    InstallPhone();
    InstallFrameworks();
    InstallGame();
}

}  // namespace App
