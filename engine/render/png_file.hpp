#pragma once
// Screenshots as PNG files, written with libpng straight from the picture's
// own rows: no converted copy of the whole picture is made, which matters
// when a full-screen picture is several megabytes.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace eng {

// Writes an ARGB8888 picture as an RGBA PNG; false with why when the picture
// is of another format or the file cannot be written.
bool writePng(const SDL_Surface& picture, const std::filesystem::path& file, std::string& why);

}  // namespace eng
