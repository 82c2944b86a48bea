#include "engine/content/content_file.hpp"

#include "engine/content/assets.hpp"

namespace eng {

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

std::optional<ContentFile> readContentJson(const std::string& assetPath, std::vector<ContentFault>& faults) {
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
        return ContentFile{path->string(), Json::parse(*text, nullptr, true, true)};
    } catch (const Json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string message = e.what();
        if (auto close = message.find("] "); message.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            message = message.substr(close + 2);
        faults.push_back({path->string(), "", message});
        return std::nullopt;
    }
}

}  // namespace eng
