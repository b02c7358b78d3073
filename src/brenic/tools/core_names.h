#pragma once

#include "brenic/core/coroutine_manager.h"
#include "brenic/core/listener_control_extensions.h"
#include "brenic/core/log.h"
#include "brenic/core/main_thread_dispatcher.h"
#include "brenic/core/reflection_helper.h"

// What nearly every tool needs of the core, by its short name. For source files only.
namespace Kleb::Brenic::Tools {

using Core::Log;
using Core::Internal::CoroutineManager;
using Core::Internal::ReflectionHelper;
namespace Tag = Core::Internal::Tag;

}  // namespace Kleb::Brenic::Tools
