#include "engine/render/svg_survey.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace eng {

namespace {

// The rasteriser's own XML reader counts these as blanks.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One element as the rasteriser's XML reader sees it: the text between a '<'
// and the next '>'.
struct Tag {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    bool endTag = false;       // "</g>"
    bool selfClosing = false;  // "<rect ... />"
    bool skipped = false;      // "<?...>", "<!...>": declarations and comments, ignored

    // The value given last: the rasteriser applies attributes in order.
    std::optional<std::string_view> attribute(std::string_view key) const {
        for (auto it = attributes.rbegin(); it != attributes.rend(); ++it)
            if (it->first == key) return it->second;
        return std::nullopt;
    }
};

// Reads a tag's text the way the rasteriser's XML reader does, so that both
// see the same elements and attributes (and a file the rasteriser cannot draw
// is never handed to it): the name runs to the first blank, an attribute's
// name to a blank or '=', its value from the next quote to the same quote
// again; a '/' where an attribute would begin ends the element. The reader
// keeps an element's attributes in a list of 256 names and values that ends
// in two empty entries and stops once it has no room for another pair: it
// takes the first 127 attributes and ignores the rest of the tag, a closing
// '/' included.
constexpr std::size_t maxAttributes = 127;
// Attributes svgShowing adds to the last <svg> element: width, height, viewBox,
// preserveAspectRatio.
constexpr std::size_t framingAttributes = 4;

Tag readTag(std::string_view body) {
    Tag tag;
    std::size_t i = 0;
    while (i < body.size() && isSpace(body[i])) ++i;
    if (i < body.size() && body[i] == '/') {
        tag.endTag = true;
        ++i;
    }
    if (i >= body.size() || body[i] == '?' || body[i] == '!') {
        tag.skipped = true;
        return tag;
    }
    std::size_t start = i;
    while (i < body.size() && !isSpace(body[i])) ++i;
    tag.name = body.substr(start, i - start);
    while (i < body.size()) {
        while (i < body.size() && isSpace(body[i])) ++i;
        if (i >= body.size()) break;
        if (tag.attributes.size() == maxAttributes) break;
        if (body[i] == '/') {
            tag.selfClosing = true;
            break;
        }
        std::size_t keyStart = i;
        while (i < body.size() && !isSpace(body[i]) && body[i] != '=') ++i;
        std::string_view key = body.substr(keyStart, i - keyStart);
        if (i < body.size()) ++i;
        while (i < body.size() && body[i] != '"' && body[i] != '\'') ++i;
        if (i >= body.size()) break;
        char quote = body[i++];
        std::size_t end = body.find(quote, i);
        if (end == std::string_view::npos) end = body.size();
        tag.attributes.emplace_back(key, body.substr(i, end - i));
        i = end + 1;
    }
    return tag;
}

// How many numbers a coordinate list holds ("M10-5.5.5" holds four).
std::size_t countNumbers(std::string_view s) {
    std::size_t n = 0, i = 0;
    auto digit = [&](std::size_t k) {
        return k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]));
    };
    while (i < s.size()) {
        std::size_t j = i;
        if (s[j] == '+' || s[j] == '-') ++j;
        bool intPart = digit(j), fraction = j < s.size() && s[j] == '.' && digit(j + 1);
        if (!intPart && !fraction) {
            ++i;
            continue;
        }
        ++n;
        while (digit(j)) ++j;
        if (j < s.size() && s[j] == '.') {
            ++j;
            while (digit(j)) ++j;
        }
        if (j < s.size() && (s[j] == 'e' || s[j] == 'E') &&
            (digit(j + 1) || ((s[j + 1] == '-' || s[j + 1] == '+') && digit(j + 2)))) {
            j += 2;
            while (digit(j)) ++j;
        }
        i = j;
    }
    return n;
}

// A length as the rasteriser reads it, in pixels; nullopt when absent.
// A length as the rasteriser reads it: a number right at the start (no blank
// before it), in pixels or an absolute unit; a relative unit (%, em, ex) or
// anything that is not a finite number counts as none.
std::optional<float> length(const Tag& tag, std::string_view key) {
    auto text = tag.attribute(key);
    if (!text) return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || !std::isfinite(value)) return 0.f;
    std::string_view unit(end, text->data() + text->size() - end);
    constexpr float dpi = 96;
    if (unit.starts_with("%") || unit.starts_with("em") || unit.starts_with("ex"))
        value = 0;
    else if (unit.starts_with("pt"))
        value *= dpi / 72;
    else if (unit.starts_with("pc"))
        value *= dpi / 6;
    else if (unit.starts_with("mm"))
        value *= dpi / 25.4f;
    else if (unit.starts_with("cm"))
        value *= dpi / 2.54f;
    else if (unit.starts_with("in"))
        value *= dpi;
    return value;
}

