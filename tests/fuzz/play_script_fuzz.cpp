// The play-script parser: any text is read into commands or refused with the
// line at fault. A crash, a sanitizer report or a leak is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
