#include "engine/content/content_file.hpp"

#include <algorithm>

#include "engine/content/json_place.hpp"
#include "engine/core/assets.hpp"

namespace eng {

namespace {

// Deeper documents are refused before anything walks them recursively.
constexpr std::size_t deepestNesting = 100;

// Whether arrays and objects nest deeper than limit, found without recursion.
bool nestsDeeper(const Json& doc, std::size_t limit) {
    std::vector<std::pair<const Json*, std::size_t>> pending{{&doc, 0}};
    while (!pending.empty()) {
        auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) continue;
        if (depth >= limit) return true;
        for (const Json& inner : *value) pending.push_back({&inner, depth + 1});
    }
    return false;
}

// Finds where a parse stopped, for faults whose text does not say (a number
// too large for a double), by parsing again with events that are ignored.
class FaultLocator : public nlohmann::json_sax<Json> {
  public:
    std::size_t offset = 0;  // bytes read when the parse stopped

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        offset = position;
        return false;
    }
};

// "line L, column C" of the byte offset in text, both counted from 1.
std::string lineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1 + std::count(text.begin(), text.begin() + offset, '\n');
    std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    std::size_t column = lineStart == std::string::npos ? offset : offset - lineStart - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The fault of a parse, without the library's tag, always with its line and column.
std::string jsonFaultText(const Json::exception& e, const std::string& text) {
    // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
    std::string message = e.what();
    if (auto close = message.find("] ");
        message.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        message = message.substr(close + 2);
    if (dynamic_cast<const Json::parse_error*>(&e)) return message;
    FaultLocator locator;
    Json::sax_parse(text, &locator, Json::input_format_t::json, true, true);
    return message + " at " + lineAndColumn(text, locator.offset);
}

}  // namespace

std::string ContentFault::text() const {
    std::string out = file;
    if (!place.empty()) out += ": " + place;
    out += ": " + message;
    if (line > 0)
        out += " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    return out;
}

void placeFaults(std::vector<ContentFault>& faults, const std::string& file,
                 std::string_view text) {
    for (ContentFault& f : faults) {
        if (f.file != file || f.place.empty()) continue;
        if (std::optional<TextPlace> at = placeOfPointer(text, f.place)) {
            f.line = at->line;
            f.column = at->column;
        }
    }
}

std::string faultsText(const std::vector<ContentFault>& faults) {
    std::string out;
    for (const ContentFault& f : faults) out += (out.empty() ? "" : "\n") + f.text();
    return out;
}

std::optional<ContentFile> readContentJson(const std::string& assetPath,
                                           std::vector<ContentFault>& faults) {
    std::string error;
    auto path = assets::resolve(assetPath, error);
    if (!path) {
        faults.push_back({assetPath, "", error});
        return std::nullopt;
    }
    auto text = assets::readText(*path);
    if (!text) {
        faults.push_back({path->string(), "", "cannot read the file"});
        return std::nullopt;
    }
    try {
        Json doc = Json::parse(*text, nullptr, true, true);
        ContentFile file{path->string(), std::move(doc), std::move(*text)};
        if (!nestsDeeper(file.doc, deepestNesting)) return file;
        faults.push_back(
            {file.path, "", "nested more than " + std::to_string(deepestNesting) + " levels deep"});
        return std::nullopt;
    } catch (const Json::exception& e) {
        faults.push_back({path->string(), "", jsonFaultText(e, *text)});
        return std::nullopt;
    }
}

}  // namespace eng
