#include "phone/kit/class_registry.h"
#include "phone/kit/ui_thread.h"
#include "phone/modules.h"

namespace Phone {

Module KitModule() {
    return {.install = [] {
        StartUiThread();
        JavaRuntime::Provide(std::make_unique<ClassRegistry>());
    }};
}

}  // namespace Phone
