#pragma once

#include "brenic/brenic.h"
#include "engine/core/enum_names.h"

namespace Kleb::Brenic::Monetization {

/// The names are part of analytics events and preference keys.
enum class AdType { Unknown = -1, Banner = 0, Inter = 1, Rewarded = 2, RewardedInter = 3 };
ENGINE_ENUM_NAMES(AdType, Unknown, Banner, Inter, Rewarded, RewardedInter)

/// How an attempt to show an interstitial ended.
enum class AdAttemptResult {
    Success = 1,
    FailedToPlay = -80,
    SceneRestriction = -81,
    LowLevel = -90,
    NoAds = -91,
    Cooldown = -92,
    LevelCooldown = -921,
    NoConnection = -93,
    NoConnectionWithFill = -931,
    SessionLimit = -94,
    LowEcpm = -95,
    NoFill = -99,
    NoFillFirstRequest = -991,
    NotReady = -100,
};
ENGINE_ENUM_NAMES(AdAttemptResult, Success, FailedToPlay, SceneRestriction, LowLevel, NoAds, Cooldown, LevelCooldown,
                  NoConnection, NoConnectionWithFill, SessionLimit, LowEcpm, NoFill, NoFillFirstRequest, NotReady)

/// How an attempt to show a rewarded ad ended. When an interstitial stood in, its number is handed on unchanged.
enum class RewardedAttemptResult {
    Success = 1,
    Aborted = -1,
    FailedToPlay = -80,
    NoAds = -91,
    Cooldown = -92,
    NoConnection = -93,
    NoConnectionWithFill = -931,
    NoFill = -99,
    NoFillFirstRequest = -991,
    NotReady = -100,
};
ENGINE_ENUM_NAMES(RewardedAttemptResult, Success, Aborted, FailedToPlay, NoAds, Cooldown, NoConnection,
                  NoConnectionWithFill, NoFill, NoFillFirstRequest, NotReady)

enum class Mediations { Max = 0, LevelPlay = 1 };
ENGINE_ENUM_NAMES(Mediations, Max, LevelPlay)

}  // namespace Kleb::Brenic::Monetization
