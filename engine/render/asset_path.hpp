#pragma once
// Asset paths in scene data are relative to a content root and must stay in it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

// The file for `relative` under `root`; empty when the path is absolute, empty,
// or leaves the root (through "..", or a link that points outside).
std::optional<std::filesystem::path> resolveAssetPath(const std::filesystem::path& root, std::string_view relative);

}  // namespace eng
