// Checks the generated sound effects and music in data/: every file the game
// loads opens, has the sample format the mixer expects, sits at a sensible
// level and, for music, loops from its loop point without a click.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

#ifdef HOSHI_SOURCE_DIR
const std::string kRoot = std::string(HOSHI_SOURCE_DIR) + "/";
#else
const std::string kRoot = "";
#endif

struct Pcm {
  int rate = 0, channels = 0, bits = 0, format = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / channels : 0; }
};

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

// Minimal RIFF reader: finds "fmt " and "data" whatever chunks lie between.
bool ReadWav(const std::string& path, Pcm& out, std::string& why) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) { why = "cannot open"; return false; }
  std::vector<uint8_t> b;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
  std::fclose(f);
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
    why = "not a RIFF WAVE file";
    return false;
  }
  bool haveFmt = false;
  for (size_t p = 12; p + 8 <= b.size();) {
    uint32_t size = Le32(&b[p + 4]);
    if (p + 8 + size > b.size()) { why = "chunk runs past the end"; return false; }
    const uint8_t* c = &b[p + 8];
    if (!std::memcmp(&b[p], "fmt ", 4) && size >= 16) {
      out.format = Le16(c);
      out.channels = Le16(c + 2);
      out.rate = (int)Le32(c + 4);
      out.bits = Le16(c + 14);
      haveFmt = true;
    } else if (!std::memcmp(&b[p], "data", 4)) {
      if (!haveFmt) { why = "data before fmt"; return false; }
      if (out.bits != 16) { why = "not 16-bit"; return false; }
      out.samples.resize(size / 2);
      for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = (int16_t)Le16(c + 2 * i);
      return true;
    }
    p += 8 + size + (size & 1);
  }
  why = "no data chunk";
  return false;
}

// Decodes a whole MP3 the way the game does: gapless, 16-bit.
bool DecodeMp3(const std::string& path, Pcm& out, std::string& why) {
  static bool init = (mpg123_init(), true);
  (void)init;
  int err = 0;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) { why = "mpg123_new failed"; return false; }
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_format_none(mh);
  for (long rate : {32000L, 44100L, 48000L})
    mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  bool ok = false;
  if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
    why = "cannot open";
  } else {
    long rate = 0;
    int channels = 0, enc = 0;
    if (mpg123_getformat(mh, &rate, &channels, &enc) != MPG123_OK) {
      why = "no format";
    } else {
      out.rate = (int)rate;
      out.channels = channels;
      out.bits = 16;
      unsigned char buf[16384];
      size_t done = 0;
      int r;
      do {
        r = mpg123_read(mh, buf, sizeof buf, &done);
        size_t old = out.samples.size();
        out.samples.resize(old + done / 2);
        std::memcpy(out.samples.data() + old, buf, done / 2 * 2);
      } while (r == MPG123_OK || r == MPG123_NEW_FORMAT);
      ok = r == MPG123_DONE;
      if (!ok) why = std::string("decoding stopped: ") + mpg123_plain_strerror(r);
    }
    mpg123_close(mh);
  }
  mpg123_delete(mh);
  return ok;
}

// Each track is decoded once for all the tests below.
const Pcm* DecodedTrack(int n, std::string& why) {
  static std::vector<Pcm> cache(15);
  static std::vector<int> state(15, 0);  // 0 not tried, 1 decoded, -1 failed
  static std::vector<std::string> reason(15);
  if (n < 0 || n >= 15) { why = "no such track"; return nullptr; }
  if (state[n] == 0) {
    bool ok = DecodeMp3(kRoot + "data/music/" + std::to_string(n) + ".mp3", cache[n], reason[n]);
    state[n] = ok ? 1 : -1;
  }
  why = reason[n];
  return state[n] == 1 ? &cache[n] : nullptr;
}

struct Level {
  double peak = 0, rms = 0;  // fractions of full scale
};

Level Measure(const Pcm& p, size_t from = 0, size_t to = SIZE_MAX) {
  Level l;
  to = std::min(to, p.samples.size());
  double e = 0;
  for (size_t i = from; i < to; ++i) {
    double v = p.samples[i] / 32768.0;
    l.peak = std::max(l.peak, std::fabs(v));
    e += v * v;
  }
  if (to > from) l.rms = std::sqrt(e / (to - from));
  return l;
}

double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// ---- sound effects -------------------------------------------------------------

struct EffectCase {
  int n;
  const char* what;
  double min_seconds, max_seconds;
};

// The jingle 14 holds the whole game while it plays, presses included: a
// fanfare of about one second.
const EffectCase kEffects[] = {
    {0, "cursor", 0.02, 0.3},          {1, "confirm", 0.02, 0.6},
    {2, "back", 0.02, 0.6},            {3, "equip", 0.02, 0.8},
    {4, "level up", 0.3, 2.0},         {5, "death", 0.3, 3.0},
    {6, "hurt", 0.02, 0.8},            {7, "strike", 0.02, 0.8},
    {8, "clash", 0.02, 1.0},           {9, "defeat", 0.1, 1.5},
    {10, "charm", 0.2, 2.0},           {11, "boss start", 0.5, 3.0},
    {12, "boss defeated", 0.5, 4.0},   {13, "rock", 0.1, 2.0},
    {14, "item jingle", 1.0, 1.25},    {15, "door", 0.2, 2.0},
    {16, "refusal / code door", 0.05, 1.2}, {17, "big shot", 0.05, 1.0},
    {18, "bounce", 0.05, 0.6},         {19, "mine", 0.05, 0.8},
    {20, "forward shot", 0.02, 0.6},   {21, "fire wave", 0.2, 1.5},
};

