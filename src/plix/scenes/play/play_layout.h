#pragma once

/// Where things lie below the picture, in canvas units from the bottom of the screen.
namespace Plix::PlayLayout {

/// The camera puts the picture's lower edge here on every screen.
constexpr float kPictureBottom = 600;
constexpr float kSlotsY = 490;
constexpr float kButtonsY = 300;
/// What is kept free for the banner.
constexpr float kBannerRoom = 190;
constexpr float kButtonSize = 156;
/// From the side of the screen to the middle of a button.
constexpr float kButtonInset = 122;

}  // namespace Plix::PlayLayout
