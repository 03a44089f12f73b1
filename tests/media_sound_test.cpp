// Sounds on the headless mixer: buffers in turn, restart, volume, loop points,
// the waiting play mode, and files that are no sound.
#include <cmath>
#include <functional>

#include "media_fixture.h"

namespace {

// A 44100 Hz PCM WAV; sample(i) gives frame i (the same on every channel).
std::string WavBytes(int frames, const std::function<int(int)>& sample, int channels = 2,
                     int bits = 16, int rate = 44100) {
  std::string data;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      int v = sample(i);
      if (bits == 8) {
        data += (char)(unsigned char)((v >> 8) + 128);
      } else {
        data += (char)(v & 255);
        data += (char)((v >> 8) & 255);
      }
    }
  auto le32 = [](uint32_t v) { return std::string{(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)}; };
  auto le16 = [](uint16_t v) { return std::string{(char)v, (char)(v >> 8)}; };
  std::string fmt = le16(1) + le16((uint16_t)channels) + le32((uint32_t)rate) +
                    le32((uint32_t)(rate * channels * bits / 8)) +
                    le16((uint16_t)(channels * bits / 8)) + le16((uint16_t)bits);
  std::string body = "WAVEfmt " + le32((uint32_t)fmt.size()) + fmt + "LIST" + le32(3) + "abc" +
                     std::string(1, '\0') + "data" + le32((uint32_t)data.size()) + data;
  return "RIFF" + le32((uint32_t)body.size()) + body;
}

class MediaSoundTest : public MediaTest {
 protected:
  SoundHandle LoadWav(const std::string& name, int frames, const std::function<int(int)>& f,
                      int buffers = 3) {
    return LoadSound(WriteBytes(name, WavBytes(frames, f)).c_str(), buffers, -1);
  }
  // Left channel of the next n mixed frames.
  static std::vector<int> Mix(int n) {
    std::vector<int16_t> buf((size_t)n * 2);
    HeadlessMixInto(buf.data(), n);
    std::vector<int> left((size_t)n);
    for (int i = 0; i < n; ++i) left[(size_t)i] = buf[(size_t)i * 2];
    return left;
  }
  static void ExpectAll(const std::vector<int>& v, int want) {
    for (size_t i = 0; i < v.size(); ++i) ASSERT_EQ(v[i], want) << "frame " << i;
  }
};

TEST_F(MediaSoundTest, BuffersTakeTurnsAndRestartFromStart) {
  SoundHandle s = LoadWav("c.wav", 1000, [](int) { return 1000; });
  ASSERT_GT(s, 0);
  EXPECT_EQ(IsSoundPlaying(s), 0);
  for (int k = 0; k < 3; ++k) {  // three plays 300 frames apart: three buffers
    ASSERT_EQ(PlaySound(s, 1, 1), 0);
    ExpectAll(Mix(300), 1000 * (k + 1));
  }
  // The fourth play comes back to the first buffer (at 900) and restarts it.
  ASSERT_EQ(PlaySound(s, 1, 1), 0);
  ExpectAll(Mix(400), 3000);
  ExpectAll(Mix(300), 2000);
  ExpectAll(Mix(300), 1000);
  EXPECT_EQ(IsSoundPlaying(s), 0);
  ExpectAll(Mix(10), 0);

  // from-start 0 on a buffer that still plays leaves it alone.
  SoundHandle one = LoadWav("one.wav", 1000, [](int) { return 500; }, 1);
  ASSERT_EQ(PlaySound(one, 1, 1), 0);
  Mix(600);
  ASSERT_EQ(PlaySound(one, 1, 0), 0);
  ExpectAll(Mix(400), 500);
  EXPECT_EQ(IsSoundPlaying(one), 0);
  // StopSound silences every buffer.
  PlaySound(s, 1, 1);
  PlaySound(s, 3, 1);
  EXPECT_EQ(IsSoundPlaying(s), 1);
  EXPECT_EQ(StopSound(s), 0);
  EXPECT_EQ(IsSoundPlaying(s), 0);
  ExpectAll(Mix(10), 0);
}

TEST_F(MediaSoundTest, VolumeCurve) {
  SoundHandle s = LoadWav("v.wav", 100, [](int) { return 10000; }, 1);
  struct { int volume, want; } cases[] = {
      {255, 10000}, {300, 10000}, {128, 7085}, {40, 3961}, {32, 3542}, {1, 626}, {0, 0}, {-5, 0},
  };
  for (auto& c : cases) {
    ASSERT_EQ(SetSoundVolume(c.volume, s), 0);
    PlaySound(s, 1, 1);
    EXPECT_NEAR(Mix(1)[0], c.want, 2) << "volume " << c.volume;
    StopSound(s);
  }
}

