// MessageArg — the single optional argument of a call by name (SendMessage, Invoke targets).
//
// Besides the plain kinds, a std::any carries a game's own record to a handler that takes exactly
// the held type (a dispatcher sends `const CustomEvent*`, its handlers take `const CustomEvent*`).
#pragma once

#include <any>
#include <string>
#include <variant>

namespace engine {

class GameObject;

using MessageArg =
    std::variant<std::monostate, int, float, bool, std::string, GameObject*, std::any>;

}  // namespace engine
