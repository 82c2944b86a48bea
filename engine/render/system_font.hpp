#pragma once
// Finds a font file installed on the system through fontconfig.
#include <string>

namespace eng {

// The file that best matches a fontconfig pattern such as "DejaVu Sans:bold";
// empty when fontconfig finds none, and where there is no fontconfig.
std::string findSystemFont(const std::string& pattern);

}  // namespace eng
