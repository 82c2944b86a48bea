#include "engine/render/asset_path.hpp"

namespace eng {

namespace {
bool leavesBase(const std::filesystem::path& relative) {
    return relative.empty() || *relative.begin() == "..";
}
}  // namespace

std::optional<std::filesystem::path> resolveAssetPath(const std::filesystem::path& root, std::string_view relative) {
    namespace fs = std::filesystem;
    fs::path rel(relative);
    if (rel.empty() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    fs::path normal = rel.lexically_normal();
    if (leavesBase(normal) || normal == ".") return std::nullopt;
    fs::path full = root / normal;
    // On a real file system a link inside the root may still point outside it.
    std::error_code ec;
    if (fs::exists(full, ec)) {
        fs::path realRoot = fs::weakly_canonical(root, ec);
        fs::path realFull = fs::weakly_canonical(full, ec);
        if (ec || leavesBase(realFull.lexically_relative(realRoot))) return std::nullopt;
    }
    return full;
}

}  // namespace eng
