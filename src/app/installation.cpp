#include "app/installation.h"

#include "app/web_services.h"
#include "phone/phone.h"

namespace App {

void DeclareSettings() {
    Phone::DeclareSettings();
    DeclareWebSettings();
}

void InstallPhone() {
    Phone::Install();
    ConnectWebServices();
}

void InstallFrameworks() {}

void InstallGame() {}

}  // namespace App
