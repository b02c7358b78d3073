#pragma once

#include "engine/scene/component.h"
#include "plix/notification/notification_planner.h"

namespace Plix {

/// The timing pattern that replaces the remote one while NotificationManager::isTestActive is set.
class NotificationTest : public Component, public NotificationPattern, public SingleInstance<NotificationTest> {
public:
    explicit NotificationTest(NotificationPattern pattern) : NotificationPattern(std::move(pattern)) {}

protected:
    void OnCreate() override { SetInstance(this); }
};

}  // namespace Plix
