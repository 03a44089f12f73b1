// Enemy shots: the table, the fire patterns, the six motion routines, the
// world test and the drawing.
#include "combat/shots.h"

#include <cmath>
#include <cstring>

#include "combat/enemies.h"
#include "combat/event_boxes.h"
#include "field/map.h"
#include "field/player_state.h"
#include "media/media.h"
#include "shell/fades.h"
#include "shell/resources.h"
#include "story/events.h"

// A slot is free while active is 0; FindFreeShot reuses the lowest free one at or after its start.
ShotRecord ShotTable[SHOT_SLOTS];

namespace {

// HALF_DEG_TO_RAD is half a degree in radians, so Ring16's k * 45 steps are 22.5 degrees.
constexpr double DEG_TO_RAD = 0.017453292519943334;
constexpr double HALF_DEG_TO_RAD = 0.008726646259971667;
// RandomAngle scales GetRandom(10000) / 10000 by 2π and shifts it down by π.
constexpr double TWO_PI_RANDOM = 6.2831853071796;
constexpr double PI_RANDOM = 3.1415926535898;
// The same distance box the enemies use. A shot whose top-left leaves it is removed, ghost or not.
constexpr double FAR_X = 576.0;
constexpr double FAR_Y = 352.0;

// The fixed shape of each shot type.
struct ShotType {
  int image;
  int width, height;
  int hit_x, hit_y, hit_w, hit_h;
  int motion;
  // frames is the number of animation cells spread over a 32-step phase; motion indexes
  // ShotMotion.
  int frames;
  // ghost 1 skips the wall and event tests, but not the distance test.
  int ghost;
  int pierce;
  int sound;      // effect requested when the shot is placed; -1 none
  bool centred;   // the point is the centre (else the top-left corner)
};

enum {
  TYPE_SMALL, TYPE_BIG, TYPE_FORWARD, TYPE_BEAM, TYPE_FIRE_LINK, TYPE_ORB,
  TYPE_HIT_AREA, TYPE_ACCEL, TYPE_ACCEL_B, TYPE_MINE,
};

// Indexed by the enum above. A centred 24 by 24 big shot fired at (100, 100) gets its top-left at
// (88, 88). The hit area's zero box is filled in by PlaceHitArea.
constexpr ShotType SHOT_TYPES[] = {
    {0, 8, 8, 2, 2, 4, 4, 0, 2, 0, 0, -1, true},       // small
    {1, 24, 24, 2, 2, 20, 20, 0, 4, 1, 1, 17, true},   // big
    {2, 16, 16, 1, 1, 14, 14, 0, 4, 0, 1, 20, true},   // forward
    {3, 16, 16, 2, 2, 12, 12, 2, 4, 1, 1, -1, true},   // beam
    {4, 16, 16, 2, 2, 12, 12, 3, 16, 1, 1, -1, false}, // fire link
    {5, 16, 16, 2, 2, 12, 12, 0, 1, 0, 0, -1, true},   // orb
    {6, 16, 16, 0, 0, 0, 0, 4, 1, 1, 1, -1, false},    // hit area (box given)
    {0, 8, 8, 2, 2, 4, 4, 1, 2, 0, 0, -1, true},       // accelerating
    {8, 8, 8, 2, 2, 4, 4, 1, 2, 0, 0, -1, true},       // accelerating B
    {7, 8, 8, 2, 2, 11, 11, 5, 2, 0, 1, 19, true},     // mine
};

void RequestSound(int n) {
  // -1 and any number outside 0..99 request nothing.
  if (n >= 0 && n < 100) sound_request[n] = 1;
}

// First free slot at or after `from`, or -1 when the table is full. A pattern
// passes the slot after its previous shot: every slot before it is taken.
int FindFreeShot(int from) {
  for (int i = from < 0 ? 0 : from; i < SHOT_SLOTS; ++i) {
    if (ShotTable[i].active == 0) return i;
  }
  return -1;
}

// Fills a free slot with a shot of `type`; returns the slot or -1. step_timer
// and lifetime keep what the slot held: only the beam writes its lifetime.
int PlaceShot(int from, int type, int owner, double px, double py, double speed, double angle,
              int damage) {
  int slot = FindFreeShot(from);
  if (slot < 0) return -1;
  const ShotType& t = SHOT_TYPES[type];
  ShotRecord& s = ShotTable[slot];
  int32_t keep_step = s.step_timer;
  int32_t keep_life = s.lifetime;
  // Every other field, counter, phase and velocity included, starts at zero.
  std::memset(&s, 0, sizeof s);
  s.step_timer = keep_step;
  s.lifetime = keep_life;
  s.owner = owner;
  s.image = t.image;
  s.width = t.width;
  s.height = t.height;
  // Centring subtracts half the sprite size, e.g. 4 for a small shot.
  s.x = t.centred ? px - t.width / 2 : px;
  s.y = t.centred ? py - t.height / 2 : py;
  s.hit_x = t.hit_x;
  s.hit_y = t.hit_y;
  s.hit_w = t.hit_w;
  s.hit_h = t.hit_h;
  s.speed = speed;
  s.angle = angle;
  s.active = 1;
  s.motion = t.motion;
  s.frames = t.frames;
  s.ghost = t.ghost;
  s.pierce = t.pierce;
  s.damage = damage;
  RequestSound(t.sound);
  return slot;
}

// Angle from a point to the centre of the heroine's sprite.
double AimAngle(double px, double py) {
  // Screen y grows downward, so this angle matches the cos/sin velocity of MoveStraight.
  return std::atan2(GameState.y + GameState.height / 2 - py,
                    GameState.x + GameState.width / 2 - px);
}

double RandomAngle() { return GetRandom(10000) * TWO_PI_RANDOM / 10000 - PI_RANDOM; }

// Sixteen shots of `type` at k * 22.5 degrees.
void Ring16(int type, int owner, double px, double py, double speed, int damage) {
  int from = 0;
  for (int k = 0; k < 16; ++k) {
    // Each search starts after the last placed slot. A full table ends the ring early, so with
    // five free slots only the shots at 0 to 90 degrees appear.
    int slot = PlaceShot(from, type, owner, px, py, speed, k * 45 * HALF_DEG_TO_RAD, damage);
    if (slot < 0) return;
    from = slot + 1;
  }
}

// trunc(p) mod 32 for any stored value (a phase read from a save may be
// anything).
int PhaseMod32(double p) {
  if (!std::isfinite(p)) return 0;
  return static_cast<int>(std::fmod(std::trunc(p), 32.0));
}

// ---- motion routines ----------------------------------------------------------

void MoveStraight(ShotRecord& s) {
  // UpdateShots zeroes the velocity first, so motions that do not call this stand still.
  s.vx = std::cos(s.angle) * s.speed;
  s.vy = std::sin(s.angle) * s.speed;
}

void MotionStraight(int slot) { MoveStraight(ShotTable[slot]); }

void MotionAccelerate(int slot) {
  ShotRecord& s = ShotTable[slot];
  MoveStraight(s);
  // A speed of 1.6 reaches the 12 cap after 520 frames.
  s.speed += 0.02;
  if (s.speed > 12.0) s.speed = 12.0;
}

void MotionTimed(int slot) {
  ShotRecord& s = ShotTable[slot];
  MoveStraight(s);
  // A beam with lifetime 4 still moves on its fourth frame, when it is also deactivated. A
  // lifetime of 0 or less ends after one frame.
  s.lifetime -= 1;
  if (s.lifetime < 1) s.active = 0;
}

void MotionChain(int slot) {
  ShotRecord& s = ShotTable[slot];
  // step_timer keeps what the slot held before, so a link placed on a value of 1 or less steps on
  // its first frame, and every 3 frames after.
  s.step_timer -= 1;
  if (s.step_timer > 0) return;
  s.counter += 1;
  s.step_timer = 3;
  // At its second step each link places the next one 16 pixels further along its angle, top-left
  // to top-left, since links are not centred. The chain grows until a link lands on a wall or
  // event box and is removed, or the table is full.
  if (s.counter == 2) {
    FireChain(slot, s.x + std::cos(s.angle) * s.speed, s.y + std::sin(s.angle) * s.speed,
              s.angle, s.damage);
  }
  // A link lasts 16 steps, about 48 frames, and UpdateShots shows its counter as the cell.
  if (s.counter >= 16) s.active = 0;
}

void MotionArea(int slot) {
  ShotRecord& s = ShotTable[slot];
  s.counter -= 1;
  // PlaceHitArea sets counter 2, so the area is removed during its second update.
  if (s.counter < 1) s.active = 0;
}

void MotionSlowDown(int slot) {
  ShotRecord& s = ShotTable[slot];
  MoveStraight(s);
  // Speed drops 0.02 per frame and stops dropping once at or below 0.02, so a mine comes nearly to
  // rest.
  if (s.speed > 0.02) s.speed -= 0.02;
}

// Indexed by ShotType::motion; UpdateShots skips any motion outside 0..5.
void (*const ShotMotion[6])(int) = {
    MotionStraight, MotionAccelerate, MotionTimed, MotionChain, MotionArea, MotionSlowDown,
};

}  // namespace

