// Contact combat: the bump between the heroine and an enemy body, shots
// against the heroine, the defeat rule and the reward of a won boss fight.
#include "combat/combat.h"

#include <cstdint>
#include <cstring>

#include "combat/enemies.h"
#include "combat/enemy_step.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_move.h"
#include "field/player_state.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/events.h"

namespace {

// BumpEnemy and ShotHitsPlayer return this when they resolve a contact, and 0 when the slot is out
// of range or the boxes do not overlap.
constexpr int HANDLED = 11;
constexpr int ITEM_SHOT_GUARD = 24;  // held: every shot costs exactly 1 HP
constexpr int SOUND_PLAYER_HURT = 6;
constexpr int SOUND_ENEMY_HURT = 7;
constexpr int SOUND_NO_DAMAGE = 8;
constexpr int SOUND_DEFEAT = 9;
constexpr int SOUND_BOSS_DOWN = 12;

struct Step {
  int dx, dy;
};

// The 4-pixel step of a facing; a facing outside 0..3 does not push.
Step StepOf(int dir) {
  switch (dir) {
    case 0: return {0, -4};
    case 1: return {0, 4};
    case 2: return {-4, 0};
    case 3: return {4, 0};
    default: return {0, 0};
  }
}

// Tests box a (left, right, top, bottom) against box b with strict comparisons, so boxes that only
// share an edge, such as a's right at 8 and b's left at 8, do not overlap.
bool Overlaps(double al, double ar, double at, double ab, double bl, double br, double bt,
              double bb) {
  return ar > bl && br > al && ab > bt && at < bb;
}

// Facings 0 and 1 (up and down in StepOf) are opposite, and so are 2 and 3; any other value is
// opposite to none.
bool Opposite(int a, int b) {
  return (a == 0 && b == 1) || (a == 1 && b == 0) || (a == 2 && b == 3) || (a == 3 && b == 2);
}

int32_t Saturate(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}

// ---- boss rewards: the story flag and the cells of the gates ---------------

struct CellRange {
  int col0, col1, row0, row1;
  int open;  // 1: wall 0 and tile 1; 0: tile 1 only
};

struct BossGates {
  int count;
  CellRange ranges[4];
};

// Indexed by boss id, with entry 0 holding no ranges. Column and row bounds are inclusive, so {22,
// 25, 1, 1} covers four cells of row 1.
const BossGates BOSS_GATES[14] = {
    {0, {}},
    {4, {{22, 25, 1, 1, 1}, {22, 25, 48, 48, 1}, {22, 25, 0, 0, 0}, {22, 25, 49, 49, 0}}},
    {4, {{16, 19, 1, 1, 1}, {16, 19, 20, 20, 1}, {16, 19, 0, 0, 0}, {16, 19, 21, 21, 0}}},
    {2, {{3, 3, 14, 17, 1}, {2, 2, 14, 17, 0}}},
    {2, {{6, 9, 73, 73, 1}, {23, 26, 29, 29, 1}}},
    {2, {{90, 90, 95, 98, 1}, {20, 23, 41, 41, 1}}},
    {2, {{32, 35, 17, 17, 1}, {32, 35, 60, 60, 1}}},
    {1, {{23, 26, 39, 39, 1}}},
    {4, {{111, 111, 30, 33, 1}, {266, 269, 13, 13, 1}, {110, 110, 30, 33, 0},
         {266, 269, 12, 12, 0}}},
    {4, {{33, 36, 14, 14, 1}, {33, 36, 55, 55, 1}, {33, 36, 13, 13, 0}, {33, 36, 56, 56, 0}}},
    {4, {{16, 19, 294, 294, 1}, {16, 19, 273, 273, 1}, {16, 19, 295, 295, 0},
         {16, 19, 272, 272, 0}}},
    {2, {{90, 90, 95, 98, 1}, {20, 23, 41, 41, 1}}},
    {2, {{32, 35, 17, 17, 1}, {32, 35, 60, 60, 1}}},
    {1, {{23, 26, 39, 39, 1}}},
};

void OpenBossGates(int boss) {
  // An id outside 1..13 sets no flag and opens nothing; ids 1..13 set story flags 11..23.
  if (boss < 1 || boss > 13) return;
  GameState.story_flags[10 + boss] = 1;
  const BossGates& gates = BOSS_GATES[boss];
  for (int i = 0; i < gates.count; ++i) {
    const CellRange& c = gates.ranges[i];
    for (int cx = c.col0; cx <= c.col1; ++cx) {
      for (int cy = c.row0; cy <= c.row1; ++cy) {
        MapCell* cell = CellAt(cx, cy);
        if (cell == nullptr) continue;
        cell->tile = 1;
        if (c.open) cell->wall = 0;
      }
    }
  }
  if (boss == 7 || boss == 13) EventTable[2].active = 1;
}

}  // namespace

