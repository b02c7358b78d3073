/*
 * Passes notification calls on to a Java object and keeps what the activity's intent says about a
 * notification. Init has to come first, since the channel, scheduling and cancelling calls use the
 * object it fetches. CheckNotificationClick stores its findings in the shared state, and the two
 * getters only read them, giving false and 0 until it has run.
 */
#include "plix/notification/notification_controller_android.h"

#include "brenic/android/native_bridge_android.h"

namespace Plix::NotificationControllerAndroid {
namespace {

using Kleb::Brenic::Tools::NativeBridgeAndroid;
using Platform::JavaClass;
using Platform::JavaObject;

// Java looks up the class and its methods by these names at run time, so a rename there must be
// repeated here; the compiler reports no mismatch.
constexpr const char* ModuleClassName = "com.plix.notificationmodule.notificationClass";
constexpr const char* CreateNotificationChannelMethodName = "CreateNotificationChannel";
constexpr const char* ScheduleNotificationMethodName = "ScheduleNotification";
constexpr const char* CancelAllNotificationMethodName = "CancelAllNotifications";
constexpr const char* kIdExtra = "notification_id";

struct State {
    JavaObject module;
    bool returnedByNotification = false;
    int returnedNotificationID = 0;
};

State& Self() { return Static<State>(); }

}  // namespace

void Init() {
    Self().module = JavaClass(ModuleClassName).CallStatic<JavaObject>("instance", NativeBridgeAndroid::HostActivity());
}

void CreateNotificationChannel(const NotificationChannel& channel) {
    Self().module.Call(CreateNotificationChannelMethodName, channel.channelID, channel.channelName, channel.importance,
                       channel.channelDescription);
}

void ScheduleNotification(const Notification& notification, int delaySeconds, const std::string& smallIconPath) {
    constexpr int kCurrentRepeatCount = 0;
    // Arguments go by position, so their order and types have to agree with the Java method. The
    // delay is the parameter, not firstDelaySec, which lets the caller replace the planned time.
    Self().module.Call(ScheduleNotificationMethodName, notification.notificationId, notification.title,
                       notification.content, delaySeconds, notification.maxRepeatCount, kCurrentRepeatCount,
                       notification.otherDelaySec, notification.channel.channelID, notification.channel.importance,
                       smallIconPath, notification.largeIcon.path, notification.bigPicture.path,
                       notification.isChangable);
}

void CancelAllNotifications(const std::vector<int>& ids) {
    CheckNotificationClick();
    Self().module.Call(CancelAllNotificationMethodName, ids);
}

void CheckNotificationClick() {
    const auto intent = NativeBridgeAndroid::HostActivity().Call<JavaObject>("getIntent");
    State& state = Self();
    state.returnedByNotification = intent.Call<bool>("hasExtra", std::string(kIdExtra));
    // The -1 is what Android gives when the extra exists but is not an int; a missing extra gives
    // 0 without being read.
    state.returnedNotificationID =
        state.returnedByNotification ? intent.Call<int>("getIntExtra", std::string(kIdExtra), -1) : 0;
}

bool IsReturnedByUsingNotification() { return Self().returnedByNotification; }

int GetReturnedNotificationID() { return Self().returnedNotificationID; }

}  // namespace Plix::NotificationControllerAndroid