// ---- patterns ---------------------------------------------------------------------

void FireAimed(int owner, double px, double py, double speed, int damage) {
  PlaceShot(0, TYPE_SMALL, owner, px, py, speed, AimAngle(px, py), damage);
}

void FireRandom(int owner, double px, double py, double speed, int damage) {
  PlaceShot(0, TYPE_SMALL, owner, px, py, speed, RandomAngle(), damage);
}

void FireSpread3(int owner, double px, double py, double speed, int damage) {
  double a = AimAngle(px, py);
  // The aimed angle and 15 degrees either side of it.
  const double angles[3] = {a, a + 0.26179938779915, a - 0.26179938779915};
  int from = 0;
  for (double angle : angles) {
    int slot = PlaceShot(from, TYPE_SMALL, owner, px, py, speed, angle, damage);
    if (slot < 0) return;
    from = slot + 1;
  }
}

void FireRing8(int owner, double px, double py, double speed, int damage) {
  int from = 0;
  for (int k = 0; k < 8; ++k) {
    int slot = PlaceShot(from, TYPE_SMALL, owner, px, py, speed, k * 45 * DEG_TO_RAD, damage);
    if (slot < 0) return;
    from = slot + 1;
  }
}

void FireCross4(int owner, double px, double py, double start_deg, double speed, int damage) {
  int from = 0;
  for (int k = 0; k < 4; ++k) {
    // Four shots at start_deg plus 0, 90, 180 and 270 degrees.
    double angle = (start_deg + k * 90) * DEG_TO_RAD;
    int slot = PlaceShot(from, TYPE_SMALL, owner, px, py, speed, angle, damage);
    if (slot < 0) return;
    from = slot + 1;
  }
}

