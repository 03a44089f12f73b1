// savedata.sav: GameState, FieldView, EventTable, EnemyTable and ShotTable,
// byte for byte, one after another.
#include "story/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "media/media.h"
#include "story/events.h"

int32_t save_loaded;

namespace {

const char kSavePath[] = "savedata.sav";
const char kTempPath[] = "savedata.sav.tmp";

struct Block {
  void* data;
  size_t size;
};

const Block kBlocks[] = {
    {&GameState, sizeof GameState}, {&FieldView, sizeof FieldView},
    {EventTable, sizeof EventTable}, {EnemyTable, sizeof EnemyTable},
    {ShotTable, sizeof ShotTable},
};

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes sure the rename itself reaches the disk.
void SyncFolder() {
  int fd = open(".", O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// A position or speed that no play can produce (not finite, or too large to
// become a pixel or cell number) is put back to 0.
void SaneReal(double& v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e9) v = 0.0;
}

void SaneIndex(int32_t& v, int32_t low, int32_t high, int32_t fallback) {
  if (v < low || v > high) v = fallback;
}

void SaneAmount(int32_t& v) { v = ClampAmount(v); }

// The file is not trusted: values that later index a table are brought back
// into range. Equipment and the held item fall back to index 0 (the piece
// worn and the charm owned from the start); records with a picture number
// outside their set are taken off the map. Counters that the frames step by
// one, and the level that a level-up steps, go back to a value play gives
// them; every other integer of the records (amounts, timers, the behaviours'
// parameters) stops at the amount bound, so that no step can overflow.
void SanitizeLoadedState() {
  GameStateRecord& g = GameState;
  SaneReal(g.x);
  SaneReal(g.y);
  SaneReal(g.prev_x);
  SaneReal(g.prev_y);
  SaneIndex(g.dir, 0, 3, 1);
  SaneIndex(g.frame, 0, 11, 0);
  SaneIndex(g.walk_count, 0, AMOUNT_BOUND, 0);
  SaneIndex(g.idle_count, 0, AMOUNT_BOUND, 0);
  SaneIndex(g.hp_shown_delay, 0, 30, 0);
  SaneIndex(g.target_bar_timer, 0, AMOUNT_BOUND, 0);
  SaneIndex(g.level, 0, 99, 1);
  for (int32_t* v : {&g.hp, &g.max_hp, &g.hp_prev, &g.hp_shown, &g.exp, &g.next_exp,
                     &g.base_attack, &g.attack, &g.base_defence, &g.defence, &g.gold,
                     &g.target_hp, &g.target_max_hp, &g.boss_exp})
    SaneAmount(*v);
  SaneIndex(g.weapon, 0, 9, 0);
  SaneIndex(g.clothes, 0, 9, 0);
  SaneIndex(g.accessory, 0, 9, 0);
  SaneIndex(g.held_item, 0, 99, 0);
  SaneIndex(g.boss_slot, 0, ENEMY_SLOTS - 1, 0);
  SaneReal(FieldView.cam_x);
  SaneReal(FieldView.cam_y);
  // Map sizes and warp cells are cell counts of the 301 x 301 grid.
  SaneIndex(FieldView.map_w, 0, MAP_SIZE, 0);
  SaneIndex(FieldView.map_h, 0, MAP_SIZE, 0);
  SaneIndex(FieldView.warp_x, 0, MAP_SIZE - 1, 0);
  SaneIndex(FieldView.warp_y, 0, MAP_SIZE - 1, 0);

  for (EventRecord& e : EventTable) {
    for (double* v : {&e.x, &e.y, &e.target_x, &e.target_y, &e.vx, &e.vy, &e.speed, &e.heading,
                      &e.anim_counter})
      SaneReal(*v);
    for (int32_t* v : {&e.id, &e.walks, &e.draw_w, &e.draw_h, &e.hit_x, &e.hit_y, &e.hit_w,
                       &e.hit_h, &e.anim_frame, &e.dir, &e.walking, &e.pattern, &e.visible,
                       &e.kind, &e.dest_map, &e.col19, &e.action, &e.walk_timer, &e.inner_w,
                       &e.inner_h})
      SaneAmount(*v);
    SaneIndex(e.dest_x, 0, MAP_SIZE - 1, 0);
    SaneIndex(e.dest_y, 0, MAP_SIZE - 1, 0);
    if (e.image < 0 || e.image >= EVENT_IMAGE_COUNT) {
      e.image = 0;
      e.active = 0;
    }
  }
  for (EnemyRecord& en : EnemyTable) {
    for (double* v : {&en.x, &en.y, &en.home_x, &en.home_y, &en.speed, &en.angle,
                      &en.walk_phase, &en.vx, &en.vy})
      SaneReal(*v);
    // Timers and counters of the behaviours live in the parameters.
    for (int32_t* v : {&en.number, &en.motion, &en.width, &en.height, &en.hit_x, &en.hit_y,
                       &en.hit_w, &en.hit_h, &en.dir, &en.walking, &en.frame, &en.fixed_frame,
                       &en.behaviour, &en.visible, &en.dying, &en.ghost, &en.contact,
                       &en.tint_r, &en.tint_g, &en.tint_b, &en.alpha, &en.boss, &en.hp,
                       &en.max_hp, &en.attack, &en.defence, &en.exp})
      SaneAmount(*v);
    for (int32_t& v : en.param) SaneAmount(v);
    if (en.image < 0 || en.image >= ENEMY_IMAGE_COUNT) {
      en.image = 0;
      en.active = 0;
    }
  }
  for (ShotRecord& s : ShotTable) {
    for (double* v : {&s.x, &s.y, &s.speed, &s.angle, &s.phase, &s.vx, &s.vy}) SaneReal(*v);
    for (int32_t* v : {&s.owner, &s.width, &s.height, &s.hit_x, &s.hit_y, &s.hit_w, &s.hit_h,
                       &s.frame, &s.motion, &s.frames, &s.lifetime, &s.step_timer, &s.counter,
                       &s.ghost, &s.pierce, &s.damage})
      SaneAmount(*v);
    if (s.image < 0 || s.image >= SHOT_IMAGE_COUNT) {
      s.image = 0;
      s.active = 0;
    }
  }
}

}  // namespace

void WriteSaveFile() {
  // The new save goes to a file of its own first; only a complete, flushed
  // copy replaces the old one, so a failure never leaves a broken save.
  int fd = open(kTempPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = fd >= 0;
  for (const Block& b : kBlocks)
    if (ok) ok = WriteAll(fd, b.data, b.size);
  if (ok) ok = fsync(fd) == 0;
  if (fd >= 0 && close(fd) != 0) ok = false;
  if (ok) ok = std::rename(kTempPath, kSavePath) == 0;
  if (!ok) {
    if (fd >= 0) unlink(kTempPath);
    PrintScreenConsole("セーブファイルが作成できませんでした\n");
    return;
  }
  SyncFolder();
}

bool SaveFileIsWhole() {
  FILE* f = std::fopen(kSavePath, "rb");
  if (!f) return false;
  const bool whole = std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) >= SAVE_FILE_BYTES;
  std::fclose(f);
  return whole;
}

void ReadSaveFile() {
  save_loaded = 0;
  FILE* f = std::fopen(kSavePath, "rb");
  if (!f) {
    PrintScreenConsole("セーブデータがありません\n");
    return;
  }
  // A short file fills memory as far as it goes; the rest keeps its contents.
  bool whole = true;
  for (const Block& b : kBlocks) {
    if (std::fread(b.data, 1, b.size, f) != b.size) {
      whole = false;
      break;
    }
  }
  std::fclose(f);
  save_loaded = whole ? 1 : 0;
  SanitizeLoadedState();
}
