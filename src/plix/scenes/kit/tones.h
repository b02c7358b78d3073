#pragma once

#include "plix/ui/theme/ui_resources.h"

// What the palette's keys are used for.
namespace Plix::Kit {

/// A palette key for each theme.
struct Tone {
    UIColor light;
    UIColor dark;

    constexpr Tone(UIColor both) : light(both), dark(both) {}
    constexpr Tone(UIColor inLight, UIColor inDark) : light(inLight), dark(inDark) {}
};

constexpr Tone kWhite = UIColor::BasicWhite;
/// Behind everything.
constexpr Tone kBackdrop{UIColor::P_500, UIColor::P600};
/// Cards and bars, their edge, and the wells sunk into them.
constexpr Tone kPaper{UIColor::P_600, UIColor::P400};
constexpr Tone kEdge{UIColor::P_300, UIColor::P700};
constexpr Tone kWell{UIColor::P_400, UIColor::P500};
/// Texts and glyphs on all of those.
constexpr Tone kInk{UIColor::P500, UIColor::P_600};
constexpr Tone kQuiet{UIColor::Gray, UIColor::P_200};
constexpr Tone kAccent{UIColor::P, UIColor::P_300};
/// Dims the screen behind an overlay.
constexpr Tone kVeil = UIColor::P900A80;

/// The colours of a button with a face.
struct ButtonLook {
    Tone edge;
    Tone face;
    Tone pressed;
    /// Of the text and the icon.
    Tone content;
};

constexpr ButtonLook kGreenButton{UIColor::G200, UIColor::G, UIColor::G100, kWhite};
constexpr ButtonLook kPurpleButton{UIColor::P200, UIColor::P, UIColor::P100, kWhite};
constexpr ButtonLook kOrangeButton{UIColor::O200, UIColor::O, UIColor::O100, kWhite};
constexpr ButtonLook kRedButton{UIColor::R200, UIColor::R, UIColor::R100, kWhite};
constexpr ButtonLook kPaperButton{
    kEdge, {UIColor::P_600, UIColor::P300}, {UIColor::P_400, UIColor::P400}, {UIColor::P, UIColor::P_500}};

/// Sorting orders. The picture of a level stays at or below 200.
namespace Order {
constexpr int kBehindPicture = -100;
constexpr int kCover = 260;
constexpr int kScreen = 300;
constexpr int kTopArea = 320;
constexpr int kRewards = 340;
constexpr int kTutorial = 400;
constexpr int kHands = 405;
constexpr int kPopupBackground = 440;
constexpr int kPopup = 450;
}  // namespace Order

}  // namespace Plix::Kit
