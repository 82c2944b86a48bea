/*
 * Holds the one content folder of the program and reads files from it; resolve checks an asset
 * path against that folder, while exists and readText take a path as given.
 */
#include "engine/content/assets.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/asset_path.hpp"

namespace eng::assets {

namespace fs = std::filesystem;

namespace {
fs::path& rootFolder() {
    static fs::path folder = "content";
    return folder;
}

}  // namespace

void setRoot(const fs::path& folder) { rootFolder() = folder; }

const fs::path& root() { return rootFolder(); }

std::optional<fs::path> resolve(std::string_view assetPath, std::string& error) {
    return resolveAssetPath(root(), assetPath, error);
}

bool exists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

std::optional<std::string> readText(const fs::path& file) {
    // The qualifier is needed: a plain exists would also find std::filesystem::exists through the
    // argument's type and be ambiguous. An empty file yields an empty string, not nullopt.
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

}  // namespace eng::assets
