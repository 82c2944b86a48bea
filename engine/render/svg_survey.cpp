#include "engine/render/svg_survey.hpp"

#include <cctype>
#include <charconv>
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

    std::optional<std::string_view> attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return v;
        return std::nullopt;
    }
};

// Reads a tag's text the way the rasteriser's XML reader does, so that both
// see the same elements and attributes (and a file the rasteriser cannot draw
// is never handed to it): the name runs to the first blank, an attribute's
// name to a blank or '=', its value from the next quote to the same quote
// again; a '/' where an attribute would begin ends the element.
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
std::optional<float> length(const Tag& tag, std::string_view key) {
    auto text = tag.attribute(key);
    if (!text) return std::nullopt;
    std::size_t i = 0;
    while (i < text->size() && isSpace((*text)[i])) ++i;
    float value = 0;
    auto [end, ec] = std::from_chars(text->data() + i, text->data() + text->size(), value);
    if (ec != std::errc()) return 0.f;
    std::string_view unit(end, text->data() + text->size() - end);
    constexpr float dpi = 96;
    if (unit.starts_with("pt"))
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

std::string costText(double cost) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f million", cost / 1e6);
    return text;
}

// The picture's own size, as the rasteriser takes it: width and height, each
// falling back on the viewBox when absent or zero. Anything else it cannot
// draw (and gives up without freeing what it parsed).
std::string readSize(const Tag& svg, SvgSurvey& out) {
    std::optional<float> w = length(svg, "width"), h = length(svg, "height");
    if (w.value_or(0) < 0 || h.value_or(0) < 0) return "has a negative width or height";
    float viewW = 0, viewH = 0;
    if (auto box = svg.attribute("viewBox")) {
        float v[4] = {};
        std::string_view rest = *box;
        for (float& x : v) {
            while (!rest.empty() && (isSpace(rest.front()) || rest.front() == ','))
                rest.remove_prefix(1);
            auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), x);
            if (ec != std::errc()) break;
            rest.remove_prefix(end - rest.data());
        }
        viewW = v[2], viewH = v[3];
    }
    out.width = w.value_or(0) > 0 ? *w : viewW;
    out.height = h.value_or(0) > 0 ? *h : viewH;
    if (!(out.width > 0 && out.height > 0))
        return "has no size of its own (give the <svg> element a positive width and height, or a "
               "viewBox)";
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
        pos = close + 1;
        if (tag.skipped) continue;
        if (tag.endTag) {
            if (tag.name == "g" && strokedGroups.size() > 1) strokedGroups.pop_back();
            continue;
        }
        if (!rootSeen) {
            if (tag.name != "svg") continue;
            rootSeen = true;
            if (std::string why = readSize(tag, out); !why.empty()) {
                out.fault = why;
                return out;
            }
            continue;
        }
        bool strokes = stroked(tag, strokedGroups.back());
        if (tag.name == "g" && !tag.selfClosing) strokedGroups.push_back(strokes);
        double edges = double(outlineEdges(tag)) * (strokes ? 3 : 1);
        out.cost += edges * edges;
    }
    if (!out.fault.empty()) return out;
    if (!rootSeen)
        out.fault = "is not an SVG picture (no <svg> element)";
    else if (out.cost > limits.maxCost)
        out.fault = "is too costly to rasterise: cost " + costText(out.cost) + ", at most " +
                    costText(limits.maxCost);
    return out;
}

}  // namespace eng
