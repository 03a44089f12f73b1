// RIFF WAVE reading: 8/16-bit PCM, mono or stereo, resampled to 44100 Hz stereo.
#include <cstring>

#include "media/audio_decode.h"

namespace media {

namespace {
// The top byte is widened to uint32_t before its shift, so it is never shifted into an int's sign
// bit.
uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t Le16(const unsigned char* p) { return (uint16_t)(p[0] | p[1] << 8); }
}  // namespace

// Fills out with interleaved stereo frames at kMixRate and returns true, or returns false with out
// empty.
bool DecodeWav(const std::string& bytes, std::vector<int16_t>& out) {
  out.clear();
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  if (n < 12 || memcmp(b, "RIFF", 4) != 0 || memcmp(b + 8, "WAVE", 4) != 0) return false;
  int channels = 0, bits = 0;
  uint32_t rate = 0;
  bool have_fmt = false;
  const unsigned char* data = nullptr;
  size_t data_len = 0;
  // Chunks start after the 12-byte RIFF header; each has a 4-byte id, a 4-byte little-endian
  // length, then a body padded to an even size.
  size_t at = 12;
  while (at + 8 <= n) {
    uint32_t len = Le32(b + at + 4);
    const unsigned char* body = b + at + 8;
    size_t avail = n - (at + 8);
    if (memcmp(b + at, "fmt ", 4) == 0) {
      if (len < 16 || avail < 16) return false;
      uint16_t tag = Le16(body);
      channels = Le16(body + 2);
      rate = Le32(body + 4);
      bits = Le16(body + 14);
      // WAVE_FORMAT_EXTENSIBLE keeps the real format tag in its sub-format at body offset 24; only
      // tag 1, integer PCM, is accepted.
      if (tag == 0xFFFE && len >= 40 && avail >= 40) tag = Le16(body + 24);  // extensible
      if (tag != 1) return false;
      have_fmt = true;
    } else if (memcmp(b + at, "data", 4) == 0) {
      data = body;
      data_len = len < avail ? len : avail;  // a cut file keeps what is there
      break;
    }
    // Any chunk that reaches past the end of the file, fmt or unknown, rejects the whole file.
    if (len > avail) return false;
    // An odd length is followed by one pad byte: a 3-byte chunk at offset 12 moves at to 12 + 8 +
    // 3 + 1 = 24.
    at += 8 + (size_t)len + (len & 1);
  }
  if (!have_fmt || !data || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
      rate < 1000 || rate > 384000)
    return false;
  size_t frame_bytes = (size_t)channels * (bits / 8);
  // A trailing partial frame is dropped: 16-bit stereo has 4-byte frames, so 10 data bytes give 2
  // frames.
  size_t frames = data_len / frame_bytes;
  if (frames == 0) return false;
  // Held whole in memory: ten minutes at the mixing rate at most.
  if ((uint64_t)frames * kMixRate / rate > (uint64_t)kMixRate * 600) return false;
  // ch % channels lets a mono source feed both output channels from channel 0; unsigned 8-bit data
  // is centred on 128, so 255 becomes 32512 and 0 becomes -32768.
  auto sample = [&](size_t f, int ch) -> int {
    const unsigned char* p = data + f * frame_bytes + (size_t)(ch % channels) * (bits / 8);
    return bits == 8 ? ((int)p[0] - 128) * 256 : (int16_t)Le16(p);
  };
  if (rate == (uint32_t)kMixRate) {
    out.resize(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
      out[2 * f] = (int16_t)sample(f, 0);
      out[2 * f + 1] = (int16_t)sample(f, 1);
    }
    return true;
  }
  // Linear interpolation to the mixing rate.
  size_t out_frames = (size_t)((uint64_t)frames * kMixRate / rate);
  // A very short input still yields one frame: 1 frame at 48000 Hz gives 44100 / 48000 = 0 before
  // this.
  if (out_frames == 0) out_frames = 1;
  out.resize(out_frames * 2);
  for (size_t o = 0; o < out_frames; ++o) {
    // Output frame o sits at source position o * rate / kMixRate, with i its whole part and frac
    // its fraction in 256ths; at 22050 Hz, o = 3 gives num 66150, i = 1 and frac 128, halfway
    // between frames 1 and 2.
    uint64_t num = (uint64_t)o * rate;
    size_t i = (size_t)(num / kMixRate);
    int frac = (int)((num % kMixRate) * 256 / kMixRate);
    // The last source frame has no successor, so it is paired with itself.
    size_t j = i + 1 < frames ? i + 1 : i;
    for (int ch = 0; ch < 2; ++ch)
      out[2 * o + ch] = (int16_t)((sample(i, ch) * (256 - frac) + sample(j, ch) * frac) / 256);
  }
  return true;
}

}  // namespace media
