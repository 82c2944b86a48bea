/*
 * Stores each picture as one file, a fixed header followed by raw pixels, under a name built from
 * its key. load() reads such a file into a new surface and checks it before handing it out, while
 * store() writes a temporary file, renames it into place and trims the folder once the running
 * total passes the budget. The mutex guards the total, the temporary counter and the usable flag,
 * and is not held while pixels are read or written.
 */
#include "engine/render/picture_disk_cache.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr char magic[4] = {'L', 'M', 'P', '1'};
constexpr const char* extension = ".px";

struct Header {
    char magic[4];
    std::uint32_t width, height, reserved;
    std::uint64_t digest, check;
};
// The header is written and read as raw memory, so its size is part of the file format: 4 + 3 * 4
// + 2 * 8 = 32 bytes, with no padding.
static_assert(sizeof(Header) == 32);

// A checksum of the pixels, eight bytes at a time (a byte-wise one would cost
// as much as reading the file).
std::uint64_t checksum(const unsigned char* data, std::size_t bytes) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word;
        // memcpy reads the word without asking for any alignment of data.
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    // The last bytes when the size is no multiple of eight; for 12 bytes, one word and then four
    // single steps.
    for (; i < bytes; ++i) h = (h ^ data[i]) * 0x100000001b3ull;
    return h;
}

struct File {
    std::FILE* f;
    // Closes on every way out of a scope, early returns included.
    ~File() {
        if (f) std::fclose(f);
    }
};

}  // namespace

PictureDiskCache::PictureDiskCache(fs::path folder, std::uintmax_t budgetBytes)
    : folder_(std::move(folder)), budget_(budgetBytes) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Entries left by earlier runs count towards the budget from the start.
    used_ = bytesOnDisk();
}

// Takes no lock itself, because load() calls it with mutex_ already held.
std::uintmax_t PictureDiskCache::bytesOnDisk() const {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec))
        if (e.path().extension() == extension) total += e.file_size(ec);
    return total;
}

fs::path PictureDiskCache::fileOf(std::uint64_t digest, int width, int height) const {
    char name[64];
    // Digest 0x1f at 64 x 32 gives "000000000000001f-64x32.px". The size is in the name, so one
    // picture can have an entry for each drawn size.
    std::snprintf(name, sizeof name, "%016llx-%dx%d%s", static_cast<unsigned long long>(digest),
                  width, height, extension);
    return folder_ / name;
}

std::uintmax_t PictureDiskCache::bytesUsed() const {
    std::lock_guard lock(mutex_);
    return used_;
}

void PictureDiskCache::giveUp(const std::string& why, std::string& note) {
    // Callers must not hold mutex_, which cannot be locked twice by one thread. Nothing sets
    // usable_ back to true, so giving up lasts as long as this object.
    std::lock_guard lock(mutex_);
    if (!usable_) return;
    usable_ = false;
    note = "picture cache \"" + folder_.string() + "\" " + why + "; pictures are made afresh";
}

SdlPtr<SDL_Surface> PictureDiskCache::load(std::uint64_t digest, int width, int height,
                                           std::string& note) {
    {
        std::lock_guard lock(mutex_);
        if (!usable_) return nullptr;
    }
    fs::path file = fileOf(digest, width, height);
    File in{std::fopen(file.c_str(), "rb")};
    if (!in.f) return nullptr;  // not made yet
    // Widened before multiplying, so the product is not computed in int.
    const std::size_t pixels = std::size_t(width) * height * 4;
    Header h{};
    SdlPtr<SDL_Surface> s(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The order matters: each test runs only if those before it passed, so the header is read
    // before its fields are compared and the pixels before their checksum. Reading on to EOF also
    // rejects a file with extra bytes at its end.
    bool sound = s && s->pitch == width * 4 && std::fread(&h, sizeof h, 1, in.f) == 1 &&
                 std::memcmp(h.magic, magic, 4) == 0 && h.width == std::uint32_t(width) &&
                 h.height == std::uint32_t(height) && h.digest == digest &&
                 std::fread(s->pixels, 1, pixels, in.f) == pixels && std::fgetc(in.f) == EOF &&
                 h.check == checksum(static_cast<const unsigned char*>(s->pixels), pixels);
    if (!sound) {
        note = "picture cache entry \"" + file.string() + "\" is damaged; it is made again";
        std::error_code ec;
        fs::remove(file, ec);
        std::lock_guard lock(mutex_);
        // Counted afresh from the folder, as the removed file's size was not known here.
        used_ = bytesOnDisk();
        return nullptr;
    }
    // Its time is its last use, which the budget keeps by.
    std::error_code ec;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
    return s;
}

void PictureDiskCache::store(std::uint64_t digest, const SDL_Surface& picture, std::string& note) {
    std::uint64_t count;
    {
        std::lock_guard lock(mutex_);
        // Rows without padding, as every ARGB8888 surface SDL makes has them, are written
        // straight from the picture, with no copy of its pixels.
        if (!usable_ || picture.format->format != SDL_PIXELFORMAT_ARGB8888 ||
            picture.pitch != picture.w * 4)
            return;
        // A number taken under the lock gives each store its own temporary name, even when two
        // threads keep the same picture.
        count = tempCount_++;
    }
    fs::path file = fileOf(digest, picture.w, picture.h);
    fs::path temp = file;
    // The suffix becomes the path's extension, so bytesOnDisk() and trim() pass over temporary
    // files. Staying in the same folder keeps the rename within one file system.
    temp += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(count);
    const auto* pixels = static_cast<const unsigned char*>(picture.pixels);
    const std::size_t bytes = std::size_t(picture.w) * picture.h * 4;
    Header h{};
    std::memcpy(h.magic, magic, 4);
    h.width = picture.w, h.height = picture.h, h.digest = digest;
    h.check = checksum(pixels, bytes);
    bool written = false;
    {
        // This scope closes the file before the rename below.
        File out{std::fopen(temp.c_str(), "wb")};
        written = out.f && std::fwrite(&h, sizeof h, 1, out.f) == 1 &&
                  std::fwrite(pixels, 1, bytes, out.f) == bytes && std::fflush(out.f) == 0;
    }
    std::error_code ec;
    if (written) fs::rename(temp, file, ec);
    if (!written || ec) {
        fs::remove(temp, ec);
        giveUp("cannot be written", note);
        return;
    }
    std::lock_guard lock(mutex_);
    used_ += sizeof h + bytes;
    if (used_ > budget_) trim();
}

// Expects mutex_ to be held by the caller. It adds up the sizes from the folder itself and leaves
// that sum in used_, replacing the running figure.
void PictureDiskCache::trim() {
    struct Entry {
        fs::file_time_type used;
        std::uintmax_t size;
        fs::path file;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    std::uintmax_t total = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
        if (e.path().extension() != extension) continue;
        Entry entry{e.last_write_time(ec), e.file_size(ec), e.path()};
        if (!ec) entries.push_back(entry), total += entry.size;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= budget_) break;
        // Only a file really removed lowers the total; if one cannot be, the loop goes on to the
        // next oldest.
        if (fs::remove(e.file, ec)) total -= e.size;
    }
    used_ = total;
}

}  // namespace eng
