// MP3 streams through libmpg123: gapless decoding, 44100 Hz stereo S16 out,
// sample-exact seeks for loop points.
#include <mpg123.h>

#include "media/audio_decode.h"

namespace media {

struct Mp3Stream {
  mpg123_handle* h = nullptr;
  int64_t at = 0;  // frame the decoder will deliver next
};

namespace {
mpg123_handle* NewDecoder() {
  static bool inited = mpg123_init() == MPG123_OK;
  if (!inited) return nullptr;
  int err = 0;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) return nullptr;
  mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_FORCE_STEREO | MPG123_QUIET, 0.0);
  mpg123_param(h, MPG123_RESYNC_LIMIT, 2048, 0.0);
  mpg123_format_none(h);
  if (mpg123_format(h, kMixRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) {
    mpg123_delete(h);
    return nullptr;
  }
  return h;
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
      (!scan || mpg123_scan(h) == MPG123_OK))
    len = mpg123_length(h);
  if (len <= 0) {
    mpg123_close(h);
    mpg123_delete(h);
    return nullptr;
  }
  length = (int64_t)len;
  mpg123_seek(h, 0, SEEK_SET);
  auto* s = new Mp3Stream;
  s->h = h;
  s->at = 0;
  return s;
}

int Mp3Read(Mp3Stream* s, int64_t pos, int16_t* out, int frames) {
  if (!s || frames <= 0) return 0;
  if (pos != s->at) {
    off_t got = mpg123_seek(s->h, (off_t)pos, SEEK_SET);
    if (got < 0) return 0;
    s->at = (int64_t)got;
    if (s->at != pos) return 0;
  }
  size_t done = 0;
  int err = MPG123_NEW_FORMAT;
  for (int tries = 0; tries < 3 && done == 0 && err == MPG123_NEW_FORMAT; ++tries)
    err = mpg123_read(s->h, reinterpret_cast<unsigned char*>(out), (size_t)frames * 4, &done);
  if (err != MPG123_OK && err != MPG123_DONE && err != MPG123_NEW_FORMAT) return 0;
  int n = (int)(done / 4);
  s->at += n;
  return n;
}

void Mp3Close(Mp3Stream* s) {
  if (!s) return;
  mpg123_close(s->h);
  mpg123_delete(s->h);
  delete s;
}

}  // namespace media
