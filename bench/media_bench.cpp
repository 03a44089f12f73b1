// The media layer's frame costs: the present path (320x240 stretched 2x and
// handed to the host) and a sprite load drawn into the 320x240 target.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "media/headless.h"
#include "media/media.h"

namespace {

struct Scene {
  GraphHandle screen = -1;
  GraphHandle sprite = -1;  // 16x16, black corners (transparent)
  Scene() {
    HeadlessReset();
    MediaInit();
    SetMakeDrawableFlag(1);
    screen = CreateDrawable(320, 240, 0);
    sprite = CreateDrawable(16, 16, 0);
    SetMakeDrawableFlag(0);
    SetDrawTarget(sprite);
    DrawRect(3, 0, 13, 16, MakeColor(200, 120, 40), 1);
    DrawRect(0, 3, 16, 13, MakeColor(90, 160, 220), 1);
    SetDrawTarget(-2);
  }
  ~Scene() { MediaEnd(); }

  void Sprites() {
    SetDrawTarget(screen);
    ClearDrawTarget();
    for (int i = 0; i < 400; ++i) DrawImage((i * 37) % 304, (i * 53) % 224, sprite, 1);
    SetBlendMode(1, 128);
    for (int i = 0; i < 50; ++i) DrawImage((i * 71) % 304, (i * 29) % 224, sprite, 1);
    SetBlendMode(0, 0);
  }
  void Present() {
    SetDrawTarget(-2);
    DrawImageStretched(0, 0, 640, 480, screen, 0);
    PresentScreen();
  }
};

void BM_Present(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.Present();
}
BENCHMARK(BM_Present);

void BM_Sprites400Plus50Blended(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.Sprites();
}
BENCHMARK(BM_Sprites400Plus50Blended);

void BM_SpritesAndPresent(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    s.Sprites();
    s.Present();
  }
}
BENCHMARK(BM_SpritesAndPresent);

// A full message window: four lines of twenty wide characters, edged.
void BM_MessageText(benchmark::State& state) {
  Scene s;
  FontHandle font = CreateFontToHandle("HGP\x83\x53\x83\x56\x83\x62\x83\x4e" "E", 12, 2, 3,
                                       -1, -1, 0, -1, -1);
  std::string line;
  for (int i = 0; i < 20; ++i) line += "\x82\xa0";  // あ
  SetDrawTarget(s.screen);
  for (auto _ : state)
    for (int k = 0; k < 4; ++k)
      DrawTextWithFont(16, 160 + 14 * k, line.c_str(), MakeColor(255, 255, 255), font, 0, 0);
}
BENCHMARK(BM_MessageText);

}  // namespace
