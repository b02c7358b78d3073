/*
 * Holds the steps that InstallEverything runs. DeclareSettings must come first and the values be
 * set before InstallPhone, because ConnectWebServices reads the web settings and copies them into
 * the deployment.
 */
#include "app/installation.h"

#include "app/web_services.h"
#include "brenic/startup/framework.h"
#include "phone/phone.h"
#include "plix/scenes/game.h"
#include "tavix/example/example_scene.h"
#include "tavix/tavix.h"

namespace App {

void DeclareSettings() {
    Phone::DeclareSettings();
    DeclareWebSettings();
    Kleb::Brenic::Framework::DeclareSettings();
}

void InstallPhone() {
    Phone::Install();
    ConnectWebServices();
}

void InstallFrameworks() {
    Kleb::Brenic::Framework::Install();
    Kleb::Tavix::Install();
}

void InstallGame() {
    Plix::Game::Install();
    Kleb::Tavix::Example::RegisterExampleScene();
}

}  // namespace App
