#pragma once
// Moving a damaged database out of the way, so a fresh file can take its place
// while the old one stays on disk for inspection.
#include <filesystem>
#include <optional>

namespace eng {

// Renames file, and the journal files beside it, to "<file>.damaged-<UTC time>"
// (with "-2", "-3", ... when that name is taken); gives the new name of file, or none if it could
// not be moved.
std::optional<std::filesystem::path> moveAsideDamaged(const std::filesystem::path& file);

}  // namespace eng