bool stroked(const Tag& tag, bool inherited) {
    if (auto stroke = tag.attribute("stroke")) return *stroke != "none";
    if (auto style = tag.attribute("style")) {
        std::size_t at = style->find("stroke:");
        if (at != std::string_view::npos) {
            std::size_t v = at + 7;
            while (v < style->size() && isSpace((*style)[v])) ++v;
            return style->compare(v, 4, "none") != 0;
        }
    }
    return inherited;
}

// Edges the rasteriser makes of a shape's outline, before stroking.
std::size_t outlineEdges(const Tag& tag) {
    if (tag.name == "path") return countNumbers(tag.attribute("d").value_or("")) / 2 + 1;
    if (tag.name == "polygon" || tag.name == "polyline")
        return countNumbers(tag.attribute("points").value_or("")) / 2 + 1;
    if (tag.name == "line") return 1;
    if (tag.name == "rect") return 16;  // rounded corners are curves
    if (tag.name == "circle" || tag.name == "ellipse") return 32;
    return 0;
}

// Attributes that hold geometry, in pixels or as numbers of a transform.
constexpr std::string_view geometry[] = {"d",
                                         "points",
                                         "x",
                                         "y",
                                         "x1",
                                         "y1",
                                         "x2",
                                         "y2",
                                         "cx",
                                         "cy",
                                         "r",
                                         "rx",
                                         "ry",
                                         "width",
                                         "height",
                                         "stroke-width",
                                         "stroke-dasharray",
                                         "stroke-dashoffset",
                                         "transform",
                                         "viewBox"};

// Every number in a text ("M10-5.5e3" holds 10, -5500), as f sees them.
template <class F>
void forEachNumber(std::string_view s, F&& f) {
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+')) {
            ++i;
            continue;
        }
        std::size_t start = i + (c == '+');
        double value = 0;
        auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value);
        if (end == s.data() + start) {
            ++i;
            continue;
        }
        // A number past what a double holds is reported as such, not skipped.
        f(ec == std::errc() ? value : HUGE_VAL);
        i = end - s.data();
    }
}

// Why the rasteriser would not end on this element's geometry, or "".
std::string geometryFault(const Tag& tag, const SvgLimits& limits) {
    for (std::string_view key : geometry) {
        auto text = tag.attribute(key);
        if (!text) continue;
        double largest = 0, dashes = 0;
        forEachNumber(*text, [&](double v) {
            largest = std::max(largest, std::abs(v));
            dashes += std::abs(v);
        });
        if (!(largest <= limits.maxCoordinate))
            return "has a number too large to draw in its " + std::string(key) + " (at most " +
                   std::to_string(static_cast<long>(limits.maxCoordinate)) + ")";
        if (key == "stroke-dasharray" && dashes > 0 && dashes < limits.minDash)
            return "has a dash pattern too fine to draw";
    }
    return "";
}

std::string costText(double cost) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f million", cost / 1e6);
    return text;
}

// The rectangle of the viewBox's coordinates that covers the picture's own
// width x height, as the rasteriser fits one into the other: stretched
// (without a preserveAspectRatio, or with "none"), or else scaled evenly to
// fit ("meet") or to fill ("slice"), aligned by xMin/xMid/xMax and, as the
// rasteriser spells them, yMin/yMid/yMax; at the start when not said.
void fitFrame(std::optional<std::string_view> aspect, float viewX, float viewY, float viewW,
              float viewH, SvgSurvey& out) {
    if (!aspect || aspect->find("none") != std::string_view::npos) {
        out.frameX = viewX, out.frameY = viewY, out.frameW = viewW, out.frameH = viewH;
        return;
    }
    float sx = out.width / viewW, sy = out.height / viewH;
    float scale =
        aspect->find("slice") != std::string_view::npos ? std::max(sx, sy) : std::min(sx, sy);
    out.frameW = out.width / scale;
    out.frameH = out.height / scale;
    // How far the shown rectangle starts before the viewBox, by alignment.
    auto lead = [&](char axis, float spare) {
        auto said = [&](const char* where) {
            return aspect->find(std::string(1, axis) + where) != std::string_view::npos;
        };
        if (said("Min")) return 0.f;
        if (said("Mid")) return spare / 2;
        if (said("Max")) return spare;
        return 0.f;
    };
    out.frameX = viewX - lead('x', out.frameW - viewW);
    out.frameY = viewY - lead('y', out.frameH - viewH);
}

