#include "engine/storage/log_index.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

// The log starts with a 32-byte header; its salts are bytes 16 to 23. The
// index starts with two copies of a 48-byte header, each holding the number
// of frames in the log at bytes 16 to 19 and the log's salts at 32 to 39, as
// the writer copied them.
constexpr std::size_t logHeaderSize = 32, logSaltsAt = 16;
constexpr std::size_t indexHeaderSize = 48, indexFramesAt = 16, indexSaltsAt = 32;
constexpr std::size_t saltsSize = 8;

template <std::size_t N>
bool readStart(const std::filesystem::path& file, std::array<char, N>& bytes, std::size_t& got) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.read(bytes.data(), N);
    got = static_cast<std::size_t>(in.gcount());
    return true;
}

}  // namespace

bool logIndexIsStale(const std::filesystem::path& file) {
    std::array<char, 2 * indexHeaderSize> index{};
    std::array<char, logHeaderSize> log{};
    std::size_t indexRead = 0, logRead = 0;
    if (!readStart(file.string() + "-shm", index, indexRead) || indexRead < index.size())
        return false;
    if (!readStart(file.string() + "-wal", log, logRead)) return false;
    // Two copies that differ are a torn header, which any reader rebuilds from the log.
    if (!std::equal(index.begin(), index.begin() + indexHeaderSize,
                    index.begin() + indexHeaderSize))
        return false;
    if (logRead < logHeaderSize) {
        std::uint32_t frames = 0;
        std::memcpy(&frames, index.data() + indexFramesAt, sizeof frames);
        return frames != 0;
    }
    return std::memcmp(index.data() + indexSaltsAt, log.data() + logSaltsAt, saltsSize) != 0;
}

}  // namespace eng
