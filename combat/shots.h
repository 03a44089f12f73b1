// Enemy shots: the shot table, the fire patterns, the motion routines and
// the drawing of shots.
#pragma once

#include <cstddef>
#include <cstdint>

// The table holds 2048 records of 176 bytes each, so it takes 360448 bytes in the save.
constexpr int SHOT_SLOTS = 2048;
constexpr int SHOT_IMAGE_COUNT = 9;

// Saved whole in savedata.sav: the layout is fixed.
struct ShotRecord {
  int32_t owner;         // 0
  int32_t reserved4;     // 4
  int32_t image;         // 8
  // This keeps x on an 8-byte boundary at offset 16. Without it the double would move and the
  // static_asserts below would fail.
  int32_t pad12;         // 12
  double x;              // 16
  double y;              // 24
  int32_t width;         // 32
  int32_t height;        // 36
  int32_t hit_x;         // 40
  int32_t hit_y;         // 44
  int32_t hit_w;         // 48
  int32_t hit_h;         // 52
  double speed;          // 56
  double angle;          // 64
  int32_t active;        // 72
  // This puts phase at offset 80 rather than 76, so the double stays 8-byte aligned.
  int32_t pad76;         // 76
  double phase;          // 80
  int32_t frame;         // 88
  int32_t motion;        // 92
  int32_t frames;        // 96
  int32_t reserved100;   // 100
  int32_t lifetime;      // 104
  // Five ints fill offsets 108 to 127, so step_timer starts at 128.
  int32_t reserved108[5];// 108
  int32_t step_timer;    // 128
  int32_t counter;       // 132
  double vx;             // 136
  double vy;             // 144
  int32_t ghost;         // 152
  int32_t pierce;        // 156
  // Two ints fill offsets 160 to 167, so damage lands at 168.
  int32_t reserved160[2];// 160
  int32_t damage;        // 168
  // This brings the record to 176 bytes, a multiple of 8, so there is no trailing padding the
  // compiler could choose.
  int32_t reserved172;   // 172
};
// Any change of a field's type, order or padding that moves an offset stops the build here.
// Without these checks, saves would be read with the wrong layout.
static_assert(sizeof(ShotRecord) == 176, "ShotRecord is 176 bytes in the save file");
static_assert(offsetof(ShotRecord, x) == 16);
static_assert(offsetof(ShotRecord, speed) == 56);
static_assert(offsetof(ShotRecord, active) == 72);
static_assert(offsetof(ShotRecord, phase) == 80);
static_assert(offsetof(ShotRecord, lifetime) == 104);
static_assert(offsetof(ShotRecord, step_timer) == 128);
static_assert(offsetof(ShotRecord, vx) == 136);
static_assert(offsetof(ShotRecord, ghost) == 152);
static_assert(offsetof(ShotRecord, damage) == 168);

extern ShotRecord ShotTable[SHOT_SLOTS];

// Patterns. Points are map pixels; speeds pixels per frame.
void FireAimed(int owner, double px, double py, double speed, int damage);
void FireRandom(int owner, double px, double py, double speed, int damage);
void FireSpread3(int owner, double px, double py, double speed, int damage);
void FireRing8(int owner, double px, double py, double speed, int damage);
// This is the only pattern that takes a starting angle as well as a speed.
void FireCross4(int owner, double px, double py, double start_deg, double speed, int damage);
void FireBigRing16(int owner, double px, double py, double speed, int damage);
void FireAccelRing(int owner, double px, double py, double speed, int damage);
void FireAccelRingB(int owner, double px, double py, double speed, int damage);
// Unlike the other patterns, its first argument is a slot, not an owner.
void FireForward(int slot, double px, double py, double speed, int damage);
// Takes an angle and a lifetime in place of a speed.
void FireBeam(int owner, double px, double py, double angle, int damage, int lifetime);
void FireChain(int owner, double px, double py, double angle, int damage);
void FireOrbRandom(int owner, double px, double py, double speed, int damage);
void FireMineRandom(int owner, double px, double py, double speed, int damage);
// Takes a width and height in pixels rather than a speed or an angle.
void PlaceHitArea(int owner, double px, double py, int w, int h, int damage);

void UpdateShots();
int ShotHitsWorld(int slot, double nx, double ny);  // 1 remove, 0 may move
void DrawShots();