TEST_F(MediaSoundTest, LoopContinuesAtTheLoopSample) {
  SoundHandle s = LoadWav("ramp.wav", 100, [](int i) { return i * 10; }, 1);
  EXPECT_EQ(SetSoundLoopMillis(3, s), -1);  // sample 132 > 100 frames
  EXPECT_EQ(SetSoundLoopMillis(-1, s), -1);
  ASSERT_EQ(SetSoundLoopMillis(1, s), 0);   // sample 44
  ASSERT_EQ(PlaySound(s, 3, 1), 0);
  std::vector<int> got = Mix(100 + 56 + 3);
  EXPECT_EQ(got[99], 990);
  EXPECT_EQ(got[100], 440);
  EXPECT_EQ(got[155], 990);
  EXPECT_EQ(got[156], 440);  // and again
  EXPECT_EQ(IsSoundPlaying(s), 1);
  // Advancing the clock by a long time keeps it looping, without output.
  HeadlessAdvanceMillis(60000);
  EXPECT_EQ(IsSoundPlaying(s), 1);
}

TEST_F(MediaSoundTest, WaitingPlayEndsInVirtualTimeOrOnClose) {
  SoundHandle s = LoadWav("w.wav", 4410, [](int) { return 1; });  // 100 ms
  HeadlessClearSoundLog();
  uint32_t t0 = HeadlessNowMillis();
  ASSERT_EQ(PlaySound(s, 0, 1), 0);
  EXPECT_EQ(IsSoundPlaying(s), 0);
  EXPECT_GE(HeadlessNowMillis() - t0, 100u);
  EXPECT_LE(HeadlessNowMillis() - t0, 102u);
  ASSERT_EQ(HeadlessSoundLog().size(), 1u);
  EXPECT_EQ(HeadlessSoundLog()[0].handle, s);
  EXPECT_EQ(HeadlessSoundLog()[0].mode, 0);
  EXPECT_EQ(HeadlessSoundLog()[0].at_ms, t0);

  HeadlessCloseWindow();
  uint32_t t1 = HeadlessNowMillis();
  ASSERT_EQ(PlaySound(s, 0, 1), 0);
  EXPECT_EQ(HeadlessNowMillis(), t1);  // back at once
  EXPECT_EQ(IsSoundPlaying(s), 1);
}

TEST_F(MediaSoundTest, Mp3DecodesGaplesslyAndLoopsExactly) {
  SoundHandle m = LoadSound(HOSHI_FIXTURES_DIR "/media/tone.mp3", 3, -1);
  ASSERT_GT(m, 0);
  ASSERT_EQ(PlaySound(m, 1, 1), 0);
  std::vector<int> first = Mix(22049);  // 0.5 s: exactly 22050 frames
  int peak = 0;
  for (int v : first) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 8000);
  EXPECT_EQ(IsSoundPlaying(m), 1);
  Mix(1);
  EXPECT_EQ(IsSoundPlaying(m), 0);

  ASSERT_EQ(SetSoundLoopMillis(58, m), 0);  // sample 2557
  EXPECT_EQ(SetSoundLoopMillis(501, m), -1);
  ASSERT_EQ(PlaySound(m, 3, 1), 0);
  std::vector<int> pass = Mix(22050 + 500);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(pass[22050 + i], pass[2557 + i]) << i;
  // A play with from-start 0 picks up where the previous buffer is.
  ASSERT_EQ(PlaySound(m, 3, 0), 0);
  std::vector<int> two = Mix(100);
  for (int i = 0; i < 100; ++i) ASSERT_NEAR(two[i], 2 * pass[2557 + 500 + i], 1) << i;
}

// Damaged music: a stream that changes format part-way. Each file is a 44.1 kHz
// stereo MP3 with a 48 kHz mono stream stuck on behind it (sox and lame, then
// cat); tone.mp3's first part announces its length in an Info frame, plain's
// does not. The damaged file must sound exactly like its first part alone:
// the same frames, the same end, the same loops, and no loop point past it.
TEST_F(MediaSoundTest, Mp3ThatChangesFormatEndsAtTheChange) {
  struct Case {
    const char* damaged;
    const char* first_part;
  } cases[] = {
      {"tone_48k_tail.mp3", "tone.mp3"},
      {"plain_48k_tail.mp3", "plain.mp3"},
  };
  auto path = [](const char* name) { return std::string(HOSHI_FIXTURES_DIR "/media/") + name; };
  // Mixes while it plays (and a little after); what was heard.
  auto heard = [](SoundHandle h, int mode) {
    std::vector<int> all;
    EXPECT_EQ(PlaySound(h, mode, 1), 0);
    for (int i = 0; i < 200 && IsSoundPlaying(h) == 1; ++i) {
      std::vector<int> part = Mix(441);
      all.insert(all.end(), part.begin(), part.end());
    }
    EXPECT_EQ(IsSoundPlaying(h), mode == 3 ? 1 : 0);
    StopSound(h);
    return all;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damaged);
    SoundHandle bad = LoadSound(path(c.damaged).c_str(), 3, -1);
    SoundHandle good = LoadSound(path(c.first_part).c_str(), 3, -1);
    ASSERT_GT(bad, 0);
    ASSERT_GT(good, 0);

    std::vector<int> want = heard(good, 1);
    int peak = 0;
    for (int v : want) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 8000);
    std::vector<int> got = heard(bad, 1);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "frame " << i;

    int last_ms = 0;  // the last loop point inside the first part
    while (SetSoundLoopMillis(last_ms + 1, good) == 0) ++last_ms;
    EXPECT_EQ(SetSoundLoopMillis(last_ms + 1, bad), -1);
    ASSERT_EQ(SetSoundLoopMillis(last_ms, bad), 0);

    // Looped from 58 ms: 200 x 441 frames cover several passes.
    ASSERT_EQ(SetSoundLoopMillis(58, good), 0);
    ASSERT_EQ(SetSoundLoopMillis(58, bad), 0);
    want = heard(good, 3);
    got = heard(bad, 3);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "frame " << i;
    DeleteSound(bad, 0);
    DeleteSound(good, 0);
  }
}

