// Per-frame stepping of enemies: the respawn rule, the blink-out, the
// behaviour routines 0..8, 10, 13..15, movement with wall turning and the
// motion-12 bounces, and the two summons.
#include "combat/enemy_step.h"

#include <cmath>
#include <cstring>

#include "combat/combat.h"
#include "combat/enemies.h"
#include "combat/enemy_phases.h"
#include "combat/event_boxes.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "media/media.h"
#include "shell/resources.h"
#include "story/events.h"

namespace {

// Half-sizes of the box around the heroine's top-left corner, compared with an enemy's top-left
// corner. An offset beyond either one, such as dx 577, counts as far; exactly 576 is still near.
constexpr double FAR_X = 576.0;
constexpr double FAR_Y = 352.0;
// Enemies with this motion keep their velocity from frame to frame and reflect it off walls. All
// others have it zeroed each frame before their behaviour runs.
constexpr int MOTION_BOUNCE = 12;
// A dying enemy counts up to this and is removed on the frame the count passes it.
constexpr int DYING_FRAMES = 60;

double CentreX(const EnemyRecord& e) { return e.x + e.width / 2; }
double CentreY(const EnemyRecord& e) { return e.y + e.height / 2; }

// Reverses a facing (0 up, 1 down, 2 left, 3 right, as SetVelocityFromDir moves them). Any other
// value comes back unchanged.
int OppositeDir(int dir) {
  switch (dir) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 2;
    default: return dir;
  }
}

// trunc(p) mod 32 for any stored value.
int PhaseMod32(double p) {
  // std::fmod keeps the sign, so 37.9 gives 5 and -5.5 gives -5; infinity and NaN give 0.
  if (!std::isfinite(p)) return 0;
  return static_cast<int>(std::fmod(std::trunc(p), 32.0));
}

int32_t WalkCell(const EnemyRecord& e) {
  // Phase 0..15 gives 0 and 16..31 gives 1, then three cells per facing plus walking. For example,
  // dir 2, phase 20 and walking 1 give cell 8. The sum is taken in 64 bits and clamped so a huge
  // stored facing cannot overflow.
  int64_t cell = PhaseMod32(e.walk_phase) / 16 + int64_t(e.dir) * 3 + e.walking;
  return cell > INT32_MAX ? INT32_MAX : cell < INT32_MIN ? INT32_MIN : int32_t(cell);
}

// ---- the volley cycle of routines 3, 4, 6 and 8 ----------------------------------

enum VolleyKind { VOLLEY_PATROL = 3, VOLLEY_SPREAD = 4, VOLLEY_DOUBLE = 6, VOLLEY_SHY = 8 };

void FireVolley(int slot, VolleyKind kind, double speed) {
  EnemyRecord& e = EnemyTable[slot];
  // Every volley starts at the sprite's centre.
  double cx = CentreX(e), cy = CentreY(e);
  int pattern = e.param[9];
  switch (kind) {
    case VOLLEY_PATROL:
      if (pattern == 1) FireSpread3(slot, cx, cy, speed, e.attack);
      else if (pattern == 2) FireRing8(slot, cx, cy, speed, e.attack);
      else if (pattern == 3) FireForward(slot, cx, cy, speed, e.attack);
      else FireAimed(slot, cx, cy, speed, e.attack);
      break;
    case VOLLEY_SPREAD:
      FireSpread3(slot, cx, cy, speed, e.attack);
      break;
    // The double volley always adds a three-shot spread after its pattern, so pattern 1 places two
    // spreads at the same three angles.
    case VOLLEY_DOUBLE:
      if (pattern == 1) FireSpread3(slot, cx, cy, speed, e.attack);
      else if (pattern == 2) FireRing8(slot, cx, cy, speed, e.attack);
      else FireAimed(slot, cx, cy, speed, e.attack);
      FireSpread3(slot, cx, cy, speed, e.attack);
      break;
    case VOLLEY_SHY:
      FireAimed(slot, cx, cy, speed, e.attack);
      break;
  }
}

