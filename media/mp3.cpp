// MP3 streams through libmpg123: gapless decoding, 44100 Hz stereo S16 out,
// sample-exact seeks for loop points.
//
// A damaged or stitched-together file may change its MPEG header part-way (a
// new rate, layer or channel count, or a second stream with its own Info
// frame). Decoders switching their output format inside one stream, after the
// whole-file scan and the seeks of loop points, have written past their
// buffers. Here such a stream ends at the change instead: the decoder is told
// to refuse the switch (MPG123_NO_FRANKENSTEIN), a stream that still announces
// a new format or fails is never read again, and the decoder writes into a
// scratch buffer of this stream's own with room to spare, never into the
// caller's.
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/audio_decode.h"

namespace media {

namespace {
constexpr int kChunkFrames = 1152;         // frames asked of the decoder per call
constexpr size_t kSlackBytes = 1152 * 4;   // never handed to the decoder
constexpr unsigned char kSlackFill = 0xA5;
}  // namespace

struct Mp3Stream {
  mpg123_handle* h = nullptr;
  int64_t at = 0;       // frame the decoder will deliver next
  bool ended = false;   // changed format, failed or overran: nothing more is read
  std::vector<unsigned char> scratch;  // kChunkFrames frames, then the slack
};

namespace {
mpg123_handle* NewDecoder() {
  static bool inited = mpg123_init() == MPG123_OK;
  if (!inited) return nullptr;
  int err = 0;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) return nullptr;
  mpg123_param(h, MPG123_FLAGS,
               MPG123_GAPLESS | MPG123_FORCE_STEREO | MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0.0);
  mpg123_param(h, MPG123_RESYNC_LIMIT, 2048, 0.0);
  // One output format only: the mixer's.
  mpg123_format_none(h);
  if (mpg123_format(h, kMixRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) {
    mpg123_delete(h);
    return nullptr;
  }
  return h;
}

bool SlackIntact(const Mp3Stream& s) {
  const unsigned char* slack = s.scratch.data() + (size_t)kChunkFrames * 4;
  return std::all_of(slack, slack + kSlackBytes, [](unsigned char c) { return c == kSlackFill; });
}
}  // namespace

Mp3Stream* Mp3Open(const char* path, int64_t& length, bool scan) {
  mpg123_handle* h = NewDecoder();
  if (!h) return nullptr;
  if (mpg123_open(h, path) != MPG123_OK) {
    mpg123_delete(h);
    return nullptr;
  }
  long rate = 0;
  int channels = 0, enc = 0;
  off_t len = MPG123_ERR;
  if (mpg123_getformat(h, &rate, &channels, &enc) == MPG123_OK && rate == kMixRate &&
      channels == 2 && enc == MPG123_ENC_SIGNED_16 && (!scan || mpg123_scan(h) == MPG123_OK))
    len = mpg123_length(h);
  if (len <= 0 || mpg123_seek(h, 0, SEEK_SET) != 0) {
    mpg123_close(h);
    mpg123_delete(h);
    return nullptr;
  }
  length = (int64_t)len;
  auto* s = new Mp3Stream;
  s->h = h;
  s->at = 0;
  s->scratch.assign((size_t)kChunkFrames * 4 + kSlackBytes, kSlackFill);
  return s;
}

int Mp3Read(Mp3Stream* s, int64_t pos, int16_t* out, int frames) {
  if (!s || s->ended || frames <= 0) return 0;
  if (pos != s->at) {
    off_t got = mpg123_seek(s->h, (off_t)pos, SEEK_SET);
    if (got < 0) return 0;
    s->at = (int64_t)got;
    if (s->at != pos) return 0;
  }
  int total = 0;
  while (total < frames) {
    size_t want = (size_t)std::min(frames - total, kChunkFrames) * 4;
    size_t done = 0;
    int err = mpg123_read(s->h, s->scratch.data(), want, &done);
    if (done > want || done % 4 != 0 || !SlackIntact(*s)) {
      s->ended = true;  // the decoder broke its word: nothing it wrote is used
      break;
    }
    std::memcpy(out + (size_t)total * 2, s->scratch.data(), done);
    total += (int)(done / 4);
    s->at += (int64_t)(done / 4);
    if (err == MPG123_DONE) break;  // the end; a loop seeks back
    if (err != MPG123_OK) {
      // MPG123_NEW_FORMAT (the format was fixed at open) or an error.
      s->ended = true;
      break;
    }
    if (done == 0) break;
  }
  return total;
}

void Mp3Close(Mp3Stream* s) {
  if (!s) return;
  mpg123_close(s->h);
  mpg123_delete(s->h);
  delete s;
}

}  // namespace media
