#pragma once

#include "platform/platform.h"

/// A simulated Android phone with stand-ins for the SDKs. It is made of the modules listed in phone/modules.h.
namespace Phone {
using namespace Platform;

/// Declares what can be said about the phone. Comes before any setting is given.
void DeclareSettings();
/// Puts the phone's facts and services in place. Comes after Application::Open and before the first load point.
void Install();

}  // namespace Phone
