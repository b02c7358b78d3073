#pragma once

#include "engine/core/enum_names.h"
#include "plix/plix.h"

// What the parts of the interface are known by. The names appear in the log and in analytics.
namespace Plix {

// clang-format off
enum class CanvasName {
    None = 0, BackgroundClosable = 100, BackgroundUnclosable = 101, Gameplay = 107, MainMenu = 108,
    RegularLevelEnd = 109, Rewards = 110, TopArea = 111, Transition = 112, Tutorial = 113, BottomBar = 114, Hint = 115,
};
ENGINE_ENUM_NAMES(CanvasName, None, BackgroundClosable, BackgroundUnclosable, Gameplay, MainMenu, RegularLevelEnd,
                  Rewards, TopArea, Transition, Tutorial, BottomBar, Hint)

enum class PopupName {
    None = 0, Fail = 101, NoInternet = 103, RateUs = 104, Settings = 105, WelcomeGift = 106, AdLoading = 107,
    Language = 108, LevelLoading = 109, ExplorerStages = 110, NewLevels = 111, ComingSoon = 112, Mission = 113,
    Share = 114,
};
ENGINE_ENUM_NAMES(PopupName, None, Fail, NoInternet, RateUs, Settings, WelcomeGift, AdLoading, Language, LevelLoading,
                  ExplorerStages, NewLevels, ComingSoon, Mission, Share)

enum class MenuName { None = 0, Main = 100, RegularGameplay = 101, RegularLevelEnd = 102 };
ENGINE_ENUM_NAMES(MenuName, None, Main, RegularGameplay, RegularLevelEnd)

/// StageCompleted has no panel.
enum class PanelName { None = 0, Rewards = 1, Tutorial = 4, Transition = 5, StageCompleted = 6 };
ENGINE_ENUM_NAMES(PanelName, None, Rewards, Tutorial, Transition, StageCompleted)

enum class UIElementName {
    None = 0, ButtonHint = 100, InGameCounter = 101, Answers = 104, GameLogo = 108, Background = 110, OutOfTime = 111,
    OutOfLives = 112, ItemHolder = 115, LevelCounter = 118, ProgressBar = 119, TopTextGroup = 120, Health = 121,
    LikeAndShareHolder = 122,
};
ENGINE_ENUM_NAMES(UIElementName, None, ButtonHint, InGameCounter, Answers, GameLogo, Background, OutOfTime, OutOfLives,
                  ItemHolder, LevelCounter, ProgressBar, TopTextGroup, Health, LikeAndShareHolder)

enum class ButtonName {
    None = 0, RegularPlay = 100, ClaimX2 = 102, Claim = 103, Restart = 104, Collect = 106, Get3Lives = 107, Rate = 108,
    SettingsSound = 111, SettingsMusic = 112, SettingsHaptic = 113, Hint = 114, OpenSettings = 115, PopupClose = 116,
    ClosableBackground = 118, SettingsDarkMode = 119, SettingsColorBlind = 120, HelpAndSupport = 121, Home = 122,
    Continue = 124, PrivacyPolicy = 125, Language = 126, Okay = 128, LanguageOption = 129, Select = 130,
    HomeOnlyText = 131, LevelCounter = 132, FitToScreen = 134, Owe = 136, SideRegularLevel = 137,
    SideExplorerLevel = 138, LetsGo = 139, SideMission = 140, AutoHint = 141, Scan = 142, Share = 143, Like = 144,
    Dislike = 145, ShareVideo = 146, ShareImage = 147,
};
ENGINE_ENUM_NAMES(ButtonName, None, RegularPlay, ClaimX2, Claim, Restart, Collect, Get3Lives, Rate, SettingsSound,
                  SettingsMusic, SettingsHaptic, Hint, OpenSettings, PopupClose, ClosableBackground, SettingsDarkMode,
                  SettingsColorBlind, HelpAndSupport, Home, Continue, PrivacyPolicy, Language, Okay, LanguageOption,
                  Select, HomeOnlyText, LevelCounter, FitToScreen, Owe, SideRegularLevel, SideExplorerLevel, LetsGo,
                  SideMission, AutoHint, Scan, Share, Like, Dislike, ShareVideo, ShareImage)
// clang-format on

/// Widgets of the group Top move up on screens without a notch.
enum class UIGroup { Other = 0, Top = 1 };

enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3, Center = 4 };

}  // namespace Plix
