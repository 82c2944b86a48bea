#pragma once
// The length of an Ogg Vorbis clip, read from its pages without decoding: the
// sample rate from the stream's identification header, the sample count from
// the granule position of its last page. The headless output needs no more.
#include <string>
#include <string_view>

namespace eng {

// True when bytes begin like an Ogg file ("OggS").
bool looksLikeOgg(std::string_view bytes);

// Seconds of audio in the first logical stream of an Ogg Vorbis file's bytes;
// false, with the reason and byte offset in error, for a file that is cut short,
// not Vorbis or holds no samples.
bool readOggVorbisLength(std::string_view bytes, double& seconds, std::string& error);

}  // namespace eng
