// Reading an Ogg Vorbis clip's length from its pages: an encoder's file, and
// files that are damaged in each way the reader must refuse without reading
// past the end.
#include "engine/audio/ogg_vorbis_length.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

// Half a second of tone at 22050 Hz, encoded by oggenc: three pages (the
// identification header, the comment and setup headers, then the audio).
std::string fixture() {
    std::ifstream in(
        std::filesystem::path(__FILE__).parent_path() / "fixtures/tone-half-second.ogg",
        std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Where the first page's body (the identification header) starts.
std::size_t firstBody(const std::string& bytes) {
    return 27 + static_cast<unsigned char>(bytes[26]);
}

TEST(OggVorbisLength, ReadsTheLengthOfAnEncodedClip) {
    std::string bytes = fixture();
    ASSERT_TRUE(eng::looksLikeOgg(bytes));
    double seconds = 0;
    std::string error;
    ASSERT_TRUE(eng::readOggVorbisLength(bytes, seconds, error)) << error;
    EXPECT_DOUBLE_EQ(seconds, 0.5);
}

TEST(OggVorbisLength, DamagedFilesAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }, "Ogg page header cut short at byte 0"},
        {"header cut", [](std::string& b) { b.resize(20); }, "Ogg page header cut short at byte 0"},
        {"segment table cut", [](std::string& b) { b.resize(27); },
         "Ogg segment table cut short at byte 0"},
        {"last page cut", [](std::string& b) { b.resize(b.size() - 10); },
         "Ogg page cut short at byte 3424"},
        {"junk after the last page",
         [](std::string& b) { b += "junk and more junk, twenty-seven+"; },
         "no Ogg page at byte 4135"},
        {"not Vorbis", [](std::string& b) { b[firstBody(b) + 1] = 'x'; },
         "not an Ogg Vorbis stream"},
        {"rate 0", [](std::string& b) { b.replace(firstBody(b) + 12, 4, 4, '\0'); },
         "Vorbis sample rate is 0"},
        {"headers only", [](std::string& b) { b.resize(3424); },
         "Ogg Vorbis stream holds no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = fixture();
        c.damage(bytes);
        double seconds = -1;
        std::string error;
        EXPECT_FALSE(eng::readOggVorbisLength(bytes, seconds, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(seconds, -1) << "no length on a refusal";
    }
}

TEST(OggVorbisLength, OnlyTheFirstStreamCounts) {
    // A page of another stream (serial changed) with a later granule position is not this clip's.
    std::string bytes = fixture();
    std::string other = bytes.substr(3424);
    other[14] ^= 0x55;
    other.replace(6, 8, std::string("\x00\x00\x01\x00\x00\x00\x00\x00", 8));
    bytes += other;
    double seconds = 0;
    std::string error;
    ASSERT_TRUE(eng::readOggVorbisLength(bytes, seconds, error)) << error;
    EXPECT_DOUBLE_EQ(seconds, 0.5);
}

}  // namespace
