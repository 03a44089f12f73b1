// Field drawing and one frame of field play, on the headless host.
//   cmake -S . -B build-bench -DHOSHI_BENCH=ON -DHOSHI_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target hoshikuzu_bench
//   ./build-bench/bench/hoshikuzu_bench --benchmark_filter=Field
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "bench_setup.h"
#include "field/field_draw.h"
#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"

namespace {

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The test fixture's pictures with one 301 x 301 map (id 3) of open ground,
// walls around and a wall every 16 cells, built in a scratch data folder; ""
// when the fixture cannot be copied.
std::string BigMapData() {
  static std::string dir;
  if (!dir.empty()) return dir;
  std::string scratch = ScratchData();
  std::string fixture = FixtureData("field");
  for (const char* sub : {"img", "level", "wav", "music"}) {
    std::string cmd = "cp -r '" + fixture + "/" + sub + "' '" + scratch + "/'";
    if (system(cmd.c_str()) != 0 || !IsDir(scratch + "/" + sub)) return "";
  }
  dir = scratch;
  std::string map;
  for (int y = 0; y < MAP_SIZE; y++) {
    for (int x = 0; x < MAP_SIZE; x++) {
      bool wall = x == 0 || y == 0 || x == MAP_SIZE - 1 || y == MAP_SIZE - 1 ||
                  (x % 16 == 0 && y % 16 == 0);
      map += wall ? 'A' : static_cast<char>('0' + (x + y) % 17);
    }
    map += '\n';
  }
  WriteDataFile(dir, "map/3/map.dat", map);
  WriteDataFile(dir, "map/3/events.csv", "/ none\n");
  WriteDataFile(dir, "map/0/map.dat", map);
  WriteDataFile(dir, "map/0/events.csv", "/ none\n");
  return dir;
}

// Booted on the big map, the heroine alive in field play at (1200, 1200).
bool SetUpBigMap(benchmark::State& state) {
  std::string data = BigMapData();
  if (!SetUpOk(state, !data.empty(), "cannot copy the fixture " + FixtureData("field")) ||
      !SetUpOk(state, BootOn(data), "cannot boot on the big map"))
    return false;
  StartOnMap(3, 1200, 1200);
  Step();
  return SetUpOk(state, func_state == SCENE_FIELD_PLAY && GameState.hp > 0 && FieldView.map_w == 301,
                 "not in field play on the 301 x 301 map (scene " + std::to_string(func_state) + ")");
}

// DrawMapCells + DrawPlayer + DrawStatusPanel into draw_screen, then the 2x
// stretch and the present.
void BM_FieldDrawAndPresent(benchmark::State& state) {
  if (!SetUpBigMap(state)) return;
  GameState.hp = GameState.hp_shown = 17;
  double t = 0;
  for (auto _ : state) {
    FieldView.cam_x = 1000 + t;
    FieldView.cam_y = 1000 + t * 0.5;
    t = t < 100 ? t + 1.25 : 0;
    SetDrawTarget(draw_screen);
    ClearDrawTarget();
    DrawMapCells();
    DrawPlayer();
    DrawStatusPanel();
    SetDrawTarget(-2);
    DrawImageStretched(0, 0, 640, 480, draw_screen, 0);
    PresentScreen();
  }
}
BENCHMARK(BM_FieldDrawAndPresent);

// One whole frame of scene 200 (every field step, the draw pass, the audio
// update, pacing on the virtual clock, the present) on the 301 x 301 map,
// the heroine running back and forth.
void BM_FieldPlayFrame301(benchmark::State& state) {
  if (!SetUpBigMap(state)) return;
  HoldKey(KEY_A);
  int frame = 0;
  for (auto _ : state) {
    bool right = (frame / 120) % 2 == 0;
    HeadlessSetKey(KEY_RIGHT, right);
    HeadlessSetKey(KEY_LEFT, !right);
    HeadlessSetKey(KEY_DOWN, (frame / 60) % 2 == 0);
    Step();
    frame++;
  }
  ReleaseAllKeys();
  SetUpOk(state, func_state == SCENE_FIELD_PLAY && GameState.hp > 0,
          "left field play while timed (scene " + std::to_string(func_state) + ")");
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frame),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FieldPlayFrame301);

}  // namespace
