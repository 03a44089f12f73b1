// The multi-phase routines of the behaviour table: 9 phantom, 11 fire-wave
// caller, 12 spinner and rammer, 16 fire-wave caller with ring, 17 charger.
// They act near or far, keep their state in param0..param9 and the drawing
// fields, and use fixed room coordinates.
//
// Timers end "at 0 or less": a timer that starts at 0 or below (a record
// written that way) then ends at once instead of counting down through the
// whole integer range.
#include "combat/enemy_phases.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "combat/enemies.h"
#include "combat/enemy_step.h"
#include "combat/shots.h"
#include "field/player_state.h"
#include "media/media.h"
#include "shell/resources.h"

namespace {

constexpr double PI_LEFT = 3.1415926535898;
constexpr int ITEM_CROSS = 22;        // owned: the orbs cost 1 HP each
constexpr int ITEM_SHOT_GUARD = 24;   // held: the charger's shots cost 1 HP each
constexpr int SOUND_FIRE_WAVE = 21;
constexpr int JUMP_TRIES = 10000;

double CentreX(const EnemyRecord& e) { return e.x + e.width / 2; }
double CentreY(const EnemyRecord& e) { return e.y + e.height / 2; }

// trunc(v) as an int for any value (positions and ratios from a damaged
// record stay finite and in range).
int32_t TruncInt(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > 2147483647.0) return INT32_MAX;
  if (v < -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

int64_t LostHp(const EnemyRecord& e) { return int64_t(e.max_hp) - e.hp; }

// ---- routine 9 ---------------------------------------------------------------------

enum { PHANTOM_FADE_OUT, PHANTOM_HIDDEN, PHANTOM_FADE_IN, PHANTOM_SHOWN, PHANTOM_SPRAY,
       PHANTOM_RING, PHANTOM_REST };

// ---- routines 11 and 16 ----------------------------------------------------------

// param0 last known hp, param1 wave timer, param2 side toggle, param3 orb
// timer, param4 wave damage; routine 16 param5 ring speed, param6 its damage.
void FireWaveCaller(int slot, bool ring) {
  EnemyRecord& e = EnemyTable[slot];
  int32_t* p = e.param;
  e.fixed_frame = 0;
  if (e.hp != p[0] && e.hp >= 1) {
    if (ring) FireAccelRing(slot, CentreX(e), CentreY(e), p[5] / 10.0, p[6]);
    // Jump to a point away from the heroine on at least one axis.
    for (int tries = 0; tries < JUMP_TRIES; ++tries) {
      e.x = GetRandom(33) * 8 + 128;
      e.y = GetRandom(37) * 8 + 152;
      if (!(std::fabs(GameState.x - e.x) <= 48 && std::fabs(GameState.y - e.y) <= 48)) break;
    }
  }
  p[0] = e.hp;
  p[1] -= 1;
  if (p[1] <= 0) {
    // A max_hp of 0 (a record without hit points) counts as no hit points left.
    double ratio = e.max_hp > 0 ? double(e.hp) / e.max_hp : 0.0;
    int64_t wait = int64_t(GetRandom(30)) + TruncInt(ratio * 60.0);
    p[1] = wait > INT32_MAX ? INT32_MAX : int32_t(wait);
    double y = GetRandom(40) * 8 + 152;
    if (p[2] == 0) FireChain(slot, 80, y, 0.0, p[4]);
    else FireChain(slot, 480, y, PI_LEFT, p[4]);
    p[2] = p[2] == 0 ? 1 : 0;
    sound_request[SOUND_FIRE_WAVE] = 1;
  }
  p[3] -= 1;
  if (p[3] <= 0) {
    p[3] = 6;
    double speed = (GetRandom(6) + 6) / 10.0;
    int damage = GameState.item_owned[ITEM_CROSS] > 0 ? GameState.defence + 1 : 9999;
    FireOrbRandom(slot, CentreX(e), CentreY(e), speed, damage);
  }
}

// ---- routine 12 ----------------------------------------------------------------------

enum { SPINNER_REST, SPINNER_SPIN, SPINNER_PAUSE, SPINNER_RAM };

}  // namespace

// State param0, timer param1, damage param9.
void BehaviourPhantom(int slot) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  EnemyRecord& e = EnemyTable[slot];
  int32_t* p = e.param;
  switch (p[0]) {
    case PHANTOM_FADE_OUT:
      e.alpha -= 4;
      e.fixed_frame = 2;
      e.contact = 2;
      if (e.alpha <= 0) {
        e.alpha = 0;
        p[0] = PHANTOM_HIDDEN;
        p[1] = 80;
      }
      break;
    case PHANTOM_HIDDEN:
      p[1] -= 1;
      e.fixed_frame = 2;
      e.contact = 2;
      if (p[1] <= 0) {
        p[0] = PHANTOM_FADE_IN;
        e.x = (GetRandom(35) + 8) * 8;
        e.y = (GetRandom(33) + 32) * 8;
      }
      break;
    case PHANTOM_FADE_IN:
      e.alpha += 4;
      e.fixed_frame = 2;
      e.contact = 2;
      if (e.alpha >= 255) {
        e.alpha = 255;
        p[0] = PHANTOM_SHOWN;
        p[1] = 60;
      }
      break;
    case PHANTOM_SHOWN:
      p[1] -= 1;
      e.fixed_frame = 2;
      e.contact = 0;
      if (p[1] <= 0) {
        if (p[2] == 1) {
          p[0] = PHANTOM_RING;
        } else {
          p[0] = PHANTOM_SPRAY;
          p[1] = 100;
        }
        p[2] = p[2] == 0 ? 1 : 0;
      }
      break;
    case PHANTOM_SPRAY:
      p[1] -= 1;
      e.fixed_frame = 3;
      e.contact = 0;
      if (p[1] <= 0) {
        p[0] = PHANTOM_REST;
        p[1] = 60;
      }
      FireRandom(slot, CentreX(e), CentreY(e), (GetRandom(26) + 20) / 10.0, p[9]);
      break;
    case PHANTOM_RING:
      e.fixed_frame = 3;
      e.contact = 0;
      FireBigRing16(slot, CentreX(e), CentreY(e), 4.0, p[9]);
      p[0] = PHANTOM_REST;
      p[1] = 60;
      break;
    case PHANTOM_REST:
      p[1] -= 1;
      e.fixed_frame = 3;
      e.contact = 0;
      if (p[1] <= 0) p[0] = PHANTOM_FADE_OUT;
      break;
    default:
      break;
  }
}

