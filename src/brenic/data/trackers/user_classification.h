#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"

namespace Kleb::Brenic::GameData {

/// Nothing here makes a Buyer or a Subscriber, but the support mail knows them.
enum class EarlyUserClass { None = 0, Normal = 1, Potential = 2, Buyer = 3, Subscriber = 4 };
ENGINE_ENUM_NAMES(EarlyUserClass, None, Normal, Potential, Buyer, Subscriber)

/// Guesses early what a player will be worth: one whose first ads pay well, or who came from a purchase campaign, is
/// Potential until the twentieth session. It also keeps the advertising revenue of the last few days.
class UserClassification {
public:
    static void Init();
    static EarlyUserClass EarlyClass();
    /// Negative until there has been a fill.
    static float GetFirstInterRevenue();
    static float GetFirstRewardedRevenue();
    static std::string GetServiceLog();

private:
    static void EvaluateFirstInterFill(float revenue);
    static void EvaluateFirstRewardedFill(float revenue);
};

}  // namespace Kleb::Brenic::GameData
