#pragma once
// Where a JSON pointer ("/objects/3/parts/0/size") lies in the text of a
// content file, as a line and a column, so that a fault found in the parsed
// document can be shown where an editor would put its cursor. The text is one
// the content reader accepted (comments allowed).
#include <optional>
#include <string_view>

namespace eng {

struct TextPlace {
    int line = 0;    // from 1
    int column = 0;  // from 1
};

// The start of the value the pointer names, or of the deepest value on its way
// that the text has (a member that is missing is placed at its object);
// nullopt when the text is not a JSON value.
std::optional<TextPlace> placeOfPointer(std::string_view text, std::string_view pointer);

}  // namespace eng
