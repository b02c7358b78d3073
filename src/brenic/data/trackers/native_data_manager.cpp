/*
 * Logs dark mode, font size and display size as one analytics event, trying at Init and at session
 * starts, and going ahead only while SessionTracker reports a first open.
 */
#include "brenic/data/trackers/native_data_manager.h"

#include "brenic/core/tracking/session_tracker.h"
#include "brenic/data/analytics/analytics.h"
#include "brenic/tools/device/native_data.h"
#include "engine/core/format.h"

namespace Kleb::Brenic::GameData {

void NativeDataManager::Init() {
    LogVisualPrefs();
    SessionTracker::AddSessionStartListener(&LogVisualPrefs);
}

void NativeDataManager::LogVisualPrefs() {
    using Tools::NativeData;
    // The listener stays registered for later sessions, and this check keeps them from sending the
    // event again.
    if (!SessionTracker::IsFirstOpen()) return;
    Analytics::LogEvent("visual_prefs", {{"darkMode", NativeData::IsDarkModeOn() ? "on" : "off"},
                                         {"fontSize", ToText(NativeData::FontSize())},
                                         {"displaySize", ToText(NativeData::DisplaySize())}});
}

}  // namespace Kleb::Brenic::GameData
