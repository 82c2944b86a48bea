#pragma once
// A sprite asset's file, read once and checked before anything is made of it,
// and the pictures made from it. Safe on any thread: what it makes are
// surfaces; textures are made from them on the render thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/sdl_ptr.hpp"
#include "engine/render/svg_survey.hpp"

namespace eng {

struct PictureSource {
    std::string bytes;
    bool svg = false;
    SvgSurvey survey;   // SVGs only
    std::string fault;  // why nothing can be made of it ("not found", "is too costly ..."); empty
                        // when sound
    std::uint64_t digest = 0;  // of the bytes: pictures made of the same bytes are the same
};

// Reads and checks an asset inside the content root (paths that leave it are refused).
std::shared_ptr<const PictureSource> readPictureSource(const std::filesystem::path& root,
                                                       const std::string& asset);

// Whether an asset path names an SVG (by its extension).
bool isSvgAsset(const std::string& asset);

// An SVG rasterised once to exactly width x height pixels (a picture of other
// proportions is made to cover that size, then squeezed to it), or a bitmap
// at its own size; ARGB8888, the format of what is drawn on. Null when the
// decoder fails; error says why. At no moment are more than two copies of
// the picture held (the rasteriser's is converted where it lies).
std::shared_ptr<SDL_Surface> makePicture(const PictureSource& source, int width, int height,
                                         std::string& error);

// 64-bit FNV-1a of the bytes.
std::uint64_t digestOf(std::string_view bytes);

}  // namespace eng
