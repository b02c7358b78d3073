#pragma once

#include "phone/phone.h"
#include "platform/services/help_center_sdk.h"

namespace Phone {

/// Flattens an article into its texts, links, images and breaks. Paragraphs and list items end in a break.
std::vector<HtmlComponent> ReadHtml(std::string_view html);

}  // namespace Phone