int BumpEnemy(int slot, double pl, double pr, double pt, double pb) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return 0;
  EnemyRecord& e = EnemyTable[slot];
  double el = e.x + e.hit_x, er = el + e.hit_w;
  double et = e.y + e.hit_y, eb = et + e.hit_h;
  if (!Overlaps(el, er, et, eb, pl, pr, pt, pb)) return 0;
  // Overlap is tested first; an enemy with contact 2 then ignores the bump and leaves the
  // heroine's idle count alone.
  if (e.contact == 2) return 0;
  GameState.idle_count = 0;

  // pd is the heroine's damage and ed the enemy's; each blow is attack minus the other's defence,
  // computed in 64 bits so it cannot overflow.
  int64_t pd = 0, ed = 0;
  const int64_t enemy_blow = int64_t(e.attack) - GameState.defence;
  const int64_t player_blow = int64_t(GameState.attack) - e.defence;
  const int E = e.dir, P = GameState.dir;
  double player_dx = 0, player_dy = 0, enemy_dx = 0, enemy_dy = 0;
  bool enemy_strikes = false;
  int strike_dir = -1;

  if (GameState.moved == 0) {
    enemy_strikes = true;
  } else {
    // Each probe shifts the heroine's box by half her hit size and asks whether it still overlaps
    // the enemy; a probe that loses the overlap shows the enemy lies on the other side, hence
    // lies_right = !left.
    const int hw = GameState.hit_w / 2, hh = GameState.hit_h / 2;
    const bool moved_left = GameState.prev_x > GameState.x;
    const bool moved_right = GameState.prev_x < GameState.x;
    bool left = Overlaps(pl - hw, pr - hw, pt, pb, el, er, et, eb);
    bool right = Overlaps(pl + hw, pr + hw, pt, pb, el, er, et, eb);
    bool up = Overlaps(pl, pr, pt - hh, pb - hh, el, er, et, eb);
    bool down = Overlaps(pl, pr, pt + hh, pb + hh, el, er, et, eb);
    int k = left + right + up + down;
    bool lies_right = !left, lies_left = !right, lies_below = !up, lies_above = !down;
    // With exactly two probes overlapping, the heroine strikes along her facing, replaced by 2 or
    // 3 when she moved sideways toward the enemy's side.
    if (k == 2) {
      strike_dir = P;
      if (lies_left && moved_left) strike_dir = 2;
      if (lies_right && moved_right) strike_dir = 3;
    } else if (Opposite(P, E)) {
      Step se = StepOf(E), sp = StepOf(P);
      player_dx = 2 * se.dx;
      player_dy = 2 * se.dy;
      enemy_dx = 2 * sp.dx;
      enemy_dy = 2 * sp.dy;
      pd = enemy_blow;
      ed = player_blow;
    } else {
      // Later tests win, so sideways movement overrides the vertical facing; if no test applies,
      // the enemy strikes.
      if (lies_above && P == 0) strike_dir = 0;
      if (lies_below && P == 1) strike_dir = 1;
      if (lies_left && moved_left) strike_dir = 2;
      if (lies_right && moved_right) strike_dir = 3;
      if (strike_dir < 0) enemy_strikes = true;
    }
  }
  // Enemy strike: the heroine is thrown 8 pixels along the enemy's facing, the enemy steps back 4,
  // and only the heroine takes damage.
  if (enemy_strikes) {
    Step se = StepOf(E);
    player_dx = 2 * se.dx;
    player_dy = 2 * se.dy;
    enemy_dx = -se.dx;
    enemy_dy = -se.dy;
    pd = enemy_blow;
  } else if (strike_dir >= 0) {
    Step sa = StepOf(strike_dir);
    player_dx = -sa.dx;
    player_dy = -sa.dy;
    enemy_dx = 2 * sa.dx;
    enemy_dy = 2 * sa.dy;
    ed = player_blow;
    pd = 0;
  }

  // Each push is applied only when its own wall test returns 0, so one side can move while the
  // other is blocked.
  double new_px = GameState.x + player_dx, new_py = GameState.y + player_dy;
  if (CheckPlayerCollision(1, new_px, new_py) == 0) {
    GameState.x = new_px;
    GameState.y = new_py;
  }
  double new_ex = e.x + enemy_dx, new_ey = e.y + enemy_dy;
  if (EnemyHitsWall(slot, new_ex, new_ey) == 0) {
    e.x = new_ex;
    e.y = new_ey;
  }

  // Negative blows count as 0, so attack 10 against defence 15 gives 0. A guarding enemy (contact
  // 1) takes nothing.
  if (pd < 0) pd = 0;
  if (ed < 0) ed = 0;
  if (ed > 0 && e.contact == 1) ed = 0;
  if (pd > 0) sound_request[SOUND_PLAYER_HURT] = 1;
  if (ed > 0) sound_request[SOUND_ENEMY_HURT] = 1;
  if (pd == 0 && ed == 0) sound_request[SOUND_NO_DAMAGE] = 1;

  // hp is not floored at 0 here; Saturate only keeps the result inside int32.
  GameState.hp = Saturate(int64_t(GameState.hp) - pd);
  e.hp = Saturate(int64_t(e.hp) - ed);
  GameState.target_hp = e.hp;
  GameState.target_max_hp = e.max_hp;
  GameState.target_bar_timer = 240;
  return HANDLED;
}

