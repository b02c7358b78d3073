/*
 * Implements the popups shown ahead of the system's tracking prompt, and the layout helper that
 * one of them uses. Each popup reports back through the callback of IPreATTPopup: on a button
 * click, on the answer to a native dialog, or at once. The fitter works apart from that, and sets
 * the row spacing again when the orientation manager reports a change.
 */
#include "brenic/privacy/popups/pre_att_popups.h"

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/coroutine_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/localization/localization.h"
#include "brenic/core/localization/text_table.h"
#include "brenic/core/tracking/orientation_manager.h"
#include "brenic/tools/native/native_popup.h"
#include "engine/core/strings.h"
#include "engine/text/letter_case.h"
#include "engine/ui/layout.h"

namespace Kleb::Brenic::Privacy {
namespace {

/// The screen that the popups were drawn for.
constexpr int kDesignWidth = 1080;
constexpr int kDesignHeight = 1920;
constexpr float kShareOfSpareHeight = 0.53f;

std::string TextWith(std::string_view key, const std::string& insert) {
    return ReplaceAll(InternalLocalization::GetText(key), TextTable::kPlaceholder, insert);
}

}  // namespace

void DefaultATTPopup::OnStart() {
    // The callback is looked up at the click, not here, so it may be set after OnStart.
    Internal::BindButton(_continueButton, _clickSound, {this, [this] { PopupCallback()(); }});
}

// The callback runs inside the setter and is not stored, so PopupCallback() stays empty for this
// popup.
void PreATTEmptyPopup::SetPopupCallback(Action callback) {
    Destroy();
    SafeInvoke(callback);
}

void PreATTNativePopup::OnStart() { CoroutineManager::InvokeAfterFrames({this, &PreATTNativePopup::ShowDialog}, 1); }

void PreATTNativePopup::ShowDialog() {
    // The link's label stands between two "#".
    const std::vector<std::string> title = Split(TextWith("AcceptPrivacyPolicyToPlay", Device::Get().productName), "#");
    const std::string label = SentenceCase(InternalLocalization::GetText("ConsentContinue"));
    // A text "A#B#C" gives the title "ABC" and the link label "B"; without a "#" the label is "".
    Tools::NativePopup::Prompt(Join(title, ""), TextWith("PressToStartUsingApp", label),
                               title.size() > 1 ? title[1] : "", BrenicData::Instance().PrivacyPolicy,
                               {label, {this, [this] { PopupCallback()(); }}});
}

void PreATTContentSizeFitter::OnCreate() {
    OrientationManager::AddPersistentListener({this, &PreATTContentSizeFitter::Apply});
}
// Sizes the column from the current screen, without waiting for an orientation event.
void PreATTContentSizeFitter::OnEnable() { Apply(Screen::Get().orientation, Screen::Get().Size()); }
void PreATTContentSizeFitter::OnDestroy() {
    OrientationManager::RemovePersistentListener({this, &PreATTContentSizeFitter::Apply});
}

void PreATTContentSizeFitter::Apply(ScreenOrientation, Vec2 screenSize) {
    // Multiplying before dividing matters, since 1920 / 1080 alone would be 1 in integers. A 1080
    // x 2400 screen has 2400 - 1920 = 480 to spare.
    const int spare = ToInt(screenSize.y) - ToInt(screenSize.x) * kDesignHeight / kDesignWidth;
    const int rows = Object()->ChildCount();
    float spacing = DEFAULT_SPACING;
    if (spare > 0 && rows > 0) {
        const float scale = std::min(screenSize.y / kDesignHeight, screenSize.x / kDesignWidth);
        // Dividing by the scale turns pixels into design units. With five rows, 480 spare pixels
        // at scale 1 give 15 + 480 * 0.53 / 5 = 65.88, and a 1440 x 3200 screen gives the same.
        spacing += static_cast<float>(spare) * kShareOfSpareHeight / static_cast<float>(rows) / scale;
    }
    Object()->RequireComponent<LayoutGroup>()->spacing.y = spacing;
}

}  // namespace Kleb::Brenic::Privacy
