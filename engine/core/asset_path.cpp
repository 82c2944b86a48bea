/*
 * Turns an asset name from scene data into a file path under root, or a reason for refusal. Checks
 * on the text come first and need no disk; an existing file is then resolved through its links and
 * compared with the resolved root. A returned path does not prove that the file exists.
 */
#include "engine/core/asset_path.hpp"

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
    if (relative.has_root_path()) {
        whyNot = "asset path must be relative to the content folder";
        return std::nullopt;
    }
    for (const auto& step : relative) {
        if (step == "..") {
            whyNot = "asset path must not contain \"..\"";
            return std::nullopt;
        }
    }
    std::filesystem::path normal = relative.lexically_normal();
    if (normal == ".") {
        whyNot = "asset path names the content folder itself";
        return std::nullopt;
    }
    std::filesystem::path file = root / normal;
    // A link inside the root may still point outside it.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
        // A successful second call would reset ec and hide a failure of the first, so it is
        // skipped then.
        std::filesystem::path realFile =
            ec ? std::filesystem::path() : std::filesystem::weakly_canonical(file, ec);
        // Compared step by step, not as text: /data/content2/a seen from /data/content gives
        // ../content2/a and is refused.
        std::filesystem::path inside = realFile.lexically_relative(realRoot);
        if (ec || inside.empty() || *inside.begin() == "..") {
            whyNot = "asset path leads outside the content folder through a link";
            return std::nullopt;
        }
    }
    return file;
}

}  // namespace eng
