#include "engine/core/assets.hpp"

#include <SDL.h>

#include <algorithm>
#include <mutex>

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
        std::filesystem::path realFile =
            ec ? std::filesystem::path() : std::filesystem::weakly_canonical(file, ec);
        std::filesystem::path inside = realFile.lexically_relative(realRoot);
        if (ec || inside.empty() || *inside.begin() == "..") {
            whyNot = "asset path leads outside the content folder through a link";
            return std::nullopt;
        }
    }
    return file;
}

namespace assets {

namespace fs = std::filesystem;

namespace {
// Picture threads resolve assets while the render thread may set the folder (tests do).
std::mutex rootMutex;
fs::path& rootFolder() {
    static fs::path folder = "content";
    return folder;
}
std::optional<fs::path>& fontFolderSet() {
    static std::optional<fs::path> folder;
    return folder;
}
}  // namespace

void setRoot(const fs::path& folder) {
    std::lock_guard lock(rootMutex);
    rootFolder() = folder;
}

fs::path root() {
    std::lock_guard lock(rootMutex);
    return rootFolder();
}

void setFontFolder(const fs::path& folder) {
    std::lock_guard lock(rootMutex);
    fontFolderSet() = folder;
}

fs::path fontFolder() {
    std::lock_guard lock(rootMutex);
    return fontFolderSet() ? *fontFolderSet() : rootFolder() / "fonts";
}

std::optional<fs::path> resolve(std::string_view assetPath, std::string& error) {
    return resolveAssetPath(root(), assetPath, error);
}

bool exists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

std::optional<std::string> readText(const fs::path& file) {
    if (!assets::exists(file)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string text;
    char buffer[8192];
    std::size_t n;
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) text.append(buffer, n);
    SDL_RWclose(rw);
    return text;
}

}  // namespace assets

}  // namespace eng
