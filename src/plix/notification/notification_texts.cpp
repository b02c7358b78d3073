/*
 * Chooses and fills in the wording of each reminder from the player's progress. The level lists
 * read the current level and a count, build every candidate through Text, which adapts the key to
 * the list mode, and shuffle the result. The coming-soon notice takes its texts straight from the
 * localization. Nothing is kept between calls, so each call reflects the progress at that moment.
 */
#include "plix/notification/notification_texts.h"

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/gameplay/rewards/chest_rules.h"
#include "plix/level/list/level_list_mechanism.h"
#include "plix/services/sdk/sdk_manager.h"

namespace Plix::NotificationTexts {
namespace {

using enum NotificationType;

/// With fewer items left, the reminders say how many.
constexpr int kManyItems = 5;

ListMode CurrentListMode() { return LevelListMechanism::Instance()->GetListMode(0); }

/// As the player counts them, from 1.
int LevelNumber() { return LevelListMechanism::GetLevelOrderForName(GameMode::Regular, CurrentListMode()) + 1; }

// Only exactly 1 takes the singular ending; 0 takes "_2" as well.
std::string Counted(std::string key, int count) { return key + (count == 1 ? "_1" : "_2"); }

/// The key's text for the current list, with "XX" and "YY" replaced by those that are given.
std::string Text(std::string key, std::optional<int> xx = {}, std::optional<int> yy = {}) {
    // This ending comes after the one from Counted, as in "NotifNextTitle8_2_Explorer", and the
    // localization keys must follow that order.
    if (CurrentListMode() == ListMode::Explorer) key += "_Explorer";
    std::string text = SDKManager::Localization::GetText(key);
    if (xx) text = ReplaceAll(text, "XX", ToText(*xx));
    if (yy) text = ReplaceAll(text, "YY", ToText(*yy));
    return text;
}

std::vector<NotificationInfo> InRandomOrder(std::vector<NotificationInfo> candidates) {
    std::vector<NotificationInfo> drawn;
    while (!candidates.empty()) {
        const auto next = candidates.begin() + Random::Shared().Range(0, static_cast<int>(candidates.size()));
        // Moved out before the erase, so that each candidate is drawn exactly once.
        drawn.push_back(std::move(*next));
        candidates.erase(next);
    }
    return drawn;
}

}  // namespace

std::vector<NotificationInfo> ForCurrentLevel() {
    const int level = LevelNumber();
    const int items =
        std::min(LevelListMechanism::Instance()->GetCurrentLevelInfo().hoCount, LevelListMechanism::maxHoCount);
    // With 7 items after the cap and 4 saved entries, 3 are left, and the texts with a count are
    // used.
    const int left = items - static_cast<int>(UserData::RegularSavedLevel().size());
    if (left >= kManyItems) {
        // The digit in a key matches the one in its type, and the type goes into the id, so the id
        // tells which text was shown. Keep the pairs together.
        return InRandomOrder({
            {RegularCurrentLevel8, Text("NotifCurrentTitle8", level), Text("NotifCurrentContent8")},
            {RegularCurrentLevel9, Text("NotifCurrentTitle9", level), Text("NotifCurrentContent9")},
            {RegularCurrentLevel6, Text("NotifCurrentTitle6"), Text("NotifCurrentContent6", level)},
        });
    }
    return InRandomOrder({
        {RegularCurrentLevel, Text("NotifCurrentTitle1"), Text(Counted("NotifCurrentContent1", left), left, level)},
        {RegularCurrentLevel2, Text(Counted("NotifCurrentTitle2", left), left), Text("NotifCurrentContent2", level)},
        {RegularCurrentLevel7, Text("NotifCurrentTitle7", level), Text(Counted("NotifCurrentContent7", left), left)},
    });
}

std::vector<NotificationInfo> ForNextLevel() {
    const int level = LevelNumber();
    const int reward = ChestRules::GetHowManyLevelsLeftForNextReward();
    // Where a text has both numbers, XX is the count and YY the level. The content of
    // RegularNextLevel8 names its level by YY alone, hence the empty first argument.
    return InRandomOrder({
        {RegularNextLevel, Text("NotifNextTitle1"), Text("NotifNextContent1", level)},
        {RegularNextLevel7, Text("NotifNextTitle7", level), Text("NotifNextContent7")},
        {RegularNextLevel3, Text("NotifNextTitle3"), Text("NotifNextContent3", level)},
        {RegularNextLevel4, Text("NotifNextTitle4", level), Text("NotifNextContent4")},
        {RegularNextLevel8, Text(Counted("NotifNextTitle8", reward), reward), Text("NotifNextContent8", {}, level)},
        {RegularNextLevel9, Text("NotifNextTitle9"), Text(Counted("NotifNextContent9", reward), reward, level)},
    });
}

// Goes past Text, so the keys stay the same in every list mode, and the level number comes from
// UserData instead of the list.
NotificationInfo ForComingSoon() {
    using SDKManager::Localization::GetText;
    return {ComingSoon, GetText("NotifNewLevelsTitle"),
            ReplaceAll(GetText("NotifNewLevelsContent"), "XX", ToText(UserData::RegularLevel() + 1))};
}

}  // namespace Plix::NotificationTexts
