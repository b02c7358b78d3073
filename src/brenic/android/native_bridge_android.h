#pragma once

#include "brenic/brenic.h"
#include "platform/java/java.h"

namespace Kleb::Brenic::Tools {

using Platform::JavaArgs;
using Platform::JavaClass;
using Platform::JavaObject;

/// The way from the Android services to the operating system. It catches nothing, and any thread may use it.
class NativeBridgeAndroid {
public:
    /// Both are read once and kept.
    static const JavaObject& HostActivity();
    static const JavaObject& Context();

    template <class Result = void, class... Args>
    static Result CallStaticMethod(const std::string& className, const std::string& methodName, const Args&... args) {
        return JavaClass(className).CallStatic<Result>(methodName, args...);
    }

    /// Opens the system's settings page of this application.
    static void OpenSettings();
};

}  // namespace Kleb::Brenic::Tools