// param0 countdown, param1 flashes left, param2 frames per flash step, param3
// its reload, param4 standing pause, param5 shot speed in tenths; routines 3
// and 6 also read param7 (no warning), param8 (fixed reload) and param9
// (pattern), routine 3 param6 (keep facing).
void VolleyCycle(int slot, VolleyKind kind) {
  EnemyRecord& e = EnemyTable[slot];
  int32_t* p = e.param;
  bool options = kind == VOLLEY_PATROL || kind == VOLLEY_DOUBLE;
  // The countdown reaching exactly 0 arms the warning. After that it stays negative, and the flash
  // branch runs each frame with the enemy standing still, because no velocity is set there. A
  // countdown that starts at 0 or below goes straight to flashing with whatever param1..3 hold.
  p[0] -= 1;
  if (p[0] == 0) {
    // With param7 1 the shot comes on the first flash frame. Otherwise six flashes of four frames
    // each put the shot on the 24th frame after arming.
    if (options && p[7] == 1) {
      p[1] = p[2] = p[3] = p[4] = 1;
    } else {
      p[1] = 6;
      p[2] = 4;
      p[3] = 4;
      p[4] = 10;
    }
  } else if (p[0] < 0) {
    p[2] -= 1;
    if (p[2] <= 0) {
      p[2] = p[3];
      p[1] -= 1;
      if (p[1] <= 0) {
        // An unset speed becomes 12, i.e. 1.2 per frame; param5 16 gives 1.6.
        if (p[5] <= 0) p[5] = 12;
        FireVolley(slot, kind, p[5] / 10.0);
        // param4 still holds the pause as the arming frame left it, 9 by default, so the default
        // reload is GetRandom(120) + 129 frames.
        if (options && p[8] > 0) p[0] = p[8];
        else p[0] = GetRandom(120) + p[4] + 120;
      }
    }
    // On the firing frame param1 is 0, so the tint returns to white.
    FlashEnemy(slot, p[1]);
    return;
  }
  // After a volley param4 counts the frames the enemy stands, and the arming frame already took
  // one off. On the frame it reaches 0, the patrol kind (unless param6 is 1) and the spread kind
  // pick a random facing. Afterwards param4 is held at 0 and the enemy walks.
  p[4] -= 1;
  if (p[4] == 0) {
    if ((kind == VOLLEY_PATROL && p[6] != 1) || kind == VOLLEY_SPREAD) e.dir = GetRandom(3);
  }
  if (p[4] <= 0) {
    p[4] = 0;
    SetVelocityFromDir(slot);
  }
}

// ---- behaviour routines ---------------------------------------------------------------

// param0 counts frames to the next random turn at param1 (240 when 0). The
// count ends at the limit or above, so a count stored past it turns at once.
void BehaviourWander(int slot) {
  // While far the routine sets no velocity, so an enemy without the bounce motion stands still.
  if (IsFarFromPlayer(slot)) return;
  EnemyRecord& e = EnemyTable[slot];
  // Velocity comes from the facing before the turn check, so a new random facing moves the enemy
  // only from the next frame.
  SetVelocityFromDir(slot);
  e.param[0] += 1;
  int limit = e.param[1] != 0 ? e.param[1] : 240;
  if (e.param[0] >= limit) {
    e.dir = GetRandom(3);
    e.param[0] = 0;
  }
}

struct Box {
  double l, r, t, b;
};

// The hit box in world coordinates, offset from the sprite's top-left corner.
Box EnemyBox(const EnemyRecord& e) {
  double l = e.x + e.hit_x, t = e.y + e.hit_y;
  return {l, l + e.hit_w, t, t + e.hit_h};
}

Box PlayerBox() {
  double l = GameState.x + GameState.hit_x, t = GameState.y + GameState.hit_y;
  return {l, l + GameState.hit_w, t, t + GameState.hit_h};
}

void BehaviourApproachSide(int slot) {
  if (IsFarFromPlayer(slot)) return;
  EnemyRecord& e = EnemyTable[slot];
  SetVelocityFromDir(slot);
  Box en = EnemyBox(e), pl = PlayerBox();
  int hw = GameState.hit_w / 2;
  // With hw non-negative the outer terms follow from the inner two, so the test is pl.l + hw <
  // en.r and pl.r - hw > en.l. With the enemy box at 100..132 and hw 8, a heroine at 110..126 is
  // in the column and the enemy moves vertically toward her. At 126..142 she is not, and the enemy
  // first walks right (dir 3).
  bool same_column = pl.l - hw < en.r && pl.r - hw > en.l && pl.l + hw < en.r && pl.r + hw > en.l;
  if (same_column) e.dir = en.t >= pl.t ? 0 : 1;
  else e.dir = pl.l <= en.l ? 2 : 3;
}

