#include "engine/render/svg_framing.hpp"

#include <cstdio>

namespace eng {

std::string svgShowing(std::string_view bytes, const SvgSurvey& survey, int width, int height,
                       PicturePart part) {
    // The part's rectangle in the picture's own coordinates, stretched over its pixels.
    double unitsX = survey.frameW / width, unitsY = survey.frameH / height;
    char attributes[256];
    std::snprintf(attributes, sizeof attributes,
                  " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\""
                  " preserveAspectRatio=\"none\"",
                  part.w, part.h, survey.frameX + part.x * unitsX, survey.frameY + part.y * unitsY,
                  part.w * unitsX, part.h * unitsY);
    std::size_t at = std::min(survey.rootAttributesEnd, bytes.size());
    std::string out;
    out.reserve(bytes.size() + sizeof attributes);
    out.append(bytes.substr(0, at)).append(attributes).append(bytes.substr(at));
    return out;
}

}  // namespace eng
