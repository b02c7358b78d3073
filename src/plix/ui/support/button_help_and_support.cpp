#include "plix/ui/support/button_help_and_support.h"

#include "engine/core/console.h"
#include "engine/runtime/device.h"
#include "engine/time/time.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/services/log/logger.h"
#include "plix/services/timer.h"
#include "plix/ui/support/support_mail.h"
#include "plix/ui/ui_manager.h"

namespace Plix {

void ButtonHelpAndSupport::OnClick() {
    if (std::exchange(_isClicked, true)) return;
    // On the manager, because closing the settings would end a sequence of this button's, and leave it stuck.
    UIManager::Instance()->StartSequence(PrepareMail());
}

Sequence ButtonHelpAndSupport::PrepareMail() {
    // The mail goes out whichever of these fails.
    Guarded([] {
        Logger::EnqueueLogTask([] { return Logger::UploadLog("USERMAIL"); });
        AWSController::Instance()->CheckAWSConnectivity();
    });
    Future<bool> timeCheck;
    Guarded([&] { timeCheck = Timer::Instance()->IsDeviceTimeAutomaticAsync(); });

    float elapsed = 0;
    while (!timeCheck.IsDone() && elapsed < SupportMail::kTimeCheckSeconds) {
        elapsed += Time::DeltaTime();
        co_await NextFrame();
    }
    if (!timeCheck.IsDone()) Logger::Log(LogTopic::INTERNET, "Time check operation timed out.");
    _isClicked = false;
    Device::Get().openUrl(SupportMail::Compose(timeCheck.IsDone() && timeCheck.Get(), elapsed));
}

}  // namespace Plix