void FireBigRing16(int owner, double px, double py, double speed, int damage) {
  Ring16(TYPE_BIG, owner, px, py, speed, damage);
}

void FireAccelRing(int owner, double px, double py, double speed, int damage) {
  Ring16(TYPE_ACCEL, owner, px, py, speed, damage);
}

void FireAccelRingB(int owner, double px, double py, double speed, int damage) {
  Ring16(TYPE_ACCEL_B, owner, px, py, speed, damage);
}

void FireForward(int slot, double px, double py, double speed, int damage) {
  // Angles for facings up, down, left and right in screen coordinates. An out-of-range owner slot
  // fires as if facing right.
  static const double by_dir[4] = {4.7123889803847, 1.5707963267949, 3.1415926535898, 0.0};
  int dir = (slot >= 0 && slot < ENEMY_SLOTS) ? EnemyTable[slot].dir : 3;
  // A facing outside 0..3 (from a bad file) fires to the right.
  double angle = (dir >= 0 && dir < 4) ? by_dir[dir] : 0.0;
  PlaceShot(0, TYPE_FORWARD, slot, px, py, speed, angle, damage);
}

void FireBeam(int owner, double px, double py, double angle, int damage, int lifetime) {
  // Speed 16 moves each beam segment 16 pixels per frame; the lifetime replaces whatever PlaceShot
  // kept.
  int slot = PlaceShot(0, TYPE_BEAM, owner, px, py, 16, angle, damage);
  if (slot >= 0) ShotTable[slot].lifetime = lifetime;
}

