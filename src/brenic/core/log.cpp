/*
 * Gets the shared log as a platform service, made on first use.
 */
#include "brenic/core/log.h"

#include "brenic/core/reflection_helper.h"

namespace Kleb::Brenic::Core {

BaseLog& Log::Instance() { return ReflectionHelper::Service<BaseLog>(); }

}  // namespace Kleb::Brenic::Core