TEST_F(MediaSoundTest, FormatsAndBadFiles) {
  auto tone = [](int i) { return (i % 50) * 400 - 10000; };
  struct { const char* name; int channels, bits, rate; } good[] = {
      {"mono 8-bit", 1, 8, 44100}, {"stereo 8-bit", 2, 8, 44100}, {"mono 16-bit", 1, 16, 44100},
      {"22 kHz", 2, 16, 22050},
  };
  for (auto& g : good) {
    std::string wav = WavBytes(441, tone, g.channels, g.bits, g.rate);
    SoundHandle s = LoadSound(WriteBytes("f.wav", wav).c_str(), 1, -1);
    ASSERT_GT(s, 0) << g.name;
    PlaySound(s, 1, 1);
    std::vector<int> got = Mix(100);
    EXPECT_NEAR(got[10], tone(g.rate == 44100 ? 10 : 5), g.bits == 8 ? 256 : 2) << g.name;
    // 441 frames at the file's rate last 10 ms (20 at 22 kHz).
    Mix(g.rate == 44100 ? 341 : 782);
    EXPECT_EQ(IsSoundPlaying(s), 0) << g.name;
    DeleteSound(s, 0);
  }
  std::string wav = WavBytes(100, tone);
  // A cut data chunk keeps the frames that are there.
  SoundHandle cut = LoadSound(WriteBytes("cut.wav", wav.substr(0, wav.size() - 101)).c_str(), 1, -1);
  EXPECT_GT(cut, 0);
  std::string mp3_head;
  const std::string bad[] = {
      TempPath("missing.wav"),
      WriteBytes("empty.wav", ""),
      WriteBytes("text.wav", "this is no sound at all, only words"),
      WriteBytes("head.wav", wav.substr(0, 20)),
      WriteBytes("nodata.wav", wav.substr(0, 44)),
      WriteBytes("24bit.wav", WavBytes(10, tone, 2, 24)),
      WriteBytes("6ch.wav", WavBytes(10, tone, 6)),
      HOSHI_FIXTURES_DIR "/media/red8.jpg",
  };
  for (const std::string& p : bad) EXPECT_EQ(LoadSound(p.c_str(), 3, -1), -1) << p;
  EXPECT_EQ(LoadSound(nullptr, 3, -1), -1);
}

TEST_F(MediaSoundTest, HandleRules) {
  SoundHandle s = LoadWav("h.wav", 100, [](int) { return 7; }, 0);  // 0 buffers: one
  ASSERT_GT(s, 0);
  PlaySound(s, 3, 1);
  ASSERT_EQ(DeleteSound(s, 0), 0);
  ExpectAll(Mix(5), 0);  // deleting stops it
  SoundHandle later = LoadWav("h2.wav", 100, [](int) { return 7; }, 99);
  ASSERT_GT(later, 0);
  EXPECT_NE(later, s);
  GraphHandle img = CreateDrawable(2, 2, 0);
  for (SoundHandle bad : {s, 0, -1, later + 100, img}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(PlaySound(bad, 1, 1), -1);
    EXPECT_EQ(StopSound(bad), -1);
    EXPECT_EQ(IsSoundPlaying(bad), -1);
    EXPECT_EQ(SetSoundVolume(128, bad), -1);
    EXPECT_EQ(SetSoundLoopMillis(0, bad), -1);
    EXPECT_EQ(DeleteSound(bad, 0), -1);
  }
  EXPECT_EQ(IsSoundPlaying(later), 0);
  EXPECT_EQ(PlaySound(later, 2, 1), -1);  // no such play mode
  // Ten buffers at most: eleven plays wrap to the first.
  for (int i = 0; i < 11; ++i) PlaySound(later, 1, 1);
  ExpectAll(Mix(3), 70);
}

}  // namespace
