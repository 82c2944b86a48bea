#pragma once
// What an SVG file will take to draw, read without rasterising it: whether the
// rasteriser can draw it at all, its own size, and an estimate of its work.
//
// The rasteriser fills shape by shape, keeping each shape's edges that cross a
// row in a sorted list, so its time grows with the square of a shape's edges
// when they overlap (a scribble of 10,000 points takes seconds at any size).
// The estimate is the sum over shapes of edges squared, an edge per point,
// three per point of a stroked outline; a detailed but ordinary picture (the
// game's largest backgrounds) costs well under a million.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

struct SvgLimits {
    std::size_t maxBytes = 512u << 10;  // file size
    double maxCost = 16e6;              // edges squared, summed over shapes (about 0.3 s)
    // Geometry beyond this (pixels) sends the rasteriser's dashes and curves
    // into endless work; a dash pattern shorter than minDash does the same.
    double maxCoordinate = 1e6;
    double minDash = 0.5;
};

struct SvgSurvey {
    std::string fault;            // empty when the picture can be drawn within the limits
    float width = 0, height = 0;  // its own size (pixels at 96 per inch)
    double cost = 0;              // estimated rasteriser work (see above)
    // The rectangle of the picture's own coordinates that covers its width x
    // height: its viewBox, fitted as its preserveAspectRatio says.
    float frameX = 0, frameY = 0, frameW = 0, frameH = 0;
    // Where attributes inserted into the last <svg> element take effect over
    // every other (the rasteriser applies them in order).
    std::size_t rootAttributesEnd = 0;
    bool drawable() const { return fault.empty(); }
};

// Surveys the whole file's bytes against the limits.
SvgSurvey surveySvg(std::string_view bytes, const SvgLimits& limits = {});

}  // namespace eng
