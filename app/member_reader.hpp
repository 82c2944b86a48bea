#pragma once
// Reads the value of a member that a play script names (a field of the first
// behaviour of a class, or a static member of the class, with its steps into
// records and arrays), as the registry writes it.
#include <optional>
#include <string>

#include "app/script.hpp"
#include "engine/content/field_codec.hpp"

namespace eng {
class World;
}

namespace app {

// The member's value; none, with the reason in error, when the class, the
// behaviour, the member or a step is missing.
std::optional<eng::Json> readMember(const eng::World& world, const MemberPath& member,
                                    std::string& error);

}  // namespace app
