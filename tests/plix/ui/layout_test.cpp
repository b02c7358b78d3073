/*
 * Plays through a level, its end and the menu on several screen sizes, then opens the popups one
 * after another in each available language, and examines the visible labels at every stop. The
 * checks are static helpers that read the current state of the screen, so a test has to let
 * animations settle before it calls them.
 */
#include "engine/ui/layout.h"

#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "on_screen.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {
namespace {

/// Every text of every screen and popup must fit, in every language, and keep clear of the notch.
class Layouts : public OnScreen, public testing::WithParamInterface<const char*> {
protected:
    // Walks up through the parents, since an alpha of zero on any of them hides the object too.
    // The missing parent above the root counts as visible and ends the recursion.
    static bool IsVisible(const SceneObject* object) {
        const auto* group = object ? object->GetComponent<CanvasGroup>() : nullptr;
        return !object || ((!group || group->alpha > 0) && IsVisible(object->Parent()));
    }

    static bool IsInSafeArea(const SceneObject* object) {
        const Rect place = ScreenRectOf(object);
        // Widgets may touch the edge, so they get a pixel to spare.
        const Rect safe = Insets::All(-1).Shrink(Screen::Get().SafeArea());
        return safe.Contains(place.min) && safe.Contains(place.max);
    }

    static void CheckTexts() {
        // Labels may have new texts whose layout is not computed yet, and the checks below would
        // measure the old one.
        Layout::RebuildAll();
        for (Label* label : UI().Object()->GetComponentsInChildren<Label>()) {
            // Content of a scroll view may lie outside the visible area, so its place says nothing
            // about the fit.
            if (!IsVisible(label->Object()) || label->Object()->GetComponentInParent<ScrollView>()) continue;
            SCOPED_TRACE(Format("{} in {}: {}", label->Name(), SDKManager::Localization::GetLanguage(), label->text));
            EXPECT_FALSE(label->Overflows());
            // These marks stand in a text where a value is to be filled in, so finding one means
            // that it was shown without its value.
            EXPECT_FALSE(Contains(label->text, "XX"));
            EXPECT_FALSE(Contains(label->text, "%@"));
            EXPECT_TRUE(IsInSafeArea(label->Object()));
        }
    }
};

TEST_P(Layouts, TextsFit) {
    Play({{"screen", GetParam()}, {"safe_area", "0,140,0,48"}, {"remote.PLIX_mission_active", "1"}});
    CheckTexts();
    EXPECT_TRUE(IsInSafeArea(Shown("OpenSettings")));
    WinAndSettle();
    CheckTexts();
    LeaveLevel();
    for (const Language language : SDKManager::Localization::GetAvailableLanguages()) {
        SDKManager::Localization::SetLanguage(language);
        UI().RefreshTheGame();
        RunSeconds(1.5);
        for (const auto& [name, popup] : UI().popups) {
            popup->Open({});
            CheckTexts();
            popup->Close({});
            // Gives the closed popup time to go, so that its labels are not checked along with
            // those of the next.
            RunSeconds(0.3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Layouts, testing::Values("1080x2400", "1080x1920", "1536x2048"));

}  // namespace
}  // namespace Plix
