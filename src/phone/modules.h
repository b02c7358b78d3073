#pragma once

#include "phone/kit/module.h"

// The modules of the phone. Each is defined in the file of its name, and listed in phone.cpp.
namespace Phone {

// system/
Module DeviceModule();

}  // namespace Phone
