// The game on the headless host for the fuzz targets (see fuzz_world.h).
#include "fuzz/fuzz_world.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/field_draw.h"
#include "field/map.h"
#include "field/player_move.h"
#include "field/player_state.h"
#include "media/core.h"
#include "media/headless.h"
#include "media/media.h"
#include "shell/buttons.h"
#include "shell/ending.h"
#include "shell/fades.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "shell/title.h"
#include "story/events.h"
#include "story/message.h"

#ifndef HOSHI_FUZZ_DATA
#define HOSHI_FUZZ_DATA "data"
#endif

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// The data tree the targets read: $HOSHI_FUZZ_DATA, else the repository's.
fs::path SourceData() {
  const char* env = std::getenv("HOSHI_FUZZ_DATA");
  fs::path p = env != nullptr && *env ? env : HOSHI_FUZZ_DATA;
  if (p.is_relative()) p = fs::path(StartDir()) / p;
  return p;
}

// Mirrors `from` into the real folder `to`: each entry becomes a link, except
// the next component of `own` (made a real folder and mirrored in turn, or,
// at the last component, left for the target to write) and the names in
// `skip`.
void Mirror(const fs::path& from, const fs::path& to, const std::vector<std::string>& own,
            size_t depth, const std::vector<std::string>& skip) {
  fs::create_directories(to);
  std::string mine = depth < own.size() ? own[depth] : std::string();
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
    std::string name = e.path().filename().string();
    if (name == mine) continue;
    if (depth == 0 && std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    fs::create_symlink(e.path(), to / name, ec);
  }
  if (mine.empty()) return;
  if (depth + 1 < own.size()) Mirror(from / mine, to / mine, own, depth + 1, skip);
}

}  // namespace

void BootOnce(const std::string& own_file) {
  static bool booted = false;
  if (booted) return;
  booted = true;
  // The components below data/ of the target's own file.
  std::vector<std::string> own;
  for (const auto& part : fs::path(own_file)) own.push_back(part.string());
  if (own.empty() || own[0] != "data")
    own.clear();
  else
    own.erase(own.begin());
  fs::path source = SourceData();
  if (!fs::is_directory(source)) Fail("no data folder (set HOSHI_FUZZ_DATA)");
  Mirror(source, fs::path(WorkDir()) / "data", own, 0, {"music"});

  InWorkDir here;
  HeadlessReset();
  HeadlessSetNowMillis(1000);
  if (GameStartup() != 0) Fail("GameStartup");
  for (int i = 0; i < 100 && func_state != SCENE_TITLE_MENU; ++i) {
    if (RunFrame() != 0) Fail("the loop ended during the boot");
  }
  if (func_state != SCENE_TITLE_MENU) Fail("the title was never reached");
}

void ResetWorld() {
  HeadlessReleaseAllKeys();
  HeadlessSetPad(0);
  HeadlessClearSoundLog();
  // The console's lines from the previous input (its history would grow with
  // every input that prints, and a present would draw them).
  media::ResetConsole();
  HeadlessSetNowMillis(1000);
  media::SeedRandom(1000);  // the layer's own seeding: every input sees the same numbers
  frame_in_second = 0;
  second_start_ms = 0;
  last_frame_ms = 0;
  std::memset(key_count, 0, sizeof key_count);
  std::memset(pad_state, 0, sizeof pad_state);
  std::memset(sound_request, 0, sizeof sound_request);
  title_fade = 0;
  field_fade_in = 255;
  warp_fade_out = 0;
  load_fade_out = 0;
  game_over_fade = 0;
  boss_fade_in = 0;
  boss_fade_out = 255;
  ending_field_fade = 255;
  fade_to_black = 255;
  fade_to_white = 0;
  roll_fade = 0;
  roll_scroll = 0;
  death_alpha = 255;
  floor_timer = 0;
  std::memset(MapGrid, 0, sizeof MapGrid);
  ResetGameState();  // GameState, FieldView, events, enemies, shots, message, menus
  music_request = music_current = 0;
  func_state = SCENE_TITLE_MENU;
}

void StartOnMap(int map_id, double x, double y) {
  InitNewGame();
  GameState.map_id = map_id;
  GameState.x = GameState.prev_x = x;
  GameState.y = GameState.prev_y = y;
  LoadMap(GameState.map_id);
  LoadEnemies(GameState.map_id);
  ResetCamera();
  func_state = SCENE_FIELD_PLAY;
}

void FrameWithKeys(std::initializer_list<int> keys) {
  HeadlessReleaseAllKeys();
  for (int k : keys) HeadlessSetKey(k, true);
  StepFrame();
}

void PlayFrames(int frames) {
  static const int kWalk[4] = {KEY_DOWN, KEY_RIGHT, KEY_UP, KEY_LEFT};
  for (int i = 0; i < frames; ++i) {
    int walk = kWalk[i % 4];
    if (i % 4 == 3)
      FrameWithKeys({walk, KEY_Z});
    else
      FrameWithKeys({walk});
  }
  HeadlessReleaseAllKeys();
}

int FuzzMapId(int fallback) {
  const char* env = std::getenv("HOSHI_FUZZ_MAP");
  if (env == nullptr || *env == '\0') return fallback;
  return std::atoi(env);
}

}  // namespace fuzz
