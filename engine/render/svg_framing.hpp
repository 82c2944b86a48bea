#pragma once
// An SVG reframed so that the rasteriser draws exactly one rectangle of the
// picture as drawn at a given size: its own proportions are not kept (a
// stretched sprite is rasterised stretched, not made at its own proportions
// and squeezed), and a tile of a long picture is rasterised on its own.
#include <string>
#include <string_view>

#include "engine/render/picture_tiles.hpp"
#include "engine/render/svg_survey.hpp"

namespace eng {

// The file's text with attributes added to its last <svg> element: the
// picture drawn at width x height pixels, of which part is rasterised, at
// part.w x part.h pixels. survey is the file's own (a drawable one).
std::string svgShowing(std::string_view bytes, const SvgSurvey& survey, int width, int height,
                       PicturePart part);

}  // namespace eng
