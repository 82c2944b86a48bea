/*
 * Turns an asset path into a path under root by checks on its text alone, so the file need not
 * exist.
 */
#include "engine/content/asset_path.hpp"

namespace eng {

std::optional<std::filesystem::path> resolveAssetPath(const std::filesystem::path& root,
                                                      std::string_view asset, std::string& whyNot) {
    if (asset.empty()) {
        whyNot = "empty asset path";
        return std::nullopt;
    }
    if (asset.find('\0') != std::string_view::npos) {
        whyNot = "asset path holds a NUL character";
        return std::nullopt;
    }
    std::filesystem::path relative(asset);
    // Joining an absolute path with / would replace root instead of extending it.
    if (relative.has_root_path()) {
        whyNot = "asset path must be relative to the content folder";
        return std::nullopt;
    }
    for (const auto& step : relative) {
        // Compares whole steps, so a name such as "a..b" passes.
        if (step == "..") {
            whyNot = "asset path must not contain \"..\"";
            return std::nullopt;
        }
    }
    return root / relative.lexically_normal();
}

}  // namespace eng