void BehaviourApproachHeadOn(int slot) {
  if (IsFarFromPlayer(slot)) return;
  EnemyRecord& e = EnemyTable[slot];
  SetVelocityFromDir(slot);
  Box en = EnemyBox(e), pl = PlayerBox();
  int hh = GameState.hit_h / 2;
  // The same test on rows. Here the vertical gap is closed first, and the enemy moves horizontally
  // once it shares the heroine's row.
  bool same_row = pl.t - hh < en.b && pl.b - hh > en.t && pl.t + hh < en.b && pl.b + hh > en.t;
  if (same_row) e.dir = en.l >= pl.l ? 2 : 3;
  else e.dir = en.t >= pl.t ? 0 : 1;
}

void BehaviourPatrolFire(int slot) {
  if (IsFarFromPlayer(slot)) return;
  VolleyCycle(slot, VOLLEY_PATROL);
}

void BehaviourPatrolSpread(int slot) {
  if (IsFarFromPlayer(slot)) return;
  VolleyCycle(slot, VOLLEY_SPREAD);
}

// State in param0: 0 guarded walk, 1 warning, 2 spray, 3 rest. A state that
// ends hands over to the next within the same frame.
void BehaviourGuardSpray(int slot) {
  // Not gated by distance, so it runs wherever the heroine is.
  EnemyRecord& e = EnemyTable[slot];
  int32_t* p = e.param;
  if (p[0] == 0) {
    e.fixed_frame = e.dir == 3 ? 1 : 0;
    e.contact = 1;
    // Any change of facing since the last frame, such as the reversal StepLivingEnemy makes at a
    // wall, starts the warning. That is six flashes of four frames, then 100 frames of spray.
    if (e.dir != p[5]) {
      p[0] = 1;
      p[1] = 6;
      p[2] = 4;
      p[3] = 4;
      p[6] = 100;
    }
    p[5] = e.dir;
    // Velocity is still set on the frame the warning starts; from the next frame the enemy stands.
    SetVelocityFromDir(slot);
  }
  if (p[0] == 1) {
    p[2] -= 1;
    e.fixed_frame = 2;
    e.contact = 0;
    if (p[2] <= 0) {
      p[2] = p[3];
      p[1] -= 1;
      if (p[1] <= 0) p[0] = 2;
    }
    FlashEnemy(slot, p[1]);
  }
  if (p[0] == 2) {
    e.fixed_frame = 3;
    e.contact = 0;
    // One random-angle shot per spray frame, 100 in all.
    FireRandom(slot, CentreX(e), CentreY(e), (GetRandom(20) + 16) / 10.0, e.attack);
    p[6] -= 1;
    if (p[6] <= 0) {
      p[0] = 3;
      p[7] = 60;
    }
  }
  if (p[0] == 3) {
    p[7] -= 1;
    e.fixed_frame = 3;
    e.contact = 0;
    // After 60 rest frames the walk resumes. param5 already holds the current facing, so only a
    // new change restarts the warning.
    if (p[7] <= 0) p[0] = 0;
  }
}

void BehaviourPatrolDouble(int slot) {
  if (IsFarFromPlayer(slot)) return;
  VolleyCycle(slot, VOLLEY_DOUBLE);
}

// Turns every 240 frames and switches between the speeds param2 and param1
// (tenths), param3 telling which comes next.
void BehaviourWanderSlowFast(int slot) {
  // On map 33 the routine runs even when far; elsewhere a far enemy stands still.
  if (GameState.map_id != 33 && IsFarFromPlayer(slot)) return;
  EnemyRecord& e = EnemyTable[slot];
  SetVelocityFromDir(slot);
  e.param[0] += 1;
  if (e.param[0] >= 240) {
    e.dir = GetRandom(3);
    e.param[0] = 0;
    // For the walker minion (param1 2, param2 16, param3 0, speed 2.0), the first turn sets speed
    // 1.6 and param3 1. The second sets 0.2 and param3 0, and so on.
    e.speed = (e.param[3] == 0 ? e.param[2] : e.param[1]) / 10.0;
    e.param[3] = e.param[3] == 0 ? 1 : 0;
  }
}

