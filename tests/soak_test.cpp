// Long play with random buttons: the real program on the headless host over
// the repository's data, driven by a seeded random player - the field, talks,
// fights, the pause menu with its save and load, game overs, quitting and
// starting again, the title's continue - with the music decoded and mixed
// every frame as the window's audio thread would.
//
// Checked: the program never fails to start again and never reports an
// unknown scene; play never piles up pictures, sounds, fonts or open data
// files; the random player reaches talks, the pause menu's save, the title's
// continue and several maps. The sanitizer build adds: no memory fault, no
// undefined behaviour, no leak at exit.
// Measured and printed, never asserted (tests do not time): each frame's CPU
// and wall time, play frames apart from the frames that load a map, a save or
// a music track; the peak memory.
//
// HOSHI_SOAK_FRAMES sets the length (20000 by default, the slice the suite
// runs) and HOSHI_SOAK_SEED the player; scripts/soak.sh runs the whole soak.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <set>
#include <string>
#include <vector>

#include "field/map.h"
#include "field/player_move.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"

namespace {

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// xorshift64*: the same numbers for the same seed on every machine.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return s * 2685821657736338717ull;
  }
  int Below(int n) { return n <= 0 ? 0 : (int)(Next() % (uint64_t)n); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool OneIn(int n) { return Below(n) == 0; }
};

// The logical buttons in the order of their pad bits (the game's slots).
enum { B_DOWN, B_LEFT, B_RIGHT, B_UP, B_OK, B_MENU, B_RUN, B_SPARE, B_COUNT };
const int kKeyOf[B_COUNT] = {KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_Z, KEY_X, KEY_A, KEY_S};

// A player pressing buttons at random, who only tells walking from choosing:
// on the field they walk in one direction for a while or tap one, press OK
// often and the menu button now and then; on the title, menus, pop-ups and
// screens they tap directions and press OK and the menu button alike. They
// toggle running, sometimes play on the joypad instead of the keys, and once
// in a while quit with Escape.
class RandomPlayer {
 public:
  explicit RandomPlayer(uint64_t seed) : rng_(seed) {}

  // Sets the keys and the pad for the next frame; true when Escape is down.
  bool Apply(bool choosing, int frames_since_start) {
    if (dir_left_ == 0) {
      if (choosing) {
        dir_ = rng_.OneIn(3) ? -1 : rng_.Below(4);
        dir_left_ = dir_ < 0 ? rng_.Between(1, 4) : rng_.Between(1, 2);
      } else {
        dir_ = rng_.OneIn(4) ? -1 : rng_.Below(4);
        dir_left_ = rng_.OneIn(2) ? rng_.Between(1, 3) : rng_.Between(8, 90);
      }
    }
    --dir_left_;
    Tap(ok_, choosing ? 25 : 10, 1, 3, 1, 6);
    Tap(menu_, choosing ? 80 : 400, 1, 2, 1, 4);
    Tap(spare_, 700, 1, 4, 1, 4);
    if (rng_.OneIn(120)) run_ = !run_;
    if (rng_.OneIn(2500)) pad_ = !pad_;
    bool held[B_COUNT] = {};
    if (dir_ >= 0) held[dir_] = true;
    held[B_OK] = ok_.held_left > 0;
    held[B_MENU] = menu_.held_left > 0;
    held[B_SPARE] = spare_.held_left > 0;
    held[B_RUN] = run_;
    HeadlessReleaseAllKeys();
    uint32_t pad = 0;
    for (int b = 0; b < B_COUNT; ++b) {
      if (!held[b]) continue;
      if (pad_) {
        pad |= 1u << b;
      } else {
        HeadlessSetKey(kKeyOf[b], true);
      }
    }
    HeadlessSetPad(pad);
    bool escape = frames_since_start > 600 && rng_.OneIn(1500);
    if (escape) HeadlessSetKey(KEY_ESCAPE, true);
    return escape;
  }

  Rng& rng() { return rng_; }

