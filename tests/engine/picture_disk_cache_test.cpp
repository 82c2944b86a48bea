// Rasterised pictures kept on disk: read back as stored, keyed by the file's
// bytes and the size, damaged entries ignored, the folder kept within budget.
#include "engine/render/picture_disk_cache.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The colour is written as a raw ARGB8888 pixel value, and the null rectangle fills the whole
// surface.
SdlPtr<SDL_Surface> pictureOf(int w, int h, Uint32 argb) {
    SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
}

Uint32 pixelAt(const SDL_Surface& s, int x, int y) {
    // The pitch is the length of a row in bytes, so dividing by 4 gives the row length in 32-bit
    // pixels, padding included. With a pitch of 120, the pixel (29, 19) is at index 19 * 120 / 4 +
    // 29 = 599.
    return static_cast<const Uint32*>(s.pixels)[y * s.pitch / 4 + x];
}

std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    return out;
}

class PictureDiskCacheTest : public ::testing::Test {
  protected:
    // Clearing before the test as well as after it removes what an aborted run may have left under
    // the same process id. A folder that doesn't exist is no error for remove_all.
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
    // The process's own: ctest runs the tests of this suite side by side.
    fs::path folder =
        fs::path(::testing::TempDir()) / ("picture_disk_cache-" + std::to_string(getpid()));
    std::string note;
};

TEST_F(PictureDiskCacheTest, GivesBackWhatWasStoredUnderTheBytesAndTheSize) {
    {
        // The inner scope ends this cache before the next one opens, so the pictures below can
        // only come from the folder.
        PictureDiskCache cache(folder);
        cache.store(7, *pictureOf(30, 20, 0xff336699), note);
        cache.store(7, *pictureOf(15, 10, 0x80ff0000), note);
    }
    PictureDiskCache reopened(folder);  // a later run
    SdlPtr<SDL_Surface> big = reopened.load(7, 30, 20, note);
    SdlPtr<SDL_Surface> small = reopened.load(7, 15, 10, note);
    ASSERT_TRUE(big && small);
    EXPECT_EQ(pixelAt(*big, 29, 19), 0xff336699u);
    EXPECT_EQ(pixelAt(*small, 3, 3), 0x80ff0000u);
    EXPECT_FALSE(reopened.load(8, 30, 20, note)) << "other bytes: another picture";
    EXPECT_FALSE(reopened.load(7, 30, 21, note)) << "another size";
    EXPECT_EQ(note, "");
    for (const fs::path& f : entries(folder))
        EXPECT_EQ(f.extension(), ".px") << "no temporary file left: " << f;
}

// Cut short (a full disk) or with a changed pixel: ignored with a note, removed, made again.
TEST_F(PictureDiskCacheTest, ADamagedEntryIsIgnoredAndRemoved) {
    // The refused load deletes the damaged file, so the second pass starts with an empty folder
    // and its new entry is again the only one.
    for (bool truncate : {true, false}) {
        PictureDiskCache cache(folder);
        cache.store(1, *pictureOf(16, 16, 0xff00ff00), note);
        fs::path file = entries(folder).at(0);
        if (truncate) {
            fs::resize_file(file, fs::file_size(file) - 5);
        } else {
            // Opening for both reading and writing keeps the contents. One byte changes and the
            // length doesn't, so a check of the file size alone would miss this damage.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(-3, std::ios::end);
            f.put('\x7f');
        }
        note.clear();
        EXPECT_FALSE(cache.load(1, 16, 16, note));
        EXPECT_NE(note.find("is damaged; it is made again"), std::string::npos) << note;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(cache.bytesUsed(), 0u);
    }
}

TEST_F(PictureDiskCacheTest, TheLeastRecentlyUsedGoFirstPastTheBudget) {
    // An entry is 32 bytes plus 4 for each pixel, here 16416. The budget of 32832 holds two of
    // them, and a third must push one out.
    const std::uintmax_t entry = 32 + 64 * 64 * 4;
    PictureDiskCache cache(folder, 2 * entry);
    cache.store(1, *pictureOf(64, 64, 0xff000001), note);
    cache.store(2, *pictureOf(64, 64, 0xff000002), note);
    // Entry 1 used after entry 2 was made: 2 is the one dropped for a third.
    auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Both files are set an hour back, so the load of entry 1 marks it as clearly newer than entry
    // 2, however coarse the file system's clock is.
    for (const fs::path& f : entries(folder)) fs::last_write_time(f, past);
    ASSERT_TRUE(cache.load(1, 64, 64, note));
    cache.store(3, *pictureOf(64, 64, 0xff000003), note);
    EXPECT_TRUE(cache.load(1, 64, 64, note));
    EXPECT_FALSE(cache.load(2, 64, 64, note));
    EXPECT_TRUE(cache.load(3, 64, 64, note));
    EXPECT_EQ(cache.bytesUsed(), 2 * entry);
}

TEST_F(PictureDiskCacheTest, AFolderThatCannotBeWrittenIsGivenUpWithOneNote) {
    // A plain file in the place of the parent folder makes creating the subfolder fail for any
    // user, where read-only permissions wouldn't stop root.
    std::ofstream(folder.string()) << "a file where the folder should be";
    PictureDiskCache cache(folder / "pictures");
    // Separate strings show that the first store reports the problem and the second one stays
    // silent.
    std::string first, second;
    cache.store(1, *pictureOf(4, 4, 0xffffffff), first);
    cache.store(2, *pictureOf(4, 4, 0xffffffff), second);
    EXPECT_NE(first.find("cannot be written; pictures are made afresh"), std::string::npos)
        << first;
    EXPECT_EQ(second, "");
    EXPECT_FALSE(cache.load(1, 4, 4, second));
    fs::remove(folder);
}

}  // namespace
}  // namespace eng
