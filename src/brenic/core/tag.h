/*
 * Gives log lines fixed area names, as constants that a call passes as its tag.
 */
#pragma once

#include <string_view>

#include "brenic/brenic.h"

/// The areas that a line of the framework's log can come from.
namespace Kleb::Brenic::Core::Internal::Tag {

// The views point at string literals, so they stay valid for the whole run and can be kept without
// a copy.
constexpr std::string_view ADS = "ADS";
constexpr std::string_view BNR = "BNR";
constexpr std::string_view INT = "INT";
constexpr std::string_view RWD = "RWD";
constexpr std::string_view DATA = "DATA";
constexpr std::string_view FB = "FB";
constexpr std::string_view LOGIN = "LOGIN";
constexpr std::string_view ASSET = "ASSET";
// Here the text is not the name: a message under DEEPLINK is written as "BRENIC/DLINK: ...", so
// search a log for the text. The same holds for NOTIFICATION, LOCALIZATION, RATING, PRIVACY and
// LIFECYCLE.
constexpr std::string_view DEEPLINK = "DLINK";
constexpr std::string_view NOTIFICATION = "NOTI";
constexpr std::string_view LOCALIZATION = "LOCAL";
constexpr std::string_view RATING = "RATE";
constexpr std::string_view PRIVACY = "PRV";
constexpr std::string_view CB = "CB";
constexpr std::string_view UPDATER = "UPDATER";
constexpr std::string_view UPDATE = "UPDATE";
constexpr std::string_view NATIVE = "NATIVE";
constexpr std::string_view CLOUD = "CLOUD";
constexpr std::string_view FAQ = "FAQ";
constexpr std::string_view LIFECYCLE = "LCYCLE";
constexpr std::string_view TAVIX = "TAVIX";
constexpr std::string_view MEDIA = "MEDIA";
constexpr std::string_view CROSSPROMO = "CROSSPROMO";

}  // namespace Kleb::Brenic::Core::Internal::Tag