int ShotHitsPlayer(int slot, double pl, double pr, double pt, double pb) {
  if (slot < 0 || slot >= SHOT_SLOTS) return 0;
  ShotRecord& s = ShotTable[slot];
  double sl = s.x + s.hit_x, sr = sl + s.hit_w;
  double st = s.y + s.hit_y, sb = st + s.hit_h;
  if (!(sr > pl && sl < pr && sb > pt && st < pb)) return 0;
  // The guard only lowers positive damage: damage 50 against defence 10 costs 1 instead of 40,
  // while damage 5 costs 0 with or without it.
  int64_t d = int64_t(s.damage) - GameState.defence;
  if (d < 0) d = 0;
  else if (GameState.held_item == ITEM_SHOT_GUARD) d = 1;
  GameState.idle_count = 0;
  GameState.hp = Saturate(int64_t(GameState.hp) - d);
  sound_request[d > 0 ? SOUND_PLAYER_HURT : SOUND_NO_DAMAGE] = 1;
  // A piercing shot stays active and can hit again on a later call.
  if (s.pierce == 0) s.active = 0;
  return HANDLED;
}

void DefeatEnemy(int slot) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  EnemyRecord& e = EnemyTable[slot];
  e.hp = 0;
  if (e.boss == 0) {
    e.dying = 1;
    // Experience gained is exp minus level, floored at 0, while gold takes the full exp; exp 12 at
    // level 15 gives 0 experience and 12 gold.
    int64_t gained = int64_t(e.exp) - GameState.level;
    if (gained < 0) gained = 0;
    GameState.exp = Saturate(GameState.exp + gained);
    GameState.gold = Saturate(int64_t(GameState.gold) + e.exp);
    sound_request[SOUND_DEFEAT] = 1;
    return;
  }
  if (e.boss == 5 || e.boss == 11) {
    bool others_standing = false;
    // Only slots 0..33 are checked; this enemy's hp was already set to 0, so it does not count
    // itself.
    for (int i = 0; i < 34; ++i) {
      if (EnemyTable[i].hp > 0) others_standing = true;
    }
    if (others_standing) {
      e.dying = 1;
      sound_request[SOUND_DEFEAT] = 1;
      return;
    }
  }
  // The last enemy of a boss fight gets no dying flag and gives no reward here; the scene changes
  // to the boss-end fade.
  func_state = SCENE_BOSS_END_FADE_OUT;
  sound_request[SOUND_BOSS_DOWN] = 1;
}

void WinBossFight() {
  int64_t gained = int64_t(GameState.boss_exp) - GameState.level;
  if (gained < 0) gained = 0;
  GameState.exp = Saturate(GameState.exp + gained);
  if (GameState.boss_slot >= 0 && GameState.boss_slot < ENEMY_SLOTS) {
    EnemyTable[GameState.boss_slot].active = 0;
  }
  GameState.event_lock = 0;
  // The gates open after both tables are wiped; boss_id is held in GameState, so the wipe does not
  // lose it.
  std::memset(ShotTable, 0, sizeof ShotTable);
  std::memset(EnemyTable, 0, sizeof EnemyTable);
  OpenBossGates(GameState.boss_id);
  music_request = saved_music;
}
