#pragma once
// A sprite asset's file, read once and checked before anything is made of it,
// and the pictures made from it. Safe on any thread: what it makes are
// surfaces; textures are made from them on the render thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/picture_tiles.hpp"
#include "engine/render/sdl_ptr.hpp"
#include "engine/render/svg_survey.hpp"

namespace eng {

struct PictureSource {
    std::string bytes;
    bool svg = false;
    SvgSurvey survey;   // SVGs only
    std::string fault;  // why nothing can be made of it ("not found", "is too costly ..."); empty
                        // when sound
};

// Reads and checks an asset inside the content folder (paths that leave it are refused).
std::shared_ptr<const PictureSource> readPictureSource(const std::string& asset);

// Whether an asset path names an SVG (by its extension).
bool isSvgAsset(const std::string& asset);
// Whether it names a picture at all: an SVG or a bitmap SDL_image reads (by its extension).
bool isPictureAsset(const std::string& asset);

// The text the rasteriser is given for part of an SVG drawn at width x
// height pixels (the whole picture when part is empty): the same text makes
// the same pixels, so its digest keys the disk cache.
std::string svgTextFor(const PictureSource& source, int width, int height, PicturePart part);

// An SVG's text (from svgTextFor) rasterised once to exactly w x h pixels, in
// ARGB8888, the format of what is drawn on; converted where it lies, so no
// second copy of it is ever held. Null when the decoder fails; error says why.
std::shared_ptr<SDL_Surface> rasteriseSvg(std::string_view text, int w, int h, std::string& error);

// A bitmap at its own size, in ARGB8888; null with the reason when it cannot be read.
std::shared_ptr<SDL_Surface> loadBitmap(const PictureSource& source, std::string& error);

// Whether every pixel of an ARGB8888 picture is fully opaque.
bool isOpaque(const SDL_Surface& picture);

// 64-bit FNV-1a of the bytes.
std::uint64_t digestOf(std::string_view bytes);

}  // namespace eng