 private:
  struct Press {
    int held_left = 0, gap_left = 0;
  };
  // A press of lo..hi frames started with chance 1/one_in, then a release of
  // gap_lo..gap_hi frames.
  void Tap(Press& p, int one_in, int lo, int hi, int gap_lo, int gap_hi) {
    if (p.held_left > 0) {
      if (--p.held_left == 0) p.gap_left = rng_.Between(gap_lo, gap_hi);
      return;
    }
    if (p.gap_left > 0) {
      --p.gap_left;
      return;
    }
    if (rng_.OneIn(one_in)) p.held_left = rng_.Between(lo, hi);
  }

  Rng rng_;
  int dir_ = -1, dir_left_ = 0;
  Press ok_, menu_, spare_;
  bool run_ = false, pad_ = false;
};

std::vector<int> MapIds(const std::string& data) {
  std::vector<int> ids;
  if (DIR* d = opendir((data + "/map").c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
      struct stat st;
      if (stat((data + "/map/" + name + "/map.dat").c_str(), &st) == 0) ids.push_back(std::stoi(name));
    }
    closedir(d);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<std::string> CheckpointSaves() {
  std::vector<std::string> saves;
  std::string dir = std::string(HOSHI_FIXTURES_DIR) + "/checkpoints";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.size() > 4 && name.substr(name.size() - 4) == ".sav") saves.push_back(dir + "/" + name);
    }
    closedir(d);
  }
  std::sort(saves.begin(), saves.end());
  return saves;
}

bool CopyFile(const std::string& from, const std::string& to) {
  FILE* in = std::fopen(from.c_str(), "rb");
  if (in == nullptr) return false;
  FILE* out = std::fopen(to.c_str(), "wb");
  bool ok = out != nullptr;
  char buf[65536];
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
  std::fclose(in);
  if (out != nullptr) ok = std::fclose(out) == 0 && ok;
  return ok;
}

// An open spot for the heroine's box on the loaded map, by random tries.
bool OpenSpot(Rng& rng, double& x, double& y) {
  for (int tries = 0; tries < 500; ++tries) {
    double px = 8.0 * rng.Below(FieldView.map_w), py = 8.0 * rng.Below(FieldView.map_h);
    double l = px + GameState.hit_x, r = l + GameState.hit_w;
    double t = py + GameState.hit_y, b = t + GameState.hit_h;
    const double probes[8][2] = {{l, t}, {r, t}, {l, b}, {r, b},
                                 {px + 8, t}, {r, py + 8}, {px + 8, b}, {l, py + 8}};
    bool open = true;
    for (const auto& p : probes) open = open && IsWallAt(p[0], p[1]) == 0;
    if (open) {
      x = px;
      y = py;
      return true;
    }
  }
  return false;
}

long ThreadCpuNanos() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000000000L + ts.tv_nsec;
}

long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Frame times of one kind: how many, the slowest (and where), a histogram in
// steps of 10 us for the percentiles.
struct FrameTimes {
  long count = 0;
  long max_cpu_us = 0, max_wall_us = 0;
  int max_scene = 0, max_map = 0;
  long over_budget = 0;  // CPU time above 1 ms
  std::vector<long> hist = std::vector<long>(2001, 0);
  void Add(long cpu_us, long wall_us, int scene, int map) {
    ++count;
    if (cpu_us > max_cpu_us) {
      max_cpu_us = cpu_us;
      max_scene = scene;
      max_map = map;
    }
    max_wall_us = std::max(max_wall_us, wall_us);
    if (cpu_us > 1000) ++over_budget;
    ++hist[(size_t)std::min<long>(cpu_us / 10, 2000)];
  }
  long Percentile(double q) const {
    long want = (long)(q * (double)count), seen = 0;
    for (size_t i = 0; i < hist.size(); ++i)
      if ((seen += hist[i]) > want) return (long)i * 10 + 10;
    return 20010;
  }
  void Print(const char* name) const {
    std::printf("  %-8s %8ld frames  CPU p50 %5ld us  p99.9 %6ld us  max %6ld us (scene %d, map %d)"
                "  wall max %6ld us  above 1 ms CPU: %ld\n",
                name, count, Percentile(0.5), Percentile(0.999), max_cpu_us, max_scene, max_map,
                max_wall_us, over_budget);
  }
};

