// Shot patterns, the motion routines, the world test and the drawn cell.
#include <cmath>

#include "combat_fixture.h"

using CombatShots = CombatTest;

TEST_F(CombatShots, RingOfEightFillsConsecutiveFreeSlots) {
  ShotTable[0].active = 1;  // taken: the ring starts at slot 1
  ShotTable[5].active = 1;  // taken: the ring skips it
  FireRing8(3, 100, 100, 1.2, 40);
  int expected_slots[8] = {1, 2, 3, 4, 6, 7, 8, 9};
  for (int k = 0; k < 8; ++k) {
    const ShotRecord& s = ShotTable[expected_slots[k]];
    SCOPED_TRACE(k);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.x, 96.0);
    EXPECT_EQ(s.y, 96.0);
    EXPECT_DOUBLE_EQ(s.angle, k * 45 * 0.017453292519943334);
    EXPECT_EQ(s.speed, 1.2);
    EXPECT_EQ(s.owner, 3);
    EXPECT_EQ(s.damage, 40);
    EXPECT_EQ(s.motion, 0);
    EXPECT_EQ(s.frames, 2);
    EXPECT_EQ(s.hit_w, 4);
  }
  EXPECT_EQ(ShotTable[10].active, 0);
}

TEST_F(CombatShots, FullTableSkipsTheRestOfAPattern) {
  for (int i = 0; i < SHOT_SLOTS - 3; ++i) ShotTable[i].active = 1;
  FireBigRing16(0, 100, 100, 2.0, 10);
  EXPECT_EQ(ActiveShots(), SHOT_SLOTS);
  EXPECT_EQ(sound_request[17], 1);
  FireAimed(0, 100, 100, 1.0, 10);  // nothing free: skipped silently
  EXPECT_EQ(ActiveShots(), SHOT_SLOTS);
}

TEST_F(CombatShots, TypesAndPlacement) {
  struct Case {
    const char* name;
    void (*fire)();
    int image, x, y, hit_w, hit_h, motion, frames, ghost, pierce, sound;
  };
  const Case cases[] = {
      {"big", [] { FireBigRing16(0, 100, 100, 2, 9); }, 1, 88, 88, 20, 20, 0, 4, 1, 1, 17},
      {"forward", [] { FireForward(0, 100, 100, 2, 9); }, 2, 92, 92, 14, 14, 0, 4, 0, 1, 20},
      {"beam", [] { FireBeam(0, 100, 100, 0.5, 9, 4); }, 3, 92, 92, 12, 12, 2, 4, 1, 1, -1},
      {"fire link", [] { FireChain(0, 100, 100, 0, 9); }, 4, 100, 100, 12, 12, 3, 16, 1, 1, -1},
      {"orb", [] { FireOrbRandom(0, 100, 100, 2, 9); }, 5, 92, 92, 12, 12, 0, 1, 0, 0, -1},
      {"hit area", [] { PlaceHitArea(0, 100, 100, 14, 12, 9); }, 6, 100, 100, 14, 12, 4, 1, 1, 1,
       -1},
      {"accel", [] { FireAccelRing(0, 100, 100, 2, 9); }, 0, 96, 96, 4, 4, 1, 2, 0, 0, -1},
      {"accel B", [] { FireAccelRingB(0, 100, 100, 2, 9); }, 8, 96, 96, 4, 4, 1, 2, 0, 0, -1},
      {"mine", [] { FireMineRandom(0, 100, 100, 2, 9); }, 7, 96, 96, 11, 11, 5, 2, 0, 1, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(ShotTable, 0, sizeof ShotTable);
    ClearSoundRequests();
    c.fire();
    const ShotRecord& s = ShotTable[0];
    EXPECT_EQ(s.image, c.image);
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.hit_w, c.hit_w);
    EXPECT_EQ(s.hit_h, c.hit_h);
    EXPECT_EQ(s.motion, c.motion);
    EXPECT_EQ(s.frames, c.frames);
    EXPECT_EQ(s.ghost, c.ghost);
    EXPECT_EQ(s.pierce, c.pierce);
    if (c.sound >= 0) {
      EXPECT_EQ(sound_request[c.sound], 1);
    }
  }
}

