// Stepping: far and near, walls, bounces, the walking cell, the volley cycle,
// the blink-out and the return, the summons and the simpler routines.
#include <cmath>

#include "combat_fixture.h"

using CombatStep = CombatTest;

TEST_F(CombatStep, FarFromThePlayer) {
  struct Case {
    double dx, dy;
    int far;
  } cases[] = {
      {576, 0, 0}, {576.5, 0, 1}, {-576, 0, 0}, {-576.5, 0, 1},
      {0, 352, 0}, {0, 352.5, 1}, {0, -352, 0}, {0, -353, 1}, {576, -352, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    PutEnemy(0, GameState.x + c.dx, GameState.y + c.dy);
    EXPECT_EQ(IsFarFromPlayer(0), c.far);
  }
}

TEST_F(CombatStep, NearEnemyWalksFarEnemyStands) {
  EnemyRecord& e = PutEnemy(0, GameState.x + 576, 100, 0, 3);
  UpdateEnemies();
  EXPECT_EQ(e.x, GameState.x + 577);
  e.x = GameState.x + 576.5;
  UpdateEnemies();
  EXPECT_EQ(e.x, GameState.x + 576.5);
  EXPECT_EQ(e.vx, 0);
}

TEST_F(CombatStep, WalkingIntoAWallTurnsAboutWithoutMoving) {
  // Hit box 105..119 (cell 14); one more pixel puts its right edge at 120, cell 15.
  EnemyRecord& e = PutEnemy(0, 104, 100, 0, 3);
  for (int row = 10; row <= 16; ++row) SetWall(15, row);
  UpdateEnemies();
  EXPECT_EQ(e.x, 104);
  EXPECT_EQ(e.dir, 2);
  UpdateEnemies();
  EXPECT_EQ(e.x, 103);
}

TEST_F(CombatStep, ActiveEventsAreSolidForEnemies) {
  EnemyRecord& e = PutEnemy(0, 100, 100, 0, 1);
  EventRecord& ev = EventTable[3];
  ev.x = 100;
  ev.y = 115.5;  // the enemy's box bottom is 115 now, 116 after a step down
  ev.hit_w = ev.hit_h = 16;
  ev.active = 1;
  UpdateEnemies();
  EXPECT_EQ(e.y, 100);
  EXPECT_EQ(e.dir, 0);
  e.ghost = 1;  // ghosts pass walls and events
  e.dir = 1;
  UpdateEnemies();
  EXPECT_EQ(e.y, 101);
}

TEST_F(CombatStep, EightProbePointsOfTheHitBox) {
  EnemyRecord& e = PutEnemy(0, 100, 100);
  e.hit_x = 0;
  e.hit_y = 0;
  e.hit_w = 20;
  e.hit_h = 20;  // box 100..120: its middles (110, 100), (120, 110) ... lie in cells 13 and 15
  struct Case {
    int cx, cy, hits;
  } cases[] = {{12, 12, 1}, {15, 12, 1}, {12, 15, 1}, {15, 15, 1}, {13, 12, 1}, {15, 13, 1},
               {13, 15, 1}, {12, 13, 1}, {13, 13, 0}, {16, 13, 0}, {11, 13, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy);
    std::memset(MapGrid, 0, sizeof MapGrid);
    SetWall(c.cx, c.cy);
    EXPECT_EQ(EnemyHitsWall(0, 100, 100), c.hits);
  }
  // Outside the grid counts as wall.
  std::memset(MapGrid, 0, sizeof MapGrid);
  EXPECT_EQ(EnemyHitsWall(0, -30, 100), 1);
  EXPECT_EQ(EnemyHitsWall(0, 100, 2500), 1);
}

// Behaviour 14 with param0 0 sets no velocity: the record's own carries on.
TEST_F(CombatStep, Motion12BouncesOffWallsWithSound18) {
  EnemyRecord& e = PutEnemy(0, 104, 100, 14);
  e.motion = 12;
  e.vx = 2;
  e.vy = 1;
  SetWall(15, 13);  // right edge 119 + 2 = 121 -> column 15, middle row 13
  UpdateEnemies();
  EXPECT_EQ(sound_request[18], 1);
  EXPECT_EQ(e.vx, -2);
  EXPECT_EQ(e.vy, 1);
  EXPECT_EQ(e.x, 104);  // x kept, y moved
  EXPECT_EQ(e.y, 101);
  ClearSoundRequests();
  UpdateEnemies();  // velocity carried over
  EXPECT_EQ(e.x, 102);
  EXPECT_EQ(e.y, 102);
  EXPECT_EQ(sound_request[18], 0);
}

TEST_F(CombatStep, Motion12BouncesVertically) {
  EnemyRecord& e = PutEnemy(0, 100, 104, 14);
  e.motion = 12;
  e.vy = 3;
  SetWall(13, 15);  // bottom 119 + 3 = 122 -> row 15, middle column 13
  UpdateEnemies();
  EXPECT_EQ(sound_request[18], 1);
  EXPECT_EQ(e.vy, -3);
  EXPECT_EQ(e.y, 104);
  ClearSoundRequests();
  e.motion = 0;  // any other motion: velocity cleared, no bounce
  e.vy = 3;
  UpdateEnemies();
  EXPECT_EQ(e.y, 104);
  EXPECT_EQ(e.vy, 0);
  EXPECT_EQ(sound_request[18], 0);
}

TEST_F(CombatStep, WalkingCellAndStandingCell) {
  EnemyRecord& e = PutEnemy(0, 100, 100, 0, 3);
  e.speed = 4;
  struct Step {
    int frame;
  } expect[] = {{10}, {10}, {10}, {10}, {11}, {11}, {11}, {11}, {10}};
  for (const Step& s : expect) {
    UpdateEnemies();
    EXPECT_EQ(e.frame, s.frame);  // computed before this frame's step
  }
  e.walking = 0;
  UpdateEnemies();
  EXPECT_EQ(e.walk_phase, 0);
}

TEST_F(CombatStep, WanderTurnsEvery240FramesByDefault) {
  EnemyRecord& e = PutEnemy(0, 400, 300, 0, 3);
  e.ghost = 1;
  for (int i = 0; i < 239; ++i) UpdateEnemies();
  EXPECT_EQ(e.param[0], 239);
  EXPECT_EQ(e.dir, 3);
  UpdateEnemies();
  EXPECT_EQ(e.param[0], 0);
  e.param[1] = 10;
  for (int i = 0; i < 9; ++i) UpdateEnemies();
  EXPECT_EQ(e.param[0], 9);
  UpdateEnemies();
  EXPECT_EQ(e.param[0], 0);
}

TEST_F(CombatStep, VolleyArmsInTheFirstNearFrameAndFires24FramesLater) {
  PutPlayer(400, 400);
  EnemyRecord& e = PutEnemy(0, 300, 400, 3, 3);
  e.param[0] = 1;
  e.param[9] = 2;  // ring of eight
  int fired_at = -1;
  for (int frame = 1; frame <= 40 && fired_at < 0; ++frame) {
    UpdateEnemies();
    if (frame == 1) {
      EXPECT_EQ(e.param[1], 6);
      EXPECT_EQ(e.param[2], 4);
      EXPECT_EQ(e.param[4], 9);  // the pause counts from the arming frame
      EXPECT_EQ(e.x, 300);       // stands while armed
    }
    if (frame >= 2 && frame < 25) {
      // flashes: red while param1 is odd
      EXPECT_EQ(e.tint_g, e.param[1] % 2 ? 100 : 255) << frame;
    }
    if (ActiveShots() > 0) fired_at = frame;
  }
  EXPECT_EQ(fired_at, 25);
  EXPECT_EQ(ActiveShots(), 8);
  EXPECT_EQ(ShotTable[0].speed, 1.2);  // param5 0 -> 12 tenths
  EXPECT_EQ(ShotTable[0].x, 304);      // centre 308 - 4
  EXPECT_GE(e.param[0], 130);
  EXPECT_LE(e.param[0], 250);
  // Then it stands for the rest of the pause (9 frames with the firing one)
  // and walks again.
  double x = e.x, y = e.y;
  for (int i = 0; i < 8; ++i) UpdateEnemies();
  EXPECT_EQ(e.x, x);
  EXPECT_EQ(e.y, y);
  UpdateEnemies();
  EXPECT_TRUE(e.x != x || e.y != y);
}

TEST_F(CombatStep, VolleyOptions) {
  struct Case {
    const char* name;
    int behaviour, p7, p8, p9;
    int fire_frame, shots, reload;
  } cases[] = {
      {"routine 3 no warning", 3, 1, 0, 0, 2, 1, -1},
      {"routine 3 fixed reload", 3, 0, 50, 1, 25, 3, 50},
      {"routine 4 spread", 4, 1, 50, 0, 25, 3, -1},
      {"routine 6 ring and spread", 6, 0, 70, 2, 25, 11, 70},
      {"routine 6 aimed and spread", 6, 1, 0, 0, 2, 4, -1},
      {"routine 8 aimed", 8, 1, 50, 2, 25, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(ShotTable, 0, sizeof ShotTable);
    EnemyRecord& e = PutEnemy(0, 300, 400, c.behaviour, 3);
    e.param[0] = 1;
    e.param[7] = c.p7;
    e.param[8] = c.p8;
    e.param[9] = c.p9;
    int frame = 0;
    while (ActiveShots() == 0 && frame < 60) {
      UpdateEnemies();
      ++frame;
    }
    EXPECT_EQ(frame, c.fire_frame);
    EXPECT_EQ(ActiveShots(), c.shots);
    if (c.reload > 0) {
      EXPECT_EQ(e.param[0], c.reload);
    }
  }
}

TEST_F(CombatStep, ShyShooterTurnsAwayFromThePlayer) {
  // dx, dy from the enemy to the player (400, 400); dy <= dx: up when dy > 0
  // else down; otherwise left when dx > 0 else right.
  struct Case {
    double ex, ey;
    int dir;
  } cases[] = {
      {300, 300, 0}, {300, 400, 1}, {300, 500, 1}, {400, 500, 1},
      {390, 300, 2}, {400, 300, 3}, {500, 400, 3}, {500, 300, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ex << "," << c.ey);
    EnemyRecord& e = PutEnemy(0, c.ex, c.ey, 8, 0);
    e.param[0] = 100;
    e.param[4] = 1;
    UpdateEnemies();
    EXPECT_EQ(e.dir, c.dir);
  }
}

TEST_F(CombatStep, ApproachRoutinesHeadForThePlayer) {
  struct Case {
    int behaviour;
    double ex, ey;
    int dir;
  } cases[] = {
      {1, 400, 300, 1}, {1, 400, 500, 0}, {1, 300, 380, 3}, {1, 500, 420, 2},
      {2, 300, 400, 3}, {2, 500, 400, 2}, {2, 380, 300, 1}, {2, 420, 500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.behaviour << ":" << c.ex << "," << c.ey);
    EnemyRecord& e = PutEnemy(0, c.ex, c.ey, c.behaviour, 0);
    UpdateEnemies();
    EXPECT_EQ(e.dir, c.dir);
  }
}

TEST_F(CombatStep, DefeatedEnemyBlinksOutAndReturnsWhenFar) {
  EnemyRecord& e = PutEnemy(0, 300, 300, 99);
  e.hp = 0;
  UpdateEnemies();
  EXPECT_EQ(e.dying, 1);
  e.x = 320;  // knocked about while dying: goes home when gone
  for (int i = 0; i < 59; ++i) UpdateEnemies();
  EXPECT_EQ(e.dying, 60);
  EXPECT_EQ(e.active, 1);
  UpdateEnemies();
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(e.x, 300);
  // Near: stays gone.
  for (int i = 0; i < 10; ++i) UpdateEnemies();
  EXPECT_EQ(e.active, 0);
  PutPlayer(300 + 577, 300);
  UpdateEnemies();
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.dying, 0);
  EXPECT_EQ(e.hp, 100);
  EXPECT_EQ(e.x, 300);
}

TEST_F(CombatStep, BossesNeverReturn) {
  EnemyRecord& e = PutEnemy(0, 300, 300, 99);
  e.boss = 2;
  e.active = 0;
  PutPlayer(2000, 2000);
  UpdateEnemies();
  EXPECT_EQ(e.active, 0);
}

TEST_F(CombatStep, GuardSprayRunsItsStates) {
  EnemyRecord& e = PutEnemy(0, 300, 300, 5, 1);
  e.param[5] = 1;
  UpdateEnemies();
  EXPECT_EQ(e.contact, 1);
  EXPECT_EQ(e.fixed_frame, 0);
  EXPECT_EQ(e.y, 301);
  e.dir = 0;  // as if a wall had sent it back
  UpdateEnemies();
  EXPECT_EQ(e.param[0], 1);   // warning state entered and run in the same frame
  EXPECT_EQ(e.param[2], 3);
  EXPECT_EQ(e.contact, 0);
  EXPECT_EQ(e.fixed_frame, 2);
  int frames = 1;
  while (e.param[0] == 1 && frames < 100) {
    UpdateEnemies();
    ++frames;
  }
  EXPECT_EQ(frames, 24);
  EXPECT_EQ(ActiveShots(), 1);  // spray starts in the frame the warning ends
  for (int i = 0; i < 99; ++i) UpdateEnemies();
  EXPECT_EQ(ActiveShots(), 100);
  EXPECT_EQ(e.param[0], 3);
  for (int i = 0; i < 58; ++i) UpdateEnemies();
  EXPECT_EQ(e.param[0], 3);
  UpdateEnemies();
  EXPECT_EQ(e.param[0], 0);
}

TEST_F(CombatStep, TurningBeamSweeps) {
  EnemyRecord& e = PutEnemy(0, 300, 300, 10);
  e.param[1] = 359;
  UpdateEnemies();
  EXPECT_EQ(e.contact, 2);
  EXPECT_EQ(e.angle, 0);  // 359 + 1 wraps
  EXPECT_EQ(ShotTable[0].lifetime, 4);
  EXPECT_EQ(ShotTable[0].angle, 0);
  UpdateEnemies();
  EXPECT_DOUBLE_EQ(ShotTable[1].angle, 0.017453292519943334);
}

TEST_F(CombatStep, HazardPlacesAHitAreaOverItsBox) {
  EnemyRecord& e = PutEnemy(0, 300, 300, 14);
  e.param[0] = 1;
  UpdateEnemies();
  UpdateShots();
  EXPECT_EQ(e.contact, 2);
  ASSERT_EQ(ShotTable[0].active, 1);
  EXPECT_EQ(ShotTable[0].x, 301);
  EXPECT_EQ(ShotTable[0].hit_w, 14);
  EXPECT_EQ(ShotTable[0].damage, 30);
  UpdateEnemies();
  UpdateShots();
  EXPECT_EQ(ShotTable[0].active, 0);
  EXPECT_EQ(ShotTable[1].active, 1);
  e.param[0] = 0;
  UpdateEnemies();
  EXPECT_EQ(e.contact, 0);
}

TEST_F(CombatStep, SummonsTakeTheFirstFreeSlot) {
  PutEnemy(0, 300, 300, 13);
  PutEnemy(1, 0, 50, 99);   // active but at x 0: may be taken
  PutEnemy(2, 500, 50, 99);
  GameState.defence = 40;
  SpawnWalkerMinion(320, 316);
  EnemyRecord& w = EnemyTable[1];
  EXPECT_EQ(w.number, 1);
  EXPECT_EQ(w.image, 57);
  EXPECT_EQ(w.behaviour, 7);
  EXPECT_EQ(w.motion, 7);
  EXPECT_EQ(w.speed, 2.0);
  EXPECT_EQ(w.hp, 180);
  EXPECT_EQ(w.max_hp, 180);
  EXPECT_EQ(w.home_x, 320);
  EXPECT_EQ(w.exp, 0);
  EXPECT_EQ(w.param[2], 16);
  EXPECT_EQ(w.active, 1);
  SpawnShooterMinion(40, 48);
  EnemyRecord& s = EnemyTable[3];
  EXPECT_EQ(s.image, 60);
  EXPECT_EQ(s.behaviour, 3);
  EXPECT_EQ(s.attack, 41);
  EXPECT_EQ(s.param[0], 10);
  EXPECT_EQ(s.param[5], 16);
  EXPECT_EQ(s.speed, 0.6);
  // A full table: nothing happens.
  for (int i = 0; i < ENEMY_SLOTS; ++i) PutEnemy(i, 100 + i, 100, 99);
  SpawnWalkerMinion(10, 10);
  for (int i = 0; i < ENEMY_SLOTS; ++i) EXPECT_NE(EnemyTable[i].image, 57);
}

TEST_F(CombatStep, SummonsOverwriteOnlyTheFileFieldsOfTheSlot) {
  struct Case {
    void (*spawn)(double, double);
    int image;
  };
  const Case cases[] = {{SpawnWalkerMinion, 57}, {SpawnShooterMinion, 60}};
  for (const Case& c : cases) {
    std::memset(EnemyTable, 0, sizeof EnemyTable);
    // A defeated enemy waiting to come back: its walk phase and angle stay.
    EnemyRecord& old = PutEnemy(0, 300, 300, 10, 0);
    old.walk_phase = 20.0;
    old.angle = 90.0;
    old.exp = 7;
    old.boss = 0;
    old.ghost = 1;
    old.param[9] = 5;
    old.active = 0;
    c.spawn(320, 316);
    const EnemyRecord& e = EnemyTable[0];
    EXPECT_EQ(e.image, c.image);
    EXPECT_EQ(e.walk_phase, 20.0);
    EXPECT_EQ(e.angle, 90.0);
    EXPECT_EQ(e.exp, 0);
    EXPECT_EQ(e.ghost, 0);
    EXPECT_EQ(e.param[9], 0);
    EXPECT_EQ(e.frame, e.dir * 3);
  }
}

TEST_F(CombatStep, SummonerAndBroodMotherCallMinions) {
  EnemyRecord& m = PutEnemy(0, 300, 300, 13);
  m.param[0] = 1;
  m.param[1] = 1;
  UpdateEnemies();
  EXPECT_EQ(EnemyTable[1].image, 57);
  EXPECT_EQ(EnemyTable[1].home_x, 320);
  EXPECT_EQ(EnemyTable[1].home_y, 316);
  EXPECT_EQ(ActiveShots(), 1);
  EXPECT_EQ(ShotTable[0].damage, 192);

  std::memset(EnemyTable, 0, sizeof EnemyTable);
  std::memset(ShotTable, 0, sizeof ShotTable);
  EnemyRecord& b = PutEnemy(0, 300, 300, 15);
  b.param[0] = 100;
  b.param[1] = 1;
  b.param[2] = 100;  // equal to hp: no ring yet
  b.param[5] = 10;
  UpdateEnemies();
  EXPECT_EQ(EnemyTable[1].image, 60);
  EXPECT_EQ(ActiveShots(), 0);
  b.hp = 80;  // struck: an accelerating ring answers
  UpdateEnemies();
  EXPECT_EQ(ActiveShots(), 16);
  EXPECT_EQ(ShotTable[0].speed, 1.0);
  EXPECT_EQ(b.param[2], 80);
}

TEST_F(CombatStep, WanderSlowFastAlternatesSpeeds) {
  GameState.map_id = 33;
  EnemyRecord& e = PutEnemy(0, 3000, 300, 7);  // far, but map 33 keeps it going
  e.ghost = 1;
  e.param[1] = 2;
  e.param[2] = 16;
  for (int i = 0; i < 240; ++i) UpdateEnemies();
  EXPECT_EQ(e.speed, 1.6);
  EXPECT_EQ(e.param[3], 1);
  for (int i = 0; i < 240; ++i) UpdateEnemies();
  EXPECT_EQ(e.speed, 0.2);
  EXPECT_EQ(e.param[3], 0);
  GameState.map_id = 34;
  double x = e.x, y = e.y;
  UpdateEnemies();
  EXPECT_EQ(e.x, x);
  EXPECT_EQ(e.y, y);
}

// Records as a damaged save file may hold them: every index out of its table,
// positions and speeds not finite. Nothing may be indexed outside a table
// and no division by zero may happen.
TEST_F(CombatStep, DamagedRecordsAreHarmless) {
  const double nan = std::nan(""), inf = 1.0 / 0.0;
  struct Bad {
    double x, y, speed;
    int image, dir, frame, fixed, behaviour, motion;
  } bad[] = {
      {nan, 100, 1, 9999, -7, -5, 998, 0, 12},   {inf, -inf, inf, -1, 99, 40, -3, 3, 0},
      {100, 100, nan, 61, 3, 0, 12, 17, 12},     {-5000, 5000, -2, 62, 4, 11, 999, 9, 7},
      {300, 300, 1e300, 1, 2, 1, 5, 12, 12},     {400, 400, 1, 5, 1000000000, 0, 999, 2, 0},
  };
  int slot = 0;
  for (const Bad& b : bad) {
    EnemyRecord& e = PutEnemy(slot++, b.x, b.y, b.behaviour, b.dir);
    e.speed = b.speed;
    e.image = b.image;
    e.frame = b.frame;
    e.fixed_frame = b.fixed;
    e.motion = b.motion;
    e.max_hp = 0;
    e.alpha = 300;
    e.vx = nan;
    e.walk_phase = -inf;
  }
  const struct {
    int image, frames, motion, frame, counter;
    double x, phase, speed;
  } shots[] = {
      {9, 4, 0, 0, 0, 400, 0, 1},     {-1, 0, 1, 0, 0, 400, nan, inf},
      {4, 33, 3, 0, 0, 400, 1e300, 16}, {0, 2, 2, 25, 0, 400, -40, 1},
      {8, -4, 4, -1, 99, 400, 0, 0},  {6, 1, 5, 0, -3, nan, 0, nan},
  };
  for (int i = 0; i < 6; ++i) {
    ShotRecord& s = ShotTable[i];
    s.active = 1;
    s.image = shots[i].image;
    s.frames = shots[i].frames;
    s.motion = shots[i].motion;
    s.frame = shots[i].frame;
    s.counter = shots[i].counter;
    s.x = shots[i].x;
    s.y = 400;
    s.phase = shots[i].phase;
    s.speed = shots[i].speed;
    s.hit_w = s.hit_h = 8;
  }
  double l, r, t, b;
  PlayerBox(&l, &r, &t, &b);
  for (int frame = 0; frame < 30; ++frame) {
    UpdateEnemies();
    UpdateShots();
    for (int i = 0; i < ENEMY_SLOTS; ++i) BumpEnemy(i, l, r, t, b);
    for (int i = 0; i < 8; ++i) ShotHitsPlayer(i, l, r, t, b);
    DrawEnemies();
    DrawShots();
  }
  // The sanitizer build turns any access outside a table into a failure here.
  SUCCEED();
}
