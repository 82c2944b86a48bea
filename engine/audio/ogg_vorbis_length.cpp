/*
 * Finds the length of an Ogg Vorbis clip by walking its pages from the first byte to the last. The
 * first page must carry the Vorbis identification header, which gives the sample rate and the
 * serial number of the stream to measure. Each later page of that stream may raise the sample
 * count, and the count divided by the rate is the length. One malformed page anywhere fails the
 * whole read.
 */
#include "engine/audio/ogg_vorbis_length.hpp"

#include <cstdint>

namespace eng {

namespace {

constexpr std::size_t pageHeaderBytes = 27;             // up to and with the segment count
constexpr std::uint64_t noGranule = ~std::uint64_t{0};  // no packet ends on the page

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint64_t v = 0;
    // Goes from the last byte down, so the first byte ends up lowest: 44 AC 00 00 (hex) gives
    // 0xAC44, or 44100.
    for (int i = count - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

struct Page {
    std::uint64_t granule;
    std::uint32_t serial;
    // A view into the caller's bytes, valid only as long as they are.
    std::string_view body;
};

// The page at offset `at`, or false with the reason; `next` is where the following page starts.
bool readPage(std::string_view bytes, std::size_t at, Page& page, std::size_t& next,
              std::string& error) {
    auto fault = [&](const std::string& what) {
        error = what + " at byte " + std::to_string(at);
        return false;
    };
    // Needs at <= bytes.size(), or the unsigned subtraction wraps. The checks run in this order so
    // that each read below stays inside the bytes.
    if (bytes.size() - at < pageHeaderBytes) return fault("Ogg page header cut short");
    if (bytes.substr(at, 4) != "OggS") return fault("no Ogg page");
    std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    std::size_t bodyAt = at + pageHeaderBytes + segments;
    if (bytes.size() < bodyAt) return fault("Ogg segment table cut short");
    std::size_t bodyBytes = 0;
    // The body size is the sum of the table's entries: 255, 255 and 10 make 520 bytes.
    for (std::size_t s = 0; s < segments; ++s)
        bodyBytes += static_cast<unsigned char>(bytes[at + pageHeaderBytes + s]);
    if (bytes.size() - bodyAt < bodyBytes) return fault("Ogg page cut short");
    page = Page{littleEndian(bytes, at + 6, 8),
                static_cast<std::uint32_t>(littleEndian(bytes, at + 14, 4)),
                bytes.substr(bodyAt, bodyBytes)};
    next = bodyAt + bodyBytes;
    return true;
}

}  // namespace

bool looksLikeOgg(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

bool readOggVorbisLength(std::string_view bytes, double& seconds, std::string& error) {
    Page first;
    std::size_t next = 0;
    if (!readPage(bytes, 0, first, next, error)) return false;
    // Identification header: type 1, "vorbis", version (4 bytes), channels (1), rate (4).
    if (first.body.size() < 16 || first.body.substr(0, 7) != std::string_view("\x01vorbis", 7)) {
        error = "not an Ogg Vorbis stream (no Vorbis identification header)";
        return false;
    }
    std::uint64_t rate = littleEndian(first.body, 12, 4);
    if (rate == 0) {
        error = "Vorbis sample rate is 0";
        return false;
    }
    std::uint64_t samples = 0;
    // Ends because next moves on by at least the 27 header bytes each time.
    for (std::size_t at = next; at < bytes.size(); at = next) {
        Page page;
        if (!readPage(bytes, at, page, next, error)) return false;
        // noGranule is the largest 64-bit value, so without its test it would win as the maximum.
        if (page.serial == first.serial && page.granule != noGranule && page.granule > samples)
            samples = page.granule;
    }
    if (samples == 0) {
        error = "Ogg Vorbis stream holds no samples";
        return false;
    }
    seconds = static_cast<double>(samples) / static_cast<double>(rate);
    return true;
}

}  // namespace eng
