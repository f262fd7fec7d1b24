// TypeName — the readable class name of an object, for log lines.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName(const T& object) {
    return DemangledName(typeid(object));
}

}  // namespace engine