void BehaviourFireWave(int slot) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  FireWaveCaller(slot, false);
}

void BehaviourFireWaveRing(int slot) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  FireWaveCaller(slot, true);
}

// States param0, timer param1, spin angle param2 (degrees), fire timer param3,
// spin sense param4, sense timer param5, damage param7, blink param8, blink
// timer param9.
void BehaviourSpinner(int slot) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  EnemyRecord& e = EnemyTable[slot];
  int32_t* p = e.param;
  p[9] -= 1;
  if (p[9] <= 0) {
    p[9] = 25;
    p[8] = p[8] == 0 ? 1 : 0;
  }
  switch (p[0]) {
    case SPINNER_REST:
      p[1] -= 1;
      e.contact = 0;
      e.fixed_frame = 0;
      if (p[1] <= 0) {
        p[1] = GetRandom(160) + 240;
        p[0] = SPINNER_SPIN;
        p[2] = 45;
        p[4] = 0;
        p[5] = GetRandom(90) + 10;
      }
      break;
    case SPINNER_SPIN:
      e.fixed_frame = p[8];
      p[1] -= 1;
      if (p[1] <= 0) {
        p[1] = GetRandom(60) + 120;
        p[0] = SPINNER_PAUSE;
        break;
      }
      p[5] -= 1;
      if (p[5] <= 0) {
        p[5] = GetRandom(90) + 10;
        p[4] = p[4] == 0 ? 1 : 0;
      }
      p[3] -= 1;
      if (p[3] <= 0) {
        p[3] = 1;
        p[2] += p[4] == 1 ? -1 : 1;
        FireCross4(slot, CentreX(e), CentreY(e), p[2], double(6.2f), p[7]);
      }
      break;
    case SPINNER_PAUSE:
      p[1] -= 1;
      e.contact = 0;
      e.fixed_frame = 0;
      if (p[1] <= 0) {
        p[1] = GetRandom(240) + 240;
        p[0] = SPINNER_RAM;
        double v = LostHp(e) / 60.0 + 3.2;
        switch (GetRandom(4)) {
          case 1: e.vx = v; e.vy = v; break;
          case 2: e.vx = -v; e.vy = v; break;
          case 3: e.vx = v; e.vy = -v; break;
          default: e.vx = -v; e.vy = -v; break;
        }
      }
      break;
    case SPINNER_RAM:
      e.fixed_frame = p[8] + 2;
      e.contact = 2;
      PlaceHitArea(slot, e.x + e.hit_x, e.y + e.hit_y, e.hit_w, e.hit_h, p[7]);
      p[1] -= 1;
      if (p[1] <= 0) {
        p[1] = 30;
        e.vx = 0;
        e.vy = 0;
        p[0] = SPINNER_REST;
      }
      break;
    default:
      break;
  }
}

