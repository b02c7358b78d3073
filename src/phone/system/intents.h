#pragma once

#include "phone/kit/java_stub.h"

namespace Phone {

JavaObject MakeUri(const std::string& text);
/// Acts out an intent: a chooser shows the share sheet, and anything else is opened like an address.
void StartActivity(const JavaObject& intent);

}  // namespace Phone