void FireChain(int owner, double px, double py, double angle, int damage) {
  // The speed only sets the spacing MotionChain uses for the next link.
  PlaceShot(0, TYPE_FIRE_LINK, owner, px, py, 16, angle, damage);
}

void FireOrbRandom(int owner, double px, double py, double speed, int damage) {
  PlaceShot(0, TYPE_ORB, owner, px, py, speed, RandomAngle(), damage);
}

void FireMineRandom(int owner, double px, double py, double speed, int damage) {
  PlaceShot(0, TYPE_MINE, owner, px, py, speed, RandomAngle(), damage);
}

void PlaceHitArea(int owner, double px, double py, int w, int h, int damage) {
  // Motion 4 never sets a velocity, so speed 16 does not move the area. With hit_x and hit_y 0 and
  // no centring, the box is exactly px..px+w by py..py+h.
  int slot = PlaceShot(0, TYPE_HIT_AREA, owner, px, py, 16, 0.0, damage);
  if (slot < 0) return;
  ShotTable[slot].hit_w = w;
  ShotTable[slot].hit_h = h;
  ShotTable[slot].counter = 2;
}

// ---- stepping -----------------------------------------------------------------------

int ShotHitsWorld(int slot, double nx, double ny) {
  if (slot < 0 || slot >= SHOT_SLOTS) return 1;
  const ShotRecord& s = ShotTable[slot];
  double dx = GameState.x - s.x;
  double dy = GameState.y - s.y;
  // The distance test uses the current position, not the new one.
  if (dx < -FAR_X || dx > FAR_X || dy < -FAR_Y || dy > FAR_Y) return 1;
  if (s.ghost == 1) return 0;
  double l = nx + s.hit_x, r = l + s.hit_w;
  double t = ny + s.hit_y, b = t + s.hit_h;
  // Only the four corners of the hit box are probed against the map.
  if (IsWallAt(l, t) || IsWallAt(r, t) || IsWallAt(l, b) || IsWallAt(r, b)) return 1;
  return OverlapsEventBox(l, r, t, b);
}

void UpdateShots() {
  // The event grid built here serves every shot's world test in this frame.
  BeginEventBoxPass();
  for (int i = 0; i < SHOT_SLOTS; ++i) {
    ShotRecord& s = ShotTable[i];
    if (s.active == 0 || s.motion < 0 || s.motion > 5) continue;
    s.vx = 0;
    s.vy = 0;
    ShotMotion[s.motion](i);
    double nx = s.x + s.vx;
    double ny = s.y + s.vy;
    // frames outside 1..32 (only a damaged save holds them) show cell 0
    // instead of dividing by zero.
    s.frame = (s.frames >= 1 && s.frames <= 32) ? PhaseMod32(s.phase) / (32 / s.frames) : 0;
    // Chain links and hit areas show their counter as the cell.
    if (s.counter > 0) s.frame = s.counter;
    // A shot whose move would hit the world is removed where it stands. Otherwise its phase
    // advances by its speed.
    if (ShotHitsWorld(i, nx, ny) == 0) {
      s.phase += s.speed;
      s.x = nx;
      s.y = ny;
    } else {
      s.active = 0;
    }
  }
  EndEventBoxPass();
}

void DrawShots() {
  for (int i = 0; i < SHOT_SLOTS; ++i) {
    const ShotRecord& s = ShotTable[i];
    if (s.active == 0) continue;
    // Screen position with a 16-pixel border. Shots wholly outside 16..304 by 16..192 are not
    // drawn.
    double sx = 16 - FieldView.cam_x + s.x;
    double sy = 16 - FieldView.cam_y + s.y;
    if (!(sx + s.width >= 16 && sy + s.height >= 16 && sx <= 304 && sy <= 192)) continue;
    // Only image numbers in range and cells 0..19 are drawn; any other cell draws nothing.
    if (s.image < 0 || s.image >= SHOT_IMAGE_COUNT || s.frame < 0 || s.frame >= 20) continue;
    DrawImageAtF64(shot_images[s.image][s.frame], sx, sy);
  }
}