// Timers param0 (mines), param1 (rings), param6 (grace after re-entry); last
// position param3, param4; mine damage param2; ring speed base param5.
void BehaviourCharger(int slot) {
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  EnemyRecord& e = EnemyTable[slot];
  int32_t* p = e.param;
  const bool guarded = GameState.held_item == ITEM_SHOT_GUARD;
  const int one_hp = GameState.defence + 1;
  SetVelocityFromDir(slot);
  p[0] -= 1;
  p[1] -= 1;
  if (p[0] <= 0) {
    p[0] = GetRandom(60) + 60;
    FireMineRandom(slot, CentreX(e), CentreY(e), double(0.7f), guarded ? one_hp : p[2]);
  }
  if (p[1] <= 0) {
    p[1] = GetRandom(60) + 180;
    double speed = (LostHp(e) / 80 + p[5]) / 10.0;
    FireAccelRingB(slot, CentreX(e), CentreY(e), speed, guarded ? one_hp : e.attack);
  }
  p[6] -= 1;
  if (p[6] <= 0) {
    p[6] = 0;
    int32_t tx = TruncInt(e.x), ty = TruncInt(e.y);
    bool pushed_back = (e.dir == 0 && ty > p[4]) || (e.dir == 1 && ty < p[4]) ||
                       (e.dir == 2 && tx > p[3]) || (e.dir == 3 && tx < p[3]);
    if (pushed_back) {
      FireBigRing16(slot, CentreX(e), CentreY(e), double(3.2f), e.attack);
      FireBigRing16(slot, CentreX(e), CentreY(e), double(2.2f), e.attack);
      FireBigRing16(slot, CentreX(e), CentreY(e), double(1.2f), e.attack);
    }
  }
  double left = e.x + e.hit_x, right = left + e.hit_w;
  double top = e.y + e.hit_y, bottom = top + e.hit_h;
  if (right <= -40 || left >= 440 || bottom <= 0 || top >= 376) {
    FireBigRing16(slot, CentreX(e), CentreY(e), double(3.2f), guarded ? one_hp : p[2]);
    p[6] = 3;
    e.speed = (LostHp(e) / 100.0 + 14.0) / 10.0;
    e.dir = GetRandom(3);
    switch (e.dir) {
      case 0: e.x = GetRandom(42) * 8 + 16; e.y = 360; break;
      case 1: e.x = GetRandom(42) * 8 + 16; e.y = -16; break;
      case 2: e.x = 424; e.y = GetRandom(28) * 8 + 56; break;
      default: e.x = -56; e.y = GetRandom(28) * 8 + 56; break;
    }
  }
  p[3] = TruncInt(e.x);
  p[4] = TruncInt(e.y);
}