void BehaviourShyShooter(int slot) {
  if (IsFarFromPlayer(slot)) return;
  EnemyRecord& e = EnemyTable[slot];
  // dx and dy run from the enemy's top-left to the heroine's. With her 30 right and 10 below (dy
  // 10 <= dx 30) it faces up (0). With her 50 left and 10 above (dy -10 > dx -50) it faces right
  // (3).
  double dx = GameState.x - e.x, dy = GameState.y - e.y;
  if (dy <= dx) e.dir = dy > 0 ? 0 : 1;
  else e.dir = dx > 0 ? 2 : 3;
  VolleyCycle(slot, VOLLEY_SHY);
}

// param1 start angle, param2 degrees per frame, param3 segment lifetime.
void BehaviourTurningBeam(int slot) {
  EnemyRecord& e = EnemyTable[slot];
  e.contact = 2;
  e.fixed_frame = 0;
  // A positive param1 sets the start angle once and is then cleared; zero or negative leaves the
  // angle as it is.
  if (e.param[1] > 0) {
    e.angle = e.param[1];
    e.param[1] = 0;
  }
  if (e.param[2] == 0) e.param[2] = 1;
  if (e.param[3] == 0) e.param[3] = 4;
  e.angle += e.param[2];
  // One subtraction keeps the angle below 360 for steps up to 360, e.g. 359 + 5 becomes 4.
  if (e.angle >= 360) e.angle -= 360;
  // A new beam segment is fired every frame, the angle turned from degrees into radians, each
  // segment living param3 frames.
  FireBeam(slot, CentreX(e), CentreY(e), e.angle * 0.017453292519943334, e.attack, e.param[3]);
}

void BehaviourSummoner(int slot) {
  EnemyRecord& e = EnemyTable[slot];
  e.fixed_frame = 0;
  // When FindSummonSlot finds no slot, the timer is still reset and nothing appears.
  e.param[0] -= 1;
  if (e.param[0] <= 0) {
    e.param[0] = GetRandom(60) + 20;
    SpawnWalkerMinion(e.x + 20, e.y + 16);
  }
  e.param[1] -= 1;
  if (e.param[1] <= 0) {
    e.param[1] = GetRandom(45) + 30;
    double speed = (GetRandom(10) + 12) / 10.0;
    // The aimed shot uses a fixed damage of 192 instead of the enemy's attack.
    FireAimed(slot, CentreX(e), CentreY(e), speed, 192);
  }
}

void BehaviourHazard(int slot) {
  EnemyRecord& e = EnemyTable[slot];
  e.fixed_frame = 0;
  // With param0 1, a hit area matching the enemy's own hit box is placed every frame.
  if (e.param[0] == 1) {
    e.contact = 2;
    PlaceHitArea(slot, e.x + e.hit_x, e.y + e.hit_y, e.hit_w, e.hit_h, e.attack);
  } else {
    e.contact = 0;
  }
}

void BehaviourBroodMother(int slot) {
  if (IsFarFromPlayer(slot)) return;
  EnemyRecord& e = EnemyTable[slot];
  SetVelocityFromDir(slot);
  e.param[0] -= 1;
  if (e.param[0] <= 0) {
    e.dir = GetRandom(3);
    e.param[0] = GetRandom(120) + 240;
  }
  // param2 remembers the last hp. Any change, whether a hit or a heal, fires a ring of 16
  // accelerating shots at param5 tenths. So does a param2 that does not yet equal hp on the first
  // frame.
  if (e.param[2] != e.hp) {
    e.param[2] = e.hp;
    FireAccelRing(slot, CentreX(e), CentreY(e), e.param[5] / 10.0, e.attack);
  }
  e.param[1] -= 1;
  if (e.param[1] <= 0) {
    e.param[1] = GetRandom(160) + 180;
    SpawnShooterMinion(e.x + 8, e.y + 8);
  }
}

// Indexed by behaviour number 0..17; entries 9, 11, 12, 16 and 17 are declared in enemy_phases.h.
void (*const EnemyBehaviour[18])(int) = {
    BehaviourWander,        BehaviourApproachSide, BehaviourApproachHeadOn,
    BehaviourPatrolFire,    BehaviourPatrolSpread, BehaviourGuardSpray,
    BehaviourPatrolDouble,  BehaviourWanderSlowFast, BehaviourShyShooter,
    BehaviourPhantom,       BehaviourTurningBeam,  BehaviourFireWave,
    BehaviourSpinner,       BehaviourSummoner,     BehaviourHazard,
    BehaviourBroodMother,   BehaviourFireWaveRing, BehaviourCharger,
};

