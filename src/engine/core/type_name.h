#pragma once

#include <string>
#include <typeinfo>

// Names of types and functions, for logs.
namespace Engine {

/// With dots for its namespaces: "Kleb.Brenic.Core.Log".
std::string TypeName(const std::type_info& type);
/// Without its namespaces: "Log".
std::string ShortTypeName(const std::type_info& type);
/// The bare name of the function at that address. For one that the program does not export, the name of `type`.
std::string FunctionName(const void* address, const std::type_info& type);

}  // namespace Engine