TEST_F(CombatShots, AimedAndSpreadPointAtTheHeroinesCentre) {
  PutPlayer(200, 92);  // sprite centre (208, 100): straight to the right of (100, 100)
  FireSpread3(0, 100, 100, 1.0, 10);
  EXPECT_DOUBLE_EQ(ShotTable[0].angle, 0.0);
  EXPECT_DOUBLE_EQ(ShotTable[1].angle, 0.26179938779915);
  EXPECT_DOUBLE_EQ(ShotTable[2].angle, -0.26179938779915);
  PutPlayer(92, 200);  // straight below
  FireAimed(0, 100, 100, 1.0, 10);
  EXPECT_NEAR(ShotTable[3].angle, M_PI / 2, 1e-12);
}

TEST_F(CombatShots, AcceleratingShotReachesTwelveAndStays) {
  PutPlayer(0, 0);
  FireAccelRing(0, 0, 0, 1.0, 10);  // ghost 0 but an open field, player alongside
  // Keep the shot near the heroine so that distance never removes it.
  int frames = 0;
  while (ShotTable[0].speed < 12.0 && frames < 1000) {
    UpdateShots();
    ++frames;
    for (int i = 0; i < 16; ++i) {
      ShotTable[i].x = 0;
      ShotTable[i].y = 0;
    }
  }
  EXPECT_NEAR(frames, 550, 2);
  for (int i = 0; i < 100; ++i) {
    UpdateShots();
    ShotTable[0].x = 0;
    ShotTable[0].y = 0;
  }
  EXPECT_EQ(ShotTable[0].speed, 12.0);
  EXPECT_EQ(ShotTable[0].active, 1);
}

TEST_F(CombatShots, WallRemovesASmallShotButNotAGhost) {
  PutPlayer(80, 80);
  SetWall(13, 12);  // the cell of pixel (104..111, 96..103)
  FireAimed(0, 100, 100, 0.0, 1);    // small: hit box corners reach (102..106, 98..102)
  ShotTable[0].angle = 0;
  ShotTable[0].speed = 2.0;          // next box: 100..104 right edge x 104 -> cell 13
  FireBigRing16(0, 100, 100, 2.0, 1);
  double x0 = ShotTable[0].x;
  UpdateShots();
  EXPECT_EQ(ShotTable[0].active, 0);
  EXPECT_EQ(ShotTable[0].x, x0);      // removed without moving
  EXPECT_EQ(ShotTable[1].active, 1);  // big shots pass walls
  EXPECT_EQ(ShotTable[1].x, 88.0 + 2.0);
}

TEST_F(CombatShots, ActiveEventBlocksShotsInactiveDoesNot) {
  PutPlayer(80, 80);
  EventRecord& ev = EventTable[4];
  ev.x = 104;
  ev.y = 90;
  ev.hit_w = 16;
  ev.hit_h = 16;
  FireRandom(0, 100, 100, 0.0, 1);
  ShotTable[0].angle = 0;
  ShotTable[0].speed = 4.0;  // hit box 98..102 -> 102..106, inside the event's 104..120
  UpdateShots();
  EXPECT_EQ(ShotTable[0].active, 1);  // inactive event: ignored
  ev.active = 1;
  UpdateShots();
  EXPECT_EQ(ShotTable[0].active, 0);
}

TEST_F(CombatShots, DistanceFromTheHeroineRemovesAnyShot) {
  struct Case {
    double dx, dy;
    int removed;
  } cases[] = {{577, 0, 1}, {-577, 0, 1}, {576, 0, 0}, {0, 353, 1}, {0, -352, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx + c.dy);
    std::memset(ShotTable, 0, sizeof ShotTable);
    PutPlayer(1000, 1000);
    PlaceHitArea(0, 1000 - c.dx, 1000 - c.dy, 8, 8, 1);  // ghost, motion 4
    ShotTable[0].counter = 50;
    ShotTable[0].motion = 5;  // slowing shot with no speed: only distance can end it
    ShotTable[0].speed = 0;
    UpdateShots();
    EXPECT_EQ(ShotTable[0].active, 1 - c.removed);
  }
}

TEST_F(CombatShots, HitAreaLivesForTheFrameItIsPlacedIn) {
  PlaceHitArea(2, 300, 300, 14, 12, 25);
  const ShotRecord& s = ShotTable[0];
  EXPECT_EQ(s.x, 300);
  EXPECT_EQ(s.y, 300);
  EXPECT_EQ(s.hit_x, 0);
  EXPECT_EQ(s.hit_w, 14);
  EXPECT_EQ(s.hit_h, 12);
  UpdateShots();  // the frame it was placed in
  EXPECT_EQ(s.active, 1);
  EXPECT_EQ(s.x, 300);
  EXPECT_EQ(s.frame, 1);  // a cell the single picture does not have
  UpdateShots();  // next frame
  EXPECT_EQ(s.active, 0);
}