// Scenes where the buttons choose rather than walk.
bool IsChoosingScene(int scene) {
  switch (scene) {
    case SCENE_TITLE_MENU: case SCENE_PAUSE_MENU: case SCENE_EQUIPMENT_SCREEN:
    case SCENE_ITEM_SCREEN: case SCENE_STATUS_SCREEN: case SCENE_SAVE_CONFIRM:
    case SCENE_SAVE_DONE: case SCENE_LOAD_CONFIRM: case SCENE_GAME_OVER: case SCENE_STAFF_ROLL:
      return true;
    default:
      return false;
  }
}

bool IsLoadingScene(int scene) {
  switch (scene) {
    case SCENE_TITLE_RESET: case SCENE_NEW_GAME_START: case SCENE_CONTINUE_START:
    case SCENE_NEW_GAME_PLUS_START: case SCENE_WARP_LOAD: case SCENE_LOAD_RESTORE:
    case SCENE_SAVE_CONFIRM:
      return true;
    default:
      return false;
  }
}

TEST(Soak, RandomButtonsAcrossTheRealMaps) {
  const long total = EnvNumber("HOSHI_SOAK_FRAMES", 20000);
  const uint64_t seed = (uint64_t)EnvNumber("HOSHI_SOAK_SEED", 7);
  const std::vector<int> maps = MapIds(RepoData());
  ASSERT_GE(maps.size(), 2u) << "no generated data in " << RepoData();
  const std::vector<std::string> checkpoints = CheckpointSaves();

  RandomPlayer player(seed);
  Rng& rng = player.rng();
  ASSERT_TRUE(BootGame(RepoData()));
  HeadlessLiveCounts base = HeadlessLiveHandles();

  std::vector<int16_t> mix(2 * 735);
  std::set<int> scenes, maps_seen;
  std::vector<long> entered(10000, 0);  // by scene code: how often it was entered
  long hits_taken = 0, exp_gains = 0;
  long relaunches = 0, teleports = 0, field_frames = 0, next_teleport = rng.Between(1500, 4000);
  int teleport_to = -1;
  int frames_since_start = 0;
  FrameTimes play, loading;
  const long rss_start = ResidentKb();
  const auto t_start = std::chrono::steady_clock::now();
  const long cpu_start = ThreadCpuNanos();

  for (long frame = 0; frame < total; ++frame) {
    if (LoopEnded()) {
      // The player quit; they start the game again, now and then with a
      // save from further on in the story copied in.
      if (!checkpoints.empty() && !rng.OneIn(3)) {
        ASSERT_TRUE(CopyFile(checkpoints[(size_t)rng.Below((int)checkpoints.size())],
                             GameDir() + "/savedata.sav"));
      }
      ASSERT_TRUE(RelaunchGame()) << "frame " << frame;
      base = HeadlessLiveHandles();
      ++relaunches;
      frames_since_start = 0;
      teleport_to = -1;
    }
    // Random walking seldom leaves a town: now and then the heroine goes
    // through the game's own warp to a random map, at a random open spot.
    if (func_state == SCENE_FIELD_PLAY && GameState.event_lock == 0 && GameState.hp > 0 &&
        field_frames >= next_teleport) {
      teleport_to = maps[(size_t)rng.Below((int)maps.size())];
      FieldView.warp_map = teleport_to;
      FieldView.warp_x = FieldView.warp_y = 0;
      func_state = SCENE_WARP_FADE_OUT;
      next_teleport = field_frames + rng.Between(1500, 4000);
      ++teleports;
    }
    player.Apply(IsChoosingScene(func_state), frames_since_start);

    const int scene = func_state, map = GameState.map_id, music = music_current;
    const int32_t hp = GameState.hp, exp = GameState.exp;
    const long cpu0 = ThreadCpuNanos();
    const auto wall0 = std::chrono::steady_clock::now();
    Step();
    const long cpu_us = (ThreadCpuNanos() - cpu0) / 1000;
    const long wall_us = (long)std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - wall0).count();
    FrameTimes& kind = IsLoadingScene(scene) || music_current != music ? loading : play;
    kind.Add(cpu_us, wall_us, scene, map);
    ++frames_since_start;

    HeadlessMixInto(mix.data(), 735);  // a frame's worth of sound, music decoded
    ClearSounds();
    if (func_state != scene && func_state >= 0 && func_state < 10000) ++entered[func_state];
    scenes.insert(func_state);
    if (scene == SCENE_FIELD_PLAY && func_state == SCENE_FIELD_PLAY) {
      hits_taken += GameState.hp < hp;  // fights: blows taken and foes beaten
      exp_gains += GameState.exp > exp;
    }
    if (func_state == SCENE_FIELD_PLAY) {
      ++field_frames;
      maps_seen.insert(GameState.map_id);
    }
    if (teleport_to >= 0 && func_state == SCENE_FIELD_FADE_IN && GameState.map_id == teleport_to) {
      double x, y;
      if (OpenSpot(rng, x, y)) {
        GameState.x = GameState.prev_x = x;
        GameState.y = GameState.prev_y = y;
        ResetCamera();
      }
      teleport_to = -1;
    }
    if (frame % 300 == 0 || frame == total - 1) {
      HeadlessLiveCounts now = HeadlessLiveHandles();
      // The title holds every picture but a map's tile strip.
      ASSERT_LE(now.images, base.images + TILE_COUNT) << "frame " << frame << ", scene " << func_state;
      ASSERT_EQ(now.fonts, base.fonts) << "frame " << frame;
      ASSERT_LE(now.sounds, base.sounds + 1) << "frame " << frame;  // the music track
      ASSERT_EQ(now.files, 0u) << "frame " << frame << ", scene " << func_state;
      ASSERT_EQ(ConsoleCount("不明なfunc_state"), 0) << "frame " << frame;
    }
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t_start).count();
  const double cpu_seconds = (double)(ThreadCpuNanos() - cpu_start) / 1e9;
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("soak: %ld frames (seed %llu) in %.1f s (%.1f s CPU), %.0f frames/s; "
              "resident %ld -> %ld KB, peak %ld KB\n",
              total, (unsigned long long)seed, seconds, cpu_seconds, (double)total / seconds,
              rss_start, ResidentKb(), (long)ru.ru_maxrss);
  play.Print("play");
  loading.Print("loading");
  std::printf("  maps %zu of %zu, scenes %zu; relaunches %ld, teleports %ld, new games %ld, "
              "continues %ld, talks %ld, pause menus %ld, saves %ld, loads %ld, warps %ld, "
              "blows taken %ld, foes beaten %ld, boss fights %ld, game overs %ld, endings %ld\n",
              maps_seen.size(), maps.size(), scenes.size(), relaunches, teleports,
              entered[SCENE_NEW_GAME_START] + entered[SCENE_NEW_GAME_PLUS_START],
              entered[SCENE_CONTINUE_START], entered[SCENE_MESSAGE_SHOW],
              entered[SCENE_PAUSE_MENU], entered[SCENE_SAVE_DONE], entered[SCENE_LOAD_RESTORE],
              entered[SCENE_WARP_LOAD] - teleports, hits_taken, exp_gains, entered[SCENE_BOSS_START],
              entered[SCENE_GAME_OVER], entered[SCENE_STAFF_ROLL]);
  RecordProperty("frames", (int)total);
  RecordProperty("play_max_cpu_us", (int)play.max_cpu_us);
  RecordProperty("peak_rss_kb", (int)ru.ru_maxrss);

  // What the random player must have reached in any run as long as the slice.
  if (total >= 20000) {
    EXPECT_GT(entered[SCENE_MESSAGE_SHOW], 0) << "no talk";
    EXPECT_GT(entered[SCENE_PAUSE_MENU], 0) << "no pause menu";
    EXPECT_GT(entered[SCENE_SAVE_DONE], 0) << "no save from the pause menu";
    EXPECT_GT(entered[SCENE_CONTINUE_START], 0) << "no continue from the title";
    EXPECT_GE(maps_seen.size(), 5u);
  }
}

}  // namespace
