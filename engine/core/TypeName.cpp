#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string out = (status == 0 && name) ? name.get() : type.name();
    // Game classes live in the global namespace; engine ones read better without "engine::".
    for (const std::string_view prefix : {"engine::", "(anonymous namespace)::"})
        if (out.rfind(prefix, 0) == 0) out.erase(0, prefix.size());
    return out;
}

}  // namespace engine
