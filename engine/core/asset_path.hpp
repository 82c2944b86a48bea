#pragma once
// Asset paths in scene data ("sounds/drop.wav") are relative to a content root
// and resolved only inside it: a scene can never reach "/etc/passwd" or "../x".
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

}  // namespace eng
