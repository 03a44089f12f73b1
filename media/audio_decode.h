// Sound decoders of the mixer: everything comes out as 44100 Hz stereo S16.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media {

constexpr int kMixRate = 44100;

// A RIFF WAVE file of 8- or 16-bit PCM, mono or stereo, any rate.
bool DecodeWav(const std::string& bytes, std::vector<int16_t>& out);

// MP3 streams, decoded gaplessly with exact seeks.
struct Mp3Stream;
// Opens the file and finds its length in frames (exact after a scan of the
// whole file); null if it is no MP3.
Mp3Stream* Mp3Open(const char* path, int64_t& length, bool scan);
// Reads up to `frames` frames starting at frame `pos`; returns frames read.
// A stream that announced a new format, failed or broke its buffer gives
// nothing more, wherever it is asked to read.
int Mp3Read(Mp3Stream* s, int64_t pos, int16_t* out, int frames);
void Mp3Close(Mp3Stream* s);

}  // namespace media
