#pragma once
// The argument a method called by name may take: none, an integer, a number or a text.
#include <string>
#include <variant>

namespace eng {

using CallArg = std::variant<std::monostate, int, float, std::string>;

}  // namespace eng
