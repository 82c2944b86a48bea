#include "engine/render/png_file.hpp"

#include <png.h>

namespace eng {

bool writePng(const SDL_Surface& picture, const std::filesystem::path& file, std::string& why) {
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888) {
        why = std::string("the picture is ") + SDL_GetPixelFormatName(picture.format->format) +
              ", not ARGB8888";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.w);
    image.height = static_cast<png_uint_32>(picture.h);
    // ARGB8888 is one 32-bit word a pixel: in memory B, G, R, A on a
    // little-endian machine, A, R, G, B on a big-endian one.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    if (png_image_write_to_file(&image, file.string().c_str(), 0, picture.pixels, picture.pitch,
                                nullptr))
        return true;
    why = image.message[0] ? image.message : "libpng could not write it";
    return false;
}

}  // namespace eng
