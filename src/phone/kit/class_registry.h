#pragma once

#include <map>

#include "phone/phone.h"
#include "platform/java/java.h"

namespace Phone {

/// The phone's Java classes. They are all added while the phone is installed, before another thread can ask.
class ClassRegistry : public JavaRuntime {
public:
    static void Add(const JavaObject& statics) {
        static_cast<ClassRegistry&>(Get())._classes[statics.Peer().ClassName()] = statics;
    }

    JavaObject FindClass(const std::string& name) override {
        const auto found = _classes.find(name);
        if (found == _classes.end()) throw JavaException("java.lang.ClassNotFoundException: " + name);
        return found->second;
    }

private:
    std::map<std::string, JavaObject> _classes;
};

}  // namespace Phone
