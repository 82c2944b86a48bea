#pragma once
// What the content fuzz targets share: a scratch copy of the game's content
// folder, made once per process, into which each input is written as one file
// and read back the way the game reads it. The log stays quiet: a refused
// input writes its faults there, and that is the expected outcome.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"

namespace fuzz {

// This process's scratch folder.
inline std::filesystem::path scratchFolder() {
    return std::filesystem::temp_directory_path() / ("lm-fuzz-" + std::to_string(getpid()));
}

// The scratch content folder: the game's own, copied, with the assets root
// pointing at it; removed when the process exits.
inline const std::filesystem::path& contentCopy() {
    static const std::filesystem::path root = [] {
        eng::log::setEcho(false);
        std::filesystem::path dir = scratchFolder() / "content";
        std::filesystem::remove_all(scratchFolder());
        std::filesystem::create_directories(scratchFolder());
        std::filesystem::copy(std::filesystem::path(LM_SOURCE_DIR) / "content", dir,
                              std::filesystem::copy_options::recursive);
        eng::assets::setRoot(dir);
        std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
        return dir;
    }();
    return root;
}

// Writes the input as the file at an asset path of the scratch content folder.
inline void writeInput(const std::string& assetPath, const std::uint8_t* data, std::size_t size) {
    std::ofstream(contentCopy() / assetPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