// The picture's own size, as the rasteriser takes it: width and height, each
// falling back on the viewBox when absent or zero. Anything else it cannot
// draw (and gives up without freeing what it parsed).
std::string readSize(const Tag& svg, SvgSurvey& out) {
    std::optional<float> w = length(svg, "width"), h = length(svg, "height");
    if (w.value_or(0) < 0 || h.value_or(0) < 0) return "has a negative width or height";
    float viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    // The rasteriser takes a viewBox only when it holds four numbers, the first
    // at its very start.
    if (auto box = svg.attribute("viewBox")) {
        float v[4] = {};
        std::string_view rest = *box;
        int read = 0;
        for (float& x : v) {
            if (read > 0)
                while (!rest.empty() &&
                       (isSpace(rest.front()) || rest.front() == ',' || rest.front() == '%'))
                    rest.remove_prefix(1);
            auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), x);
            if (ec != std::errc() || !std::isfinite(x)) break;
            rest.remove_prefix(end - rest.data());
            ++read;
        }
        if (read == 4) viewX = v[0], viewY = v[1], viewW = v[2], viewH = v[3];
    }
    out.width = w.value_or(0) > 0 ? *w : viewW;
    out.height = h.value_or(0) > 0 ? *h : viewH;
    if (!(out.width > 0 && out.height > 0))
        return "has no size of its own (give the <svg> element a positive width and height, or a "
               "viewBox)";
    if (viewW > 0 && viewH > 0)
        fitFrame(svg.attribute("preserveAspectRatio"), viewX, viewY, viewW, viewH, out);
    else
        out.frameX = 0, out.frameY = 0, out.frameW = out.width, out.frameH = out.height;
    return "";
}

}  // namespace

SvgSurvey surveySvg(std::string_view s, const SvgLimits& limits) {
    SvgSurvey out;
    if (s.size() > limits.maxBytes) {
        out.fault = "is too large: " + std::to_string(s.size() / 1024) + " kB, at most " +
                    std::to_string(limits.maxBytes / 1024) + " kB";
        return out;
    }
    // The rasteriser reads the file as text: it ends at the first NUL.
    s = s.substr(0, s.find('\0'));
    bool rootSeen = false;
    Tag svgAttributes;
    std::vector<bool> strokedGroups{false};
    std::size_t pos = 0;
    while ((pos = s.find('<', pos)) != std::string_view::npos) {
        std::size_t close = s.find('>', ++pos);
        if (close == std::string_view::npos) {
            // The rasteriser never reads a tag the file ends inside.
            if (!rootSeen && readTag(s.substr(pos)).name == "svg")
                out.fault = "is cut short: its <svg> element never ends";
            break;
        }
        Tag tag = readTag(s.substr(pos, close - pos));
        const std::size_t bodyStart = pos;
        pos = close + 1;
        if (tag.skipped) continue;
        if (tag.endTag) {
            if (tag.name == "g" && strokedGroups.size() > 1) strokedGroups.pop_back();
            continue;
        }
        if (tag.name == "svg") {
            // Every <svg> element sets the picture's size again, attribute by attribute.
            rootSeen = true;
            svgAttributes.attributes.insert(svgAttributes.attributes.end(), tag.attributes.begin(),
                                            tag.attributes.end());
            // The game adds attributes of its own to draw at a size (svg_framing.cpp): they
            // must be among those the decoder reads.
            if (tag.attributes.size() > maxAttributes - framingAttributes) {
                out.fault = "has an <svg> element of more than " +
                            std::to_string(maxAttributes - framingAttributes) +
                            " attributes (the decoder reads an element's first " +
                            std::to_string(maxAttributes) + ", and drawing adds " +
                            std::to_string(framingAttributes) + ")";
                return out;
            }
            // Before the '/' of an element that closes itself, else before the '>'.
            std::size_t end = close;
            while (end > bodyStart && isSpace(s[end - 1])) --end;
            out.rootAttributesEnd = end > bodyStart && s[end - 1] == '/' ? end - 1 : close;
            continue;
        }
        if (!rootSeen) continue;
        if (std::string why = geometryFault(tag, limits); !why.empty()) {
            out.fault = why;
            return out;
        }
        bool strokes = stroked(tag, strokedGroups.back());
        if (tag.name == "g" && !tag.selfClosing) strokedGroups.push_back(strokes);
        double edges = double(outlineEdges(tag)) * (strokes ? 3 : 1);
        out.cost += edges * edges;
    }
    if (!out.fault.empty()) return out;
    if (!rootSeen)
        out.fault = "is not an SVG picture (no <svg> element)";
    else if (std::string why = readSize(svgAttributes, out); !why.empty())
        out.fault = why;
    else if (std::string tooLarge = geometryFault(svgAttributes, limits); !tooLarge.empty())
        out.fault = tooLarge;
    else if (out.cost > limits.maxCost)
        out.fault = "is too costly to rasterise: cost " + costText(out.cost) + ", at most " +
                    costText(limits.maxCost);
    return out;
}

}  // namespace eng
