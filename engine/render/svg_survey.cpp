#include "engine/render/svg_survey.hpp"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

namespace eng {

namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One start tag: its name and attributes; complete is false when the file ends inside it.
struct Tag {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    bool selfClosing = false;
    bool complete = false;

    std::optional<std::string_view> attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return v;
        return std::nullopt;
    }
};

// Reads a start tag whose name begins at pos; pos ends after its '>'.
Tag readTag(std::string_view s, std::size_t& pos) {
    Tag tag;
    std::size_t start = pos;
    while (pos < s.size() && isNameChar(s[pos])) ++pos;
    tag.name = s.substr(start, pos - start);
    while (pos < s.size()) {
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        if (pos >= s.size()) break;
        if (s[pos] == '>') {
            ++pos;
            tag.complete = true;
            return tag;
        }
        if (s.compare(pos, 2, "/>") == 0) {
            pos += 2;
            tag.selfClosing = tag.complete = true;
            return tag;
        }
        std::size_t keyStart = pos;
        while (pos < s.size() && isNameChar(s[pos])) ++pos;
        std::string_view key = s.substr(keyStart, pos - keyStart);
        if (key.empty()) ++pos;  // a stray character: step over it
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        if (pos >= s.size() || s[pos] != '=') continue;
        ++pos;
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        if (pos >= s.size() || (s[pos] != '"' && s[pos] != '\'')) continue;
        char quote = s[pos++];
        std::size_t end = s.find(quote, pos);
        if (end == std::string_view::npos) break;
        tag.attributes.emplace_back(key, s.substr(pos, end - pos));
        pos = end + 1;
    }
    pos = s.size();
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
    bool rootSeen = false;
    std::vector<bool> strokedGroups{false};
    std::size_t pos = 0;
    while ((pos = s.find('<', pos)) != std::string_view::npos) {
        ++pos;
        if (s.compare(pos, 3, "!--") == 0) {
            std::size_t end = s.find("-->", pos);
            pos = end == std::string_view::npos ? s.size() : end + 3;
            continue;
        }
        if (pos < s.size() && (s[pos] == '?' || s[pos] == '!')) continue;
        if (pos < s.size() && s[pos] == '/') {
            if (s.compare(pos + 1, 1, "g") == 0 &&
                !isNameChar(pos + 2 < s.size() ? s[pos + 2] : ' ') && strokedGroups.size() > 1)
                strokedGroups.pop_back();
            continue;
        }
        Tag tag = readTag(s, pos);
        if (!rootSeen) {
            if (tag.name != "svg") continue;
            rootSeen = true;
            if (!tag.complete) {
                out.fault = "is cut short: its <svg> element never ends";
                return out;
            }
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
    if (!rootSeen)
        out.fault = "is not an SVG picture (no <svg> element)";
    else if (out.cost > limits.maxCost)
        out.fault = "is too costly to rasterise: cost " + costText(out.cost) + ", at most " +
                    costText(limits.maxCost);
    return out;
}

}  // namespace eng
