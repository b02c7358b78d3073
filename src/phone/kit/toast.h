#pragma once

#include <string>

#include "phone/phone.h"

namespace Phone {

/// A line near the bottom of the screen that goes away by itself and catches no input. Any thread may call this.
void ShowToast(std::string text);

}  // namespace Phone
