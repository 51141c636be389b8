#pragma once

#include <string>
#include <typeinfo>

namespace Ostra::IO::Storages {

// The readable name of an object's dynamic class, for the storages' log lines.
std::string DynamicTypeName(const std::type_info& type);

template <typename T>
std::string DynamicTypeName(const T& object) {
    return DynamicTypeName(typeid(object));
}

}  // namespace Ostra::IO::Storages