// First slot a summon may take: inactive, or standing exactly at x 0.
int FindSummonSlot() {
  for (int i = 0; i < ENEMY_SLOTS; ++i) {
    // Scanning from 0 gives the lowest such slot; -1 makes both summons do nothing.
    if (EnemyTable[i].active == 0 || EnemyTable[i].x == 0.0) return i;
  }
  return -1;
}

// A summon overwrites the file fields of its slot; what the slot's last
// enemy left in the other fields (its walk phase, turning angle and velocity)
// stays until FinishEnemySpawn and the stepping write them.
void ClearFileFields(EnemyRecord& e) {
  e.number = e.motion = e.image = 0;
  e.x = e.y = 0;
  e.width = e.height = e.hit_x = e.hit_y = e.hit_w = e.hit_h = 0;
  e.speed = 0;
  e.dir = e.visible = e.behaviour = 0;
  e.hp = e.attack = e.defence = e.exp = e.ghost = e.boss = 0;
  for (int32_t& p : e.param) p = 0;
}

void RespawnEnemy(EnemyRecord& e) {
  // UpdateEnemies calls this only for non-boss enemies whose stored position is far from the
  // heroine.
  e.x = e.home_x;
  e.y = e.home_y;
  e.active = 1;
  e.dying = 0;
  e.tint_r = e.tint_g = e.tint_b = 255;
  e.hp = e.max_hp;
}

// Behaviour, then movement with the bounce of motion 12 and the turn at walls.
void StepLivingEnemy(int slot) {
  EnemyRecord& e = EnemyTable[slot];
  // A bouncing enemy keeps last frame's velocity, and SetVelocityFromDir overwrites only one axis,
  // so the other component survives.
  if (e.motion != MOTION_BOUNCE) {
    e.vx = 0;
    e.vy = 0;
  }
  RunEnemyBehaviour(slot);
  double nx = e.x + e.vx;
  // The horizontal step is tested alone. On a hit, sound 18 is requested, vx is reflected and x
  // stays. With vx 2 and vy 1 against a wall on the right, vx becomes -2 and only the vertical
  // move is tried this frame.
  if (e.motion == MOTION_BOUNCE && EnemyHitsWall(slot, nx, e.y)) {
    sound_request[18] = 1;
    e.vx = -e.vx;
    nx = e.x;
  }
  double ny = e.y + e.vy;
  if (e.motion == MOTION_BOUNCE && EnemyHitsWall(slot, nx, ny)) {
    sound_request[18] = 1;
    e.vy = -e.vy;
    ny = e.y;
  }
  // The cell comes from the phase before this frame's advance.
  e.frame = WalkCell(e);
  // The combined move is tested once more. A blocked move keeps position and phase and reverses
  // the facing, which is how non-bouncing enemies turn at walls and event boxes.
  if (EnemyHitsWall(slot, nx, ny) == 0) {
    e.walk_phase += e.speed;
    e.x = nx;
    e.y = ny;
  } else {
    e.dir = OppositeDir(e.dir);
  }
}

}  // namespace

void RunEnemyBehaviour(int slot) {
  // Slots and behaviour numbers outside the table do nothing.
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  int b = EnemyTable[slot].behaviour;
  if (b < 0 || b >= 18) return;
  EnemyBehaviour[b](slot);
}

void FlashEnemy(int slot, int count) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  EnemyRecord& e = EnemyTable[slot];
  e.tint_r = 255;
  // A negative odd count also tints, since -1 % 2 is -1.
  if (count % 2 != 0) {
    e.tint_g = 100;
    e.tint_b = 100;
  } else {
    e.tint_g = 255;
    e.tint_b = 255;
  }
}

int IsFarFromPlayer(int slot) {
  // An out-of-range slot counts as far, so every distance-gated behaviour does nothing for it.
  if (slot < 0 || slot >= ENEMY_SLOTS) return 1;
  const EnemyRecord& e = EnemyTable[slot];
  double dx = e.x - GameState.x, dy = e.y - GameState.y;
  return (dx > FAR_X || dx < -FAR_X || dy > FAR_Y || dy < -FAR_Y) ? 1 : 0;
}

