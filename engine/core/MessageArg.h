// MessageArg — the single optional argument of a call by name (SendMessage, Invoke targets).
#pragma once

#include <string>
#include <variant>

namespace engine {

class GameObject;

using MessageArg = std::variant<std::monostate, int, float, bool, std::string, GameObject*>;

}  // namespace engine
