// Scenario harness: the real program on the headless host (see harness.h).
#include "harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "field/field_draw.h"
#include "field/map.h"
#include "field/player_move.h"
#include "field/player_state.h"
#include "combat/enemies.h"
#include "shell/buttons.h"
#include "shell/ending.h"
#include "shell/fades.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "shell/title.h"
#include "story/save_file.h"

#ifndef HOSHI_FIXTURES_DIR
// FixtureData builds its paths from this prefix; when it is relative, BootGame resolves it against
// the folder the process started in, not against the game directory.
#define HOSHI_FIXTURES_DIR "tests/fixtures"
#endif
#ifndef HOSHI_SOURCE_DIR
#define HOSHI_SOURCE_DIR "."
#endif

namespace {
// g_dir is the temporary working directory of the current boot, and is empty while none exists;
// g_start_dir is the folder the first BootGame ran from, recorded once before any chdir.
std::string g_dir;
std::string g_start_dir;
// Set when RunFrame reports the end of the loop; Step then runs no more frames until RelaunchGame
// clears it.
bool g_ended = false;
bool g_cleanup_registered = false;
// Folders handed out by ScratchData, all deleted at exit by RemoveScratch.
std::vector<std::string> g_scratch;

void RemoveScratch() {
  for (const std::string& dir : g_scratch) {
    std::string cmd = "rm -rf '" + dir + "'";
    if (system(cmd.c_str()) != 0) {
    }
  }
  g_scratch.clear();
}

// The pattern comes from TMPDIR, or /tmp when TMPDIR is unset or empty, e.g.
// "/tmp/hoshikuzu.XXXXXX". mkdtemp rewrites the X's in place, so it needs a writable,
// null-terminated copy. An empty string signals failure.
std::string MakeTempDir(const char* stem) {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/" + stem + ".XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) return std::string();
  return buf.data();
}

void RemoveGameDir() {
  if (g_dir.empty()) return;
  // The process's working directory is g_dir itself, so it returns to the start folder before
  // deleting that directory.
  if (!g_start_dir.empty() && chdir(g_start_dir.c_str()) != 0) {
  }
  std::string dir = g_dir;
  // remove() unlinks the data symlink itself, so the folder it points to is left as it was.
  for (const char* name : {"data", "savedata.sav"}) remove((dir + "/" + name).c_str());
  // Anything else the game wrote (a temporary save file) goes too.
  std::string cmd = "rm -rf '" + dir + "'";
  if (system(cmd.c_str()) != 0) {
  }
  // Cleared so that a second call, such as the atexit one after a BootGame, returns at once.
  g_dir.clear();
}

// Program-start values of the shell's and the field's globals.
void ResetProgramGlobals() {
  func_state = 0;
  draw_screen = 0;
  frame_in_second = 0;
  second_start_ms = 0;
  last_frame_ms = 0;
  memset(key_count, 0, sizeof key_count);
  memset(pad_state, 0, sizeof pad_state);
  button_down = button_left = button_right = button_up = 0;
  button_ok = button_menu = button_run = button_spare = 0;
  memset(sound_request, 0, sizeof sound_request);
  music_request = 0;
  music_current = 0;
  music_handle = 0;
  music_loop_ms = 0;
  saved_music = 0;
  title_fade = 0;
  // Several fades start at 255 rather than 0, so zeroing everything would not reproduce program
  // start.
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
  title_cursor = 0;
  death_alpha = 255;
  floor_timer = 0;
  skip_event_reload = 0;
  save_loaded = 0;
  memset(MapGrid, 0, sizeof MapGrid);
  memset(&FieldView, 0, sizeof FieldView);
  memset(tile_images, 0, sizeof tile_images);
  memset(&GameState, 0, sizeof GameState);
  memset(&LevelTable, 0, sizeof LevelTable);
}
}  // namespace

std::string FixtureData(const std::string& name) {
  return std::string(HOSHI_FIXTURES_DIR) + "/" + name + "/data";
}

std::string RepoData() { return std::string(HOSHI_SOURCE_DIR) + "/data"; }

const std::string& GameDir() { return g_dir; }

std::string ScratchData() {
  // RemoveScratch is registered only on the first call, while the list is still empty.
  if (g_scratch.empty()) atexit(RemoveScratch);
  std::string dir = MakeTempDir("hoshikuzu-data");
  g_scratch.push_back(dir);
  return dir;
}

void WriteDataFile(const std::string& dir, const std::string& relative, const std::string& bytes) {
  std::string path = dir + "/" + relative;
  // Each '/' after the folder prefix ends a directory that must exist. "map/3/map.dat" creates
  // dir/map, then dir/map/3. mkdir failing on a folder that already exists is harmless.
  for (size_t i = dir.size() + 1; i < path.size(); i++) {
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
  FILE* f = fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

bool BootGame(const std::string& data_dir) {
  if (g_start_dir.empty()) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) != nullptr) g_start_dir = cwd;
  }
  RemoveGameDir();
  if (!g_cleanup_registered) {
    atexit(RemoveGameDir);
    g_cleanup_registered = true;
  }
  std::string target = data_dir;
  // The symlink sits in the temporary folder, and a relative target would be resolved from there.
  // Prefixing the start folder keeps it pointing at the intended data.
  if (!target.empty() && target[0] != '/') target = g_start_dir + "/" + target;
  g_dir = MakeTempDir("hoshikuzu");
  if (g_dir.empty()) return false;
  if (symlink(target.c_str(), (g_dir + "/data").c_str()) != 0) return false;
  return RelaunchGame();
}

