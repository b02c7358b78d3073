/*
 * Symbol names are demangled and dotted, then cut to their last piece where a short name is
 * wanted.
 */
#include "engine/core/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <dlfcn.h>

#include "engine/core/strings.h"

namespace Engine {
namespace {

std::string Demangle(const char* mangled) {
    // The demangler allocates with malloc, hence free. It returns null on failure, and the raw
    // name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                           &std::free);
    return ReplaceAll(name ? name.get() : mangled, "::", ".");
}

// Without a dot, npos + 1 wraps to 0 and keeps everything.
std::string LastPiece(const std::string& dotted) { return dotted.substr(dotted.rfind('.') + 1); }

}  // namespace

std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }

std::string ShortTypeName(const std::type_info& type) { return LastPiece(TypeName(type)); }

std::string FunctionName(const void* address, const std::type_info& type) {
    Dl_info symbol{};
    // dladdr reports the nearest symbol below, so only an exact address proves the name.
    if (!dladdr(address, &symbol) || !symbol.dli_sname || symbol.dli_saddr != address) return TypeName(type);
    const std::string signature = Demangle(symbol.dli_sname);
    return LastPiece(signature.substr(0, signature.find('(')));
}

}  // namespace Engine
