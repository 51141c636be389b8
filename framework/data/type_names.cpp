/*
 * Asks the C++ ABI for the demangled name of a type and falls back to the raw name when that
 * fails.
 */
#include "framework/data/type_names.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Ostra::IO::Storages {

std::string DynamicTypeName(const std::type_info& type) {
    int status = 0;
    // The ABI allocates this buffer with malloc, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace Ostra::IO::Storages
