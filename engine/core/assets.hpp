#pragma once
// The content folder (scenes, sprites, sounds, fonts) and asset paths inside
// it: the one place that turns an asset path into a file, for the scene
// loader, the pictures drawn and the sounds played alike. An asset path is
// relative to the folder ("sprites/demo/sun.svg"); a path that would leave it
// (absolute, "..", a link that points outside) is refused, so a scene file
// can only ever name the game's own files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The file under root that asset names; nullopt, with the reason in whyNot, when
// the asset path is empty, absolute, holds a NUL, steps out with ".." or
// names a link that points outside the root.
std::optional<std::filesystem::path> resolveAssetPath(const std::filesystem::path& root,
                                                      std::string_view asset, std::string& whyNot);

namespace assets {

// The content folder; "content" below the working folder until set. Set it
// before anything is loaded from it: pictures and sounds read keep what they
// read. Safe to read from any thread.
void setRoot(const std::filesystem::path& folder);
std::filesystem::path root();

// The folder of the fonts the game ships ("regular.ttf", "bold.ttf"): the
// content folder's "fonts" until set (a run from the build tree, whose
// content folder has none, sets the build's copy of the packaged font).
void setFontFolder(const std::filesystem::path& folder);
std::filesystem::path fontFolder();

// The file an asset path names inside the content folder, or nullopt with the
// reason in error.
std::optional<std::filesystem::path> resolve(std::string_view assetPath, std::string& error);

// Whether the file exists and is a regular file.
bool exists(const std::filesystem::path& file);

// The whole file as text; nullopt when it cannot be read.
std::optional<std::string> readText(const std::filesystem::path& file);

}  // namespace assets

}  // namespace eng