TEST(AssetsSoundEffects, EveryEffectIsShort16BitPcmAtAHealthyLevel) {
  for (const auto& c : kEffects) {
    SCOPED_TRACE(std::to_string(c.n) + " " + c.what);
    Pcm p;
    std::string why;
    ASSERT_TRUE(ReadWav(kRoot + "data/wav/" + std::to_string(c.n) + ".wav", p, why)) << why;
    EXPECT_EQ(p.format, 1);
    EXPECT_EQ(p.bits, 16);
    EXPECT_EQ(p.rate, 44100);
    ASSERT_TRUE(p.channels == 1 || p.channels == 2);
    double seconds = (double)p.frames() / p.rate;
    EXPECT_GE(seconds, c.min_seconds);
    EXPECT_LE(seconds, c.max_seconds);
    Level l = Measure(p);
    EXPECT_GT(Db(l.peak), -3.0) << "too quiet";
    EXPECT_LT(l.peak, 0.999) << "clipped";
    // no click at the start or the end: the first and last samples are near 0
    EXPECT_LT(std::abs(p.samples.front()), 3000);
    EXPECT_LT(std::abs(p.samples.back()), 500);
  }
}

// ---- music -----------------------------------------------------------------------

struct TrackCase {
  int n;
  const char* what;
  int loop_ms;
  double min_seconds, max_seconds;
};

const TrackCase kTracks[] = {
    {0, "title", 58, 25, 100},        {1, "home town", 58, 25, 100},
    {2, "villages", 58, 25, 100},     {3, "fields", 58, 25, 100},
    {4, "caves", 2010, 25, 100},      {5, "spare", 58, 10, 100},
    {6, "boss", 9910, 25, 100},       {7, "temple", 58, 25, 100},
    {8, "gate", 58, 25, 100},         {9, "human fields", 58, 25, 100},
    {10, "towers", 58, 25, 100},      {11, "trial cave", 58, 25, 100},
    {12, "last boss", 58, 25, 100},   {13, "bad ending", 58, 25, 100},
    {14, "true ending", 58, 40, 100},
};

// The game jumps from the last decoded sample back to floor(rate * ms / 1000).
// Across that jump the waveform must move no more than it does by itself
// from one sample to the next in the 10 ms on either side of the seam (a
// note onset or a hi-hat right at the loop point is fine, a step is not),
// and never by a tenth of full scale.
TEST(AssetsSoundMusic, EveryTrackDecodesAndLoopsWithoutAClick) {
  for (const auto& c : kTracks) {
    SCOPED_TRACE(std::to_string(c.n) + " " + c.what);
    std::string why;
    const Pcm* track = DecodedTrack(c.n, why);
    ASSERT_TRUE(track) << why;
    const Pcm& p = *track;
    EXPECT_EQ(p.rate, 44100);
    ASSERT_GE(p.channels, 1);
    double seconds = (double)p.frames() / p.rate;
    EXPECT_GE(seconds, c.min_seconds);
    EXPECT_LE(seconds, c.max_seconds);

    size_t loop = (size_t)((long long)p.rate * c.loop_ms / 1000);
    size_t end = p.frames();
    size_t window = (size_t)p.rate / 100;
    ASSERT_LT(loop + window, end - window);
    for (int ch = 0; ch < p.channels; ++ch) {
      auto at = [&](size_t frame) { return p.samples[frame * p.channels + ch] / 32768.0; };
      double jump = std::fabs(at(loop) - at(end - 1));
      double step = 0;
      for (size_t i = 0; i + 1 < window; ++i) {
        step = std::max(step, std::fabs(at(loop + i + 1) - at(loop + i)));
        step = std::max(step, std::fabs(at(end - window + i + 1) - at(end - window + i)));
      }
      EXPECT_LT(jump, 0.1) << "channel " << ch << ": step at the loop point";
      EXPECT_LE(jump, 1.5 * step + 0.005) << "channel " << ch << ": the seam is rougher than the music";
    }

    // Loud enough to sit beside the effects, never clipped.
    Level l = Measure(p);
    EXPECT_GT(Db(l.rms), -24.0);
    EXPECT_LT(Db(l.rms), -11.0);
    EXPECT_LT(l.peak, 1.0);
  }
}

// The track is built so that what precedes the loop point is the very audio
// that precedes the end (the body's own ending): the 2 ms before both agree,
// up to the MP3 coding noise.
TEST(AssetsSoundMusic, TheLoopPointIsPrecededByTheTrackEnding) {
  for (const auto& c : kTracks) {
    SCOPED_TRACE(std::to_string(c.n) + " " + c.what);
    std::string why;
    const Pcm* track = DecodedTrack(c.n, why);
    ASSERT_TRUE(track) << why;
    const Pcm& p = *track;
    size_t loop = (size_t)((long long)p.rate * c.loop_ms / 1000);
    size_t n = (size_t)p.rate / 500 * p.channels;
    size_t endS = p.samples.size(), loopS = loop * p.channels;
    ASSERT_GE(loopS, n);
    double diff = 0, energy = 0;
    for (size_t i = 1; i <= n; ++i) {
      double a = p.samples[endS - i] / 32768.0, b = p.samples[loopS - i] / 32768.0;
      diff += (a - b) * (a - b);
      energy += a * a;
    }
    EXPECT_LT(std::sqrt(diff / n), 0.02 + 0.25 * std::sqrt(energy / n));
  }
}

}  // namespace
