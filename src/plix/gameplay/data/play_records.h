#pragma once

#include "engine/core/enum_names.h"
#include "engine/math/math.h"
#include "plix/plix.h"

// What the saved data keeps, or works out, for the game's analytics.
namespace Plix {

/// One find in the unfinished level.
struct FoundHOData {
    /// The point index in the level, not the target index.
    int index = 0;
    bool isHintUsed = false;
    /// Seconds of play in the level.
    float time = 0;
    /// Whether its slot of the item bar was on the screen.
    bool isVisible = false;
    bool isZoomed = false;
    bool isScan = false;
};

/// One miss in the unfinished level, in world units.
struct MissClickData {
    Vec2 position{0};
};

/// What is special about the level that is about to be played.
enum class LevelType {
    None = 0,
    TutorialLevel = 1,
    WelcomeGift = 2,
    Chest = 3,
    FirstInter = 4,
    FirstBanner = 5,
    LastBinaryLevel = 7,
    RateUs = 8,
    FirstHardLevel = 10,
    FirstVeryHardLevel = 11,
};
ENGINE_ENUM_NAMES(LevelType, None, TutorialLevel, WelcomeGift, Chest, FirstInter, FirstBanner, LastBinaryLevel, RateUs,
                  FirstHardLevel, FirstVeryHardLevel)

enum class GameCurrencyChangeReason {
    undecided = 0,
    hint = 1,
    adminPanel = 2,
    chest_single = 4,
    chest_double = 5,
    startPack = 8,
    oldUser = 9,
    welcomeGift = 10,
    hintRewarded = 13,
    convertToHints = 14,
    owes = 16,
    missionHint = 17,
    missionAutoHint = 18,
};
ENGINE_ENUM_NAMES(GameCurrencyChangeReason, undecided, hint, adminPanel, chest_single, chest_double, startPack, oldUser,
                  welcomeGift, hintRewarded, convertToHints, owes, missionHint, missionAutoHint)

enum class GameCurrencyChangeType { undecided = 0, spend = 1, earn = 2 };
ENGINE_ENUM_NAMES(GameCurrencyChangeType, undecided, spend, earn)

}  // namespace Plix
