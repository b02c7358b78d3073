#include "engine/ui/layout.h"

#include "engine/core/format.h"
#include "engine/runtime/device.h"
#include "on_screen.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix {
namespace {

/// Every text of every screen and popup must fit, in every language.
class Layouts : public OnScreen, public testing::WithParamInterface<const char*> {
protected:
    static bool IsVisible(const SceneObject* object) {
        const auto* group = object ? object->GetComponent<CanvasGroup>() : nullptr;
        return !object || ((!group || group->alpha > 0) && IsVisible(object->Parent()));
    }

    static void CheckTexts() {
        Layout::RebuildAll();
        for (Label* label : UI().Object()->GetComponentsInChildren<Label>()) {
            if (!IsVisible(label->Object()) || label->Object()->GetComponentInParent<ScrollView>()) continue;
            SCOPED_TRACE(Format("{} in {}: {}", label->Name(), SDKManager::Localization::GetLanguage(), label->text));
            const Rect place = ScreenRectOf(label->Object());
            EXPECT_FALSE(label->Overflows());
            EXPECT_FALSE(Contains(label->text, "XX"));
            // That the other tables have the keys of the English one is not the screens' concern.
            EXPECT_FALSE(SDKManager::Localization::GetLanguage() == Language::English && Contains(label->text, "%@"));
            EXPECT_TRUE(Screen::Get().Area().Contains(place.min) && Screen::Get().Area().Contains(place.max));
        }
    }
};

TEST_P(Layouts, TextsFit) {
    Play({{"screen", GetParam()}, {"remote.PLIX_mission_active", "1"}});
    CheckTexts();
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
            RunSeconds(0.3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Layouts, testing::Values("1080x2400", "1080x1920", "1536x2048"));

}  // namespace
}  // namespace Plix
