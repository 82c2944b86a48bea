#include "engine/content/content_file.hpp"

#include "engine/content/assets.hpp"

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

}  // namespace

std::string ContentFault::text() const {
    std::string out = file;
    if (!place.empty()) out += ": " + place;
    return out + ": " + message;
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
        ContentFile file{path->string(), Json::parse(*text, nullptr, true, true)};
        if (!nestsDeeper(file.doc, deepestNesting)) return file;
        faults.push_back(
            {file.path, "", "nested more than " + std::to_string(deepestNesting) + " levels deep"});
        return std::nullopt;
    } catch (const Json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string message = e.what();
        if (auto close = message.find("] ");
            message.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            message = message.substr(close + 2);
        faults.push_back({path->string(), "", message});
        return std::nullopt;
    }
}

}  // namespace eng