TEST_F(CombatShots, DrawnCellFollowsPhaseOrCounter) {
  struct Case {
    int frames;
    double phase;
    int counter, cell;
  } cases[] = {
      {4, 20.0, 0, 2}, {2, 15.9, 0, 0}, {2, 16.0, 0, 1}, {16, 31.0, 0, 15}, {4, 52.0, 0, 2},
      {16, 3.0, 5, 5},
      // counts outside 1..32 come only from a damaged save: cell 0, no division by zero
      {0, 20.0, 0, 0}, {33, 20.0, 0, 0}, {-4, 20.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames * 1000 + c.phase);
    std::memset(ShotTable, 0, sizeof ShotTable);
    ShotRecord& s = ShotTable[0];
    s.active = 1;
    s.motion = 4;
    s.ghost = 1;
    s.frames = c.frames;
    s.phase = c.phase;
    s.counter = c.counter + 1;  // motion 4 counts down by one first
    s.x = GameState.x;
    s.y = GameState.y;
    UpdateShots();
    EXPECT_EQ(s.frame, c.counter > 0 ? c.counter : c.cell);
  }
}

TEST_F(CombatShots, FireChainGrowsAlongItsAngleAndBurnsOut) {
  PutPlayer(100, 100);
  FireChain(7, 100, 100, 0.0, 33);
  // A fresh slot has step_timer 0: the first step comes at once.
  UpdateShots();
  EXPECT_EQ(ShotTable[0].counter, 1);
  EXPECT_EQ(ShotTable[0].frame, 1);
  EXPECT_EQ(ShotTable[1].active, 0);
  for (int i = 0; i < 3; ++i) UpdateShots();  // counter 2: the next link is lit
  ASSERT_EQ(ShotTable[1].active, 1);
  EXPECT_EQ(ShotTable[1].x, 116.0);
  EXPECT_EQ(ShotTable[1].y, 100.0);
  EXPECT_EQ(ShotTable[1].owner, 0);
  EXPECT_EQ(ShotTable[1].damage, 33);
  EXPECT_EQ(ShotTable[0].x, 100.0);  // links do not move
  // The first link burns out after 16 steps of 3 frames (frame 46); in that
  // same frame link 14 lights link 15, which takes the freed slot 0 and keeps
  // the step_timer of 3 its last user left.
  for (int frame = 5; frame <= 45; ++frame) UpdateShots();
  EXPECT_EQ(ShotTable[0].counter, 15);
  EXPECT_EQ(ShotTable[0].x, 100.0);
  UpdateShots();
  EXPECT_EQ(ShotTable[0].active, 1);
  EXPECT_EQ(ShotTable[0].x, 100.0 + 15 * 16);
  EXPECT_EQ(ShotTable[0].counter, 0);
  EXPECT_EQ(ShotTable[0].step_timer, 3);
}

TEST_F(CombatShots, TimedBeamEndsAfterItsLifetime) {
  PutPlayer(100, 100);
  FireBeam(0, 100, 100, 0.0, 5, 4);
  for (int i = 0; i < 3; ++i) UpdateShots();
  EXPECT_EQ(ShotTable[0].active, 1);
  UpdateShots();
  EXPECT_EQ(ShotTable[0].active, 0);
  EXPECT_EQ(ShotTable[0].x, 92.0 + 4 * 16);  // the last frame still moved
}

TEST_F(CombatShots, MineSlowsToAStop) {
  PutPlayer(100, 100);
  FireMineRandom(0, 100, 100, 0.7, 5);
  for (int i = 0; i < 40; ++i) UpdateShots();
  double x = ShotTable[0].x, y = ShotTable[0].y;
  for (int i = 0; i < 100; ++i) UpdateShots();
  EXPECT_EQ(ShotTable[0].active, 1);
  EXPECT_NEAR(ShotTable[0].x, x, 2.1);
  EXPECT_NEAR(ShotTable[0].y, y, 2.1);
  EXPECT_LE(ShotTable[0].speed, 0.02);
}

TEST_F(CombatShots, UnknownMotionIsFrozen) {
  ShotRecord& s = ShotTable[0];
  s.active = 1;
  s.motion = 6;
  s.x = -5000;  // far from the heroine, yet never removed
  s.frames = 0;
  UpdateShots();
  EXPECT_EQ(s.active, 1);
  EXPECT_EQ(s.x, -5000);
}
