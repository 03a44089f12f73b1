// Loaders against damaged files: every picture and sound format, cut short and
// with bytes flipped, loads or fails cleanly (run it under the sanitizers).
#include <random>

#include "media_fixture.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::string out;
  FILE* f = fopen(path.c_str(), "rb");
  // A missing file gives an empty string, which the size check on each seed catches.
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  fclose(f);
  return out;
}

class MediaLoaderMutationTest : public MediaTest {};

TEST_F(MediaLoaderMutationTest, DamagedFilesNeverBreakTheLoaders) {
  std::vector<uint32_t> px(12 * 10);
  // The 0x80 alpha makes every pixel half transparent, and the multiply varies the colour bytes
  // from pixel to pixel.
  for (size_t i = 0; i < px.size(); ++i) px[i] = 0x80000000u | (uint32_t)(i * 2654435761u >> 8);
  static const char kWav[] = "RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00"
                            "\x44\xac\x00\x00\x10\xb1\x02\x00\x04\x00\x10\x00" "data\x08\x00\x00\x00"
                            "\x01\x02\x03\x04\x05\x06\x07\x08";
  std::string wav(kWav, sizeof kWav - 1);
  struct Seed {
    const char* name;
    std::string bytes;
    bool sound;
  } seeds[] = {
      {"png with alpha", ReadAll(WritePng("a.png", 12, 10, px, true)), false},
      {"png without alpha", ReadAll(WritePng("b.png", 12, 10, px, false)), false},
      {"jpeg", ReadAll(HOSHI_FIXTURES_DIR "/media/red8.jpg"), false},
      {"wav", wav, true},
      {"mp3", ReadAll(HOSHI_FIXTURES_DIR "/media/tone.mp3"), true},
  };
  // The fixed seed makes every run mutate the files the same way, so a failure repeats.
  std::mt19937 rng(12345);
  for (const Seed& s : seeds) {
    SCOPED_TRACE(s.name);
    ASSERT_GT(s.bytes.size(), 40u);
    for (int round = 0; round < 60; ++round) {
      std::string m = s.bytes;
      // Every third round cuts the file to a random length below its size, possibly empty, which
      // the flip loop's empty check guards. Each round then overwrites one to eight random bytes.
      if (round % 3 == 0) m.resize(rng() % m.size());
      int flips = 1 + (int)(rng() % 8);
      for (int k = 0; k < flips && !m.empty(); ++k) m[rng() % m.size()] = (char)rng();
      std::string path = WriteBytes("m.bin", m);
      if (s.sound) {
        SoundHandle h = LoadSound(path.c_str(), 2, -1);
        if (h > 0) {
          PlaySound(h, 1, 1);
          // Mixing 30000 stereo frames drives the decoder on through the damaged data.
          std::vector<int16_t> out(2 * 30000);
          HeadlessMixInto(out.data(), 30000);
          DeleteSound(h, 0);
        }
      } else {
        GraphHandle cells[4] = {};
        GraphHandle h = LoadImage(path.c_str(), 0);
        if (h > 0) {
          DrawImage(0, 0, h, 1);
          DeleteImage(h);
        }
        // A 2x2 grid of 4x4 cells needs an 8x8 picture, which the undamaged 12x10 seeds hold.
        // cells starts zeroed, and cells[3] is drawn only after a successful load.
        if (LoadImageCells(path.c_str(), 4, 2, 2, 4, 4, cells, 0) == 0) DrawImage(3, 3, cells[3], 1);
      }
    }
  }
}

}  // namespace
