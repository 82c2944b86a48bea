#pragma once
// Rasterised pictures kept on disk between runs, so that a second start reads
// them back instead of rasterising. An entry is keyed by the digest of the
// picture file's bytes and the drawn size, so an edited picture is made
// afresh; it holds the raw pixels (reading them back costs a copy, where a
// compressed form costs a decode: see docs/benchmarks/). Entries are written
// to a temporary file, then renamed, so a killed run leaves none half
// written; the folder is kept within a budget, the least recently used
// dropped first. A damaged entry is removed and made again; a folder that
// cannot be used is given up. Safe to use from several threads.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/render/sdl_ptr.hpp"

namespace eng {

class PictureDiskCache {
  public:
    // The folder is made when missing.
    explicit PictureDiskCache(std::filesystem::path folder, std::uintmax_t budgetBytes = 64u << 20);

    // The picture of those bytes at width x height, or null when there is none.
    // note gets a line for the log when an entry or the folder had to be ignored.
    SdlPtr<SDL_Surface> load(std::uint64_t digest, int width, int height, std::string& note);
    // Keeps an ARGB8888 picture of those bytes at its size (one with padded rows is not kept).
    void store(std::uint64_t digest, const SDL_Surface& picture, std::string& note);

    const std::filesystem::path& folder() const { return folder_; }
    // Bytes held by the entries.
    std::uintmax_t bytesUsed() const;

    // The cache's folder beside the settings store's.
    static constexpr const char* folderName = "pictures";

  private:
    std::filesystem::path fileOf(std::uint64_t digest, int width, int height) const;
    // Gives the folder up with one note; later notes are empty.
    void giveUp(const std::string& why, std::string& note);
    void trim();
    std::uintmax_t bytesOnDisk() const;

    std::filesystem::path folder_;
    std::uintmax_t budget_;
    mutable std::mutex mutex_;
    std::uintmax_t used_ = 0;
    std::uint64_t tempCount_ = 0;
    bool usable_ = true;
};

}  // namespace eng