int EnemyHitsWall(int slot, double px, double py) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return 1;
  const EnemyRecord& e = EnemyTable[slot];
  // Ghosts pass through walls and event boxes alike.
  if (e.ghost == 1) return 0;
  double l = px + e.hit_x, r = l + e.hit_w;
  double t = py + e.hit_y, b = t + e.hit_h;
  double mx = l + e.hit_w / 2, my = t + e.hit_h / 2;
  // The four corners and four edge midpoints of the hit box are probed against the map. Event
  // boxes come after, through the grid while UpdateEnemies holds a pass open.
  const double points[8][2] = {{l, t}, {r, t}, {l, b}, {r, b}, {mx, t}, {r, my}, {mx, b}, {l, my}};
  for (const auto& pt : points) {
    if (IsWallAt(pt[0], pt[1])) return 1;
  }
  return OverlapsEventBox(l, r, t, b);
}

void SetVelocityFromDir(int slot) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  EnemyRecord& e = EnemyTable[slot];
  // Only one axis is written; the other keeps what it had, which is zero for non-bouncing enemies.
  // Facings outside 0..3 set nothing.
  switch (e.dir) {
    case 0: e.vy = -e.speed; break;
    case 1: e.vy = e.speed; break;
    case 2: e.vx = -e.speed; break;
    case 3: e.vx = e.speed; break;
    default: break;
  }
}

void SpawnWalkerMinion(double px, double py) {
  int slot = FindSummonSlot();
  if (slot < 0) return;
  EnemyRecord& e = EnemyTable[slot];
  ClearFileFields(e);
  // The record's number takes the slot index.
  e.number = slot;
  e.motion = 7;
  e.image = 57;
  e.x = px;
  e.y = py;
  e.width = e.height = 16;
  e.hit_x = 1;
  e.hit_y = 4;
  e.hit_w = 14;
  e.hit_h = 12;
  e.speed = 2.0;
  e.dir = GetRandom(3);
  e.visible = 1;
  e.behaviour = 7;
  e.hp = 180;
  e.attack = 220;
  e.defence = 150;
  e.param[1] = 2;
  e.param[2] = 16;
  FinishEnemySpawn(slot);
}

void SpawnShooterMinion(double px, double py) {
  int slot = FindSummonSlot();
  if (slot < 0) return;
  EnemyRecord& e = EnemyTable[slot];
  ClearFileFields(e);
  e.number = slot;
  e.motion = 3;
  e.image = 60;
  e.x = px;
  e.y = py;
  e.width = e.height = 16;
  e.hit_x = 1;
  e.hit_y = 1;
  e.hit_w = 14;
  e.hit_h = 14;
  e.speed = 0.6;
  e.dir = GetRandom(3);
  e.visible = 1;
  // Behaviour 3 with param0 10 arms its first warning after 10 frames, and param5 16 gives shot
  // speed 1.6. param7..9 at 0 mean the full warning, a random reload and aimed shots.
  e.behaviour = 3;
  e.hp = 190;
  // Attack is one above the heroine's defence at the moment of summoning.
  e.attack = GameState.defence + 1;
  e.defence = 140;
  e.param[0] = 10;
  e.param[5] = 16;
  FinishEnemySpawn(slot);
}

void UpdateEnemies() {
  // The event grid is built once for the whole pass, and every enemy's wall test shares it.
  // EndEventBoxPass then sends OverlapsEventBox back to OverlapsActiveEvent.
  BeginEventBoxPass();
  for (int i = 0; i < ENEMY_SLOTS; ++i) {
    EnemyRecord& e = EnemyTable[i];
    if (e.active == 0 || e.image <= 0) {
      // Only inactive non-boss enemies with an image come back, and only while their stored
      // position is far from the heroine. Active slots with no image are skipped entirely.
      if (e.boss == 0 && e.image > 0 && IsFarFromPlayer(i)) RespawnEnemy(e);
      continue;
    }
    if (e.dying != 0) {
      // The count saturates at 61, so from 1 the enemy disappears 60 frames later and is moved
      // back home.
      e.dying = e.dying < DYING_FRAMES ? e.dying + 1 : DYING_FRAMES + 1;
      if (e.dying > DYING_FRAMES) {
        e.active = 0;
        e.x = e.home_x;
        e.y = e.home_y;
      }
    } else {
      if (e.behaviour >= 0 && e.behaviour < 18) StepLivingEnemy(i);
      // hp is clamped at 0 before DefeatEnemy runs.
      if (e.hp <= 0) {
        e.hp = 0;
        DefeatEnemy(i);
      }
    }
    // Every enemy with walking 0, dying ones included, has its phase reset each frame.
    if (e.walking == 0) e.walk_phase = 0;
  }
  EndEventBoxPass();
}