bool RelaunchGame() {
  // The game opens data/... and savedata.sav by relative path, so it must run inside g_dir.
  if (g_dir.empty() || chdir(g_dir.c_str()) != 0) return false;
  HeadlessReset();
  // A machine's clock is never 0 at start (and the layer seeds its random
  // numbers from it).
  HeadlessSetNowMillis(1000);
  ResetProgramGlobals();
  g_ended = false;
  if (GameStartup() != 0) return false;
  // The scene is sampled before each frame, so the loop returns only after one whole frame has run
  // in the title menu, which means the title has been drawn and presented.
  for (int i = 0; i < 100; i++) {
    bool title = func_state == SCENE_TITLE_MENU;
    if (!Step()) return false;
    if (title) return true;
  }
  return false;
}

bool Step() {
  if (g_ended) return false;
  if (RunFrame() != 0) {
    g_ended = true;
    return false;
  }
  return true;
}

int RunFrames(int n) {
  int ran = 0;
  while (ran < n && Step()) ran++;
  return ran;
}

bool RunUntilScene(int scene, int max_frames) {
  for (int i = 0; i < max_frames; i++) {
    if (!Step()) return false;
    // The scene is tested only after a frame, so a scene that is already current counts only once
    // a frame has run in it.
    if (func_state == scene) return true;
  }
  return false;
}

bool LoopEnded() { return g_ended; }

void HoldKey(int scan_code) { HeadlessSetKey(scan_code, true); }
void ReleaseKey(int scan_code) { HeadlessSetKey(scan_code, false); }
void ReleaseAllKeys() { HeadlessReleaseAllKeys(); }
void SetPad(uint32_t bits) { HeadlessSetPad(bits); }

void PressKey(int scan_code) {
  HoldKey(scan_code);
  Step();
  ReleaseKey(scan_code);
}

bool StartFromTitle(int entry) {
  if (func_state != SCENE_TITLE_MENU) return false;
  // At most three DOWN presses. Each is followed by a frame with the key up, so the next press
  // starts from a released key. Going from entry 0 to entry 1 takes one press.
  for (int guard = 0; title_cursor != entry && guard < 3; guard++) {
    PressKey(KEY_DOWN);
    Step();
  }
  // The cursor never reached the entry, so nothing is confirmed.
  if (title_cursor != entry) return false;
  PressKey(KEY_Z);
  return RunUntilScene(SCENE_FIELD_PLAY, 200);
}

void StartOnMap(int map_id, double x, double y) {
  // InitNewGame comes first, because map id and position written before it would be reset. Both
  // loads use the new map id before the camera is placed.
  InitNewGame();
  GameState.map_id = map_id;
  GameState.x = x;
  GameState.y = y;
  LoadMap(GameState.map_id);
  LoadEnemies(GameState.map_id);
  ResetCamera();
  func_state = SCENE_FIELD_PLAY;
}

const uint32_t* PresentedFrame() { return HeadlessPresentedFrame(); }

uint32_t ScreenPixel(int x, int y) {
  if (x < 0 || x >= 320 || y < 0 || y >= 240) return 0;
  // The presented frame is 640x480 and each picture pixel covers a 2x2 block; the top-left one is
  // read. (10, 5) gives index 10*640 + 20 = 6420.
  return HeadlessPresentedFrame()[(y * 2) * 640 + x * 2];
}

uint64_t PresentCount() { return HeadlessPresentCount(); }

const std::vector<HeadlessSoundEvent>& Sounds() { return HeadlessSoundLog(); }
void ClearSounds() { HeadlessClearSoundLog(); }

static int CountPlays(const std::string& path) {
  int n = 0;
  for (const HeadlessSoundEvent& e : HeadlessSoundLog()) {
    if (e.path == path) n++;
  }
  return n;
}

// Matches the path exactly as logged, e.g. n = 3 gives "data/wav/3.wav".
int SoundPlayCount(int n) { return CountPlays("data/wav/" + std::to_string(n) + ".wav"); }
bool SoundPlayed(int n) { return SoundPlayCount(n) > 0; }
bool MusicPlayed(int n) { return CountPlays("data/music/" + std::to_string(n) + ".mp3") > 0; }

static std::string Trimmed(const std::string& text) {
  std::string t = text;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

int ConsoleCount(const std::string& text) {
  std::string needle = Trimmed(text);
  int n = 0;
  for (const std::string& line : HeadlessConsoleLog()) {
    if (line.find(needle) != std::string::npos) n++;
  }
  return n;
}

bool ConsoleContains(const std::string& text) { return ConsoleCount(text) > 0; }
