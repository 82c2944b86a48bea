#pragma once
// The content folder (scenes, sprites, sounds) and asset paths inside it.
// An asset path is relative to the folder ("sprites/demo/sun.svg"). A path
// that would leave it (absolute, "..", a link that points outside) is refused,
// so a scene file can only ever name the game's own files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::assets {

// The content folder; "content" below the working folder until set.
void setRoot(const std::filesystem::path& folder);
const std::filesystem::path& root();

// The file an asset path names inside the content folder, or nullopt with the
// reason in error.
std::optional<std::filesystem::path> resolve(std::string_view assetPath, std::string& error);

// Whether the file exists and is a regular file.
bool exists(const std::filesystem::path& file);

// The whole file as text; nullopt when it cannot be read.
std::optional<std::string> readText(const std::filesystem::path& file);

}  // namespace eng::assets
