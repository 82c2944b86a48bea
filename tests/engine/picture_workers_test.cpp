// Pictures made on the worker threads with a disk cache: handed over before
// they are written, read back by a later run, and a cache that cannot be
// written reported once while the pictures still come. Without threads: made
// by the caller, in slices of a time budget or at once when waited for.
#include "engine/render/picture_workers.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/render/picture_disk_cache.hpp"
#include "render_test_support.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> pixelsOf(const SDL_Surface& s) {
    const auto* p = static_cast<const unsigned char*>(s.pixels);
    return {p, p + std::size_t(s.pitch) * s.h};
}

class PictureWorkersDiskTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
    // One thread, so requests are made and written in the order asked.
    std::unique_ptr<PictureWorkers> workersOver(const fs::path& cacheFolder) {
        auto w = std::make_unique<PictureWorkers>(1);
        w->setDiskCache(std::make_shared<PictureDiskCache>(cacheFolder));
        return w;
    }
    test_support::ContentFolder content{test::fixtures()};
    fs::path folder = test::processScratch() / "worker_pictures";
    const PictureRequest halves{"red_blue_halves.svg", 40, 20};
};

// Threads start as pictures are asked for, at most as many as allowed: a run
// that draws nothing starts none, and a burst of requests is still made.
TEST(PictureWorkers, ThreadsStartAsPicturesAreAskedFor) {
    test_support::ContentFolder content{test::fixtures()};
    PictureWorkers workers(2);
    EXPECT_EQ(workers.threadsStarted(), 0u);
    std::vector<PictureRequest> burst;
    for (int w = 10; w < 16; ++w) burst.push_back({"red_blue_halves.svg", w, 10});
    for (const PictureRequest& r : burst) workers.request(r);
    EXPECT_GE(workers.threadsStarted(), 1u);
    EXPECT_LE(workers.threadsStarted(), 2u);
    for (const PictureRequest& r : burst) EXPECT_TRUE(workers.waitFor(r).surface) << r.key();
    EXPECT_EQ(workers.outstanding(), 0u);
}

TEST_F(PictureWorkersDiskTest, APictureMadeIsReadBackByTheNextRun) {
    std::vector<unsigned char> made;
    {
        auto workers = workersOver(folder);
        MadePicture first = workers->waitFor(halves);
        ASSERT_TRUE(first.surface) << first.fault;
        EXPECT_FALSE(first.fromDisk);
        made = pixelsOf(*first.surface);
    }  // the workers end after writing what they made
    auto later = workersOver(folder);
    MadePicture again = later->waitFor(halves);
    ASSERT_TRUE(again.surface) << again.fault;
    EXPECT_TRUE(again.fromDisk);
    EXPECT_EQ(pixelsOf(*again.surface), made);
    EXPECT_EQ(again.diskNote, "");
    EXPECT_TRUE(later->takeDiskNotes().empty());
}

TEST_F(PictureWorkersDiskTest, ACacheThatCannotBeWrittenIsReportedOnceAndPicturesStillCome) {
    std::ofstream(folder.string()) << "a file where the folder should be";
    auto workers = workersOver(folder / "pictures");
    MadePicture first = workers->waitFor(halves);
    // Made after the first one's write: its note is waiting by then.
    MadePicture second = workers->waitFor({"red_blue_halves.svg", 20, 10});
    EXPECT_TRUE(first.surface && second.surface);
    std::vector<std::string> notes = workers->takeDiskNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("cannot be written; pictures are made afresh"), std::string::npos)
        << notes[0];
    EXPECT_TRUE(workers->takeDiskNotes().empty());
}

class PictureWorkersWithoutThreadsTest : public ::testing::Test {
  protected:
    test_support::ContentFolder content{test::fixtures()};
    static std::vector<std::string> keysOf(const std::vector<MadePicture>& made) {
        std::vector<std::string> keys;
        for (const MadePicture& m : made) {
            EXPECT_TRUE(m.surface) << m.key << ": " << m.fault;
            keys.push_back(m.key);
        }
        return keys;
    }
    PictureWorkers workers{0};
    const PictureRequest small{"red_blue_halves.svg", 20, 10}, large{"red_blue_halves.svg", 40, 20},
        png{"green.png"};
};

TEST_F(PictureWorkersWithoutThreadsTest, TheQueueIsMadeInOrderInSlicesOfTheBudget) {
    for (const PictureRequest& r : {small, large, png}) workers.request(r);
    EXPECT_TRUE(workers.takeFinished().empty()) << "nothing is made until a slice is given";
    EXPECT_EQ(workers.outstanding(), 3u);

    workers.makeFor(std::chrono::seconds(0));  // a budget spent at once still makes one
    EXPECT_EQ(keysOf(workers.takeFinished()), std::vector<std::string>{small.key()});
    EXPECT_EQ(workers.outstanding(), 2u);

    workers.makeFor(std::chrono::seconds(30));
    EXPECT_EQ(keysOf(workers.takeFinished()), (std::vector<std::string>{large.key(), png.key()}));
    EXPECT_EQ(workers.outstanding(), 0u);

    workers.makeFor(std::chrono::seconds(30));  // nothing queued
    EXPECT_TRUE(workers.takeFinished().empty());
}

TEST_F(PictureWorkersWithoutThreadsTest, APictureWaitedForIsMadeAtOnceAheadOfTheQueue) {
    workers.request(small);
    workers.request(large);
    MadePicture made = workers.waitFor(large);
    ASSERT_TRUE(made.surface) << made.fault;
    EXPECT_EQ(made.key, large.key());
    EXPECT_EQ(made.surface->w, 40);
    EXPECT_TRUE(workers.takeFinished().empty()) << "the one queued before waits for its slice";
    EXPECT_EQ(workers.outstanding(), 1u);

    // One never asked for before is made the same way.
    MadePicture bitmap = workers.waitFor(png);
    EXPECT_TRUE(bitmap.surface) << bitmap.fault;
    workers.makeFor(std::chrono::seconds(30));
    EXPECT_EQ(keysOf(workers.takeFinished()), std::vector<std::string>{small.key()});
}

// A file read ahead is what a picture of it is made from later, even once the
// file is gone; reading it makes no picture and reports nothing of its own.
TEST_F(PictureWorkersWithoutThreadsTest, AFileReadAheadServesThePicturesMadeOfItLater) {
    fs::path folder = test::processScratch() / "read_ahead";
    fs::create_directories(folder);
    fs::copy_file(test::fixtures() / "red_blue_halves.svg", folder / "halves.svg",
                  fs::copy_options::overwrite_existing);
    test_support::ContentFolder own(folder);
    PictureRequest read{"halves.svg"};
    read.sourceOnly = true;
    workers.request(read);
    workers.makeFor(std::chrono::seconds(30));
    std::vector<MadePicture> finished = workers.takeFinished();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].surface);
    EXPECT_EQ(finished[0].fault, "");

    fs::remove(folder / "halves.svg");
    MadePicture made = workers.waitFor({"halves.svg", 40, 20});
    ASSERT_TRUE(made.surface) << made.fault;
    EXPECT_EQ(made.surface->w, 40);
}

}  // namespace
}  // namespace eng
