// Timelines of the multi-phase routines 9, 11, 12, 16 and 17.
#include <cmath>

#include "combat_fixture.h"

using CombatPhases = CombatTest;

namespace {

// Runs UpdateEnemies until `done` holds or `limit` frames ran; returns the
// number of frames run.
template <typename Pred>
int RunUntil(Pred done, int limit = 1000) {
  int frames = 0;
  while (!done() && frames < limit) {
    UpdateEnemies();
    ++frames;
  }
  return frames;
}

}  // namespace

TEST_F(CombatPhases, PhantomTimeline) {
  EnemyRecord& e = PutEnemy(0, 200, 300, 9);
  e.param[9] = 77;
  // Fades out in 64 frames (4 x 64 = 256 exceeds 255), untouchable meanwhile.
  EXPECT_EQ(RunUntil([&] { return e.param[0] == 1; }), 64);
  EXPECT_EQ(e.alpha, 0);
  EXPECT_EQ(e.contact, 2);
  EXPECT_EQ(e.fixed_frame, 2);
  // Hidden for 80 frames, then shows again on a cell of the room.
  EXPECT_EQ(RunUntil([&] { return e.param[0] == 2; }), 80);
  EXPECT_EQ(std::fmod(e.x, 8.0), 0.0);
  EXPECT_GE(e.x, 64);
  EXPECT_LE(e.x, 344);
  EXPECT_GE(e.y, 256);
  EXPECT_LE(e.y, 520);
  // Back at full opacity 64 frames after reappearing.
  EXPECT_EQ(RunUntil([&] { return e.alpha == 255; }), 64);
  EXPECT_EQ(e.param[0], 3);
  // Shown and touchable for 60 frames, then a 100-frame spray.
  EXPECT_EQ(RunUntil([&] { return e.param[0] != 3; }), 60);
  EXPECT_EQ(e.contact, 0);
  EXPECT_EQ(e.param[0], 4);
  EXPECT_EQ(RunUntil([&] { return e.param[0] != 4; }), 100);
  EXPECT_EQ(ActiveShots(), 100);
  EXPECT_EQ(ShotTable[0].damage, 77);
  // Rest, fade, hide, show: the next attack is a single big ring.
  std::memset(ShotTable, 0, sizeof ShotTable);
  EXPECT_EQ(RunUntil([&] { return e.param[0] == 5 || ActiveShots() > 0; }), 60 + 64 + 80 + 64 + 60);
  UpdateEnemies();
  EXPECT_EQ(ActiveShots(), 16);
  EXPECT_EQ(ShotTable[0].image, 1);
  EXPECT_EQ(ShotTable[0].speed, 4.0);
  EXPECT_EQ(e.param[0], 6);
}

TEST_F(CombatPhases, FireWaveCallerJumpsAwayWhenStruck) {
  PutPlayer(200, 300);
  EnemyRecord& e = PutEnemy(0, 208, 304, 11);
  e.hp = e.max_hp = 1000;
  e.param[0] = 1000;
  e.param[1] = e.param[3] = 1000;  // no waves or orbs in this test
  UpdateEnemies();
  EXPECT_EQ(e.x, 208);  // untouched: stays
  for (int i = 0; i < 200; ++i) {
    e.x = 208;
    e.y = 304;
    e.hp -= 1;
    UpdateEnemies();
    ASSERT_TRUE(std::fabs(GameState.x - e.x) > 48 || std::fabs(GameState.y - e.y) > 48);
    ASSERT_GE(e.x, 128);
    ASSERT_LE(e.x, 392);
    ASSERT_GE(e.y, 152);
    ASSERT_LE(e.y, 448);
    ASSERT_EQ(e.param[0], e.hp);
  }
  // A blow that leaves it at 0 does not move it (the defeat rule takes over).
  e.x = 208;
  e.y = 304;
  e.hp = 0;
  e.boss = 6;
  UpdateEnemies();
  EXPECT_EQ(e.x, 208);
  EXPECT_EQ(func_state, 240);
}

TEST_F(CombatPhases, FireWaveIntervalFollowsHitPoints) {
  struct Case {
    int hp, max_hp, lo, hi;
  } cases[] = {{1000, 1000, 60, 90}, {1, 1000, 0, 30}, {500, 1000, 30, 60}, {5, 0, 0, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    SetUp();
    EnemyRecord& e = PutEnemy(0, 200, 300, 11);
    e.hp = c.hp;
    e.max_hp = c.max_hp;  // 0: a record without hit points must not divide by zero
    e.param[0] = c.hp;
    e.param[3] = 1000;
    e.param[4] = 55;
    for (int i = 0; i < 30; ++i) {
      e.param[1] = 1;
      UpdateEnemies();
      ASSERT_GE(e.param[1], c.lo);
      ASSERT_LE(e.param[1], c.hi);
    }
  }
}

TEST_F(CombatPhases, FireWavesAlternateSides) {
  EnemyRecord& e = PutEnemy(0, 200, 300, 11);
  e.param[0] = e.hp;
  e.param[1] = 1;
  e.param[3] = 1000;
  e.param[4] = 55;
  UpdateEnemies();
  EXPECT_EQ(sound_request[21], 1);
  ASSERT_EQ(ShotTable[0].active, 1);
  EXPECT_EQ(ShotTable[0].image, 4);
  EXPECT_EQ(ShotTable[0].x, 80);
  EXPECT_EQ(ShotTable[0].angle, 0);
  EXPECT_EQ(ShotTable[0].damage, 55);
  EXPECT_EQ(std::fmod(ShotTable[0].y - 152, 8.0), 0.0);
  e.param[1] = 1;
  UpdateEnemies();
  EXPECT_EQ(ShotTable[1].x, 480);
  EXPECT_NEAR(ShotTable[1].angle, M_PI, 1e-12);
}

TEST_F(CombatPhases, OrbsCostEverythingUntilTheCrossIsOwned) {
  GameState.defence = 35;
  for (int owned : {0, 1}) {
    SCOPED_TRACE(owned);
    std::memset(ShotTable, 0, sizeof ShotTable);
    GameState.item_owned[22] = owned;
    EnemyRecord& e = PutEnemy(0, 200, 300, 11);
    e.param[0] = e.hp;
    e.param[1] = 1000;
    e.param[3] = 1;
    UpdateEnemies();
    ASSERT_EQ(ShotTable[0].active, 1);
    EXPECT_EQ(ShotTable[0].image, 5);
    EXPECT_EQ(ShotTable[0].damage, owned ? 36 : 9999);
    EXPECT_EQ(e.param[3], 6);
  }
}

TEST_F(CombatPhases, RingCallerAnswersEachBlowWithARing) {
  EnemyRecord& e = PutEnemy(0, 200, 300, 16);
  e.param[0] = e.hp;
  e.param[1] = e.param[3] = 1000;
  e.param[5] = 15;
  e.param[6] = 44;
  UpdateEnemies();
  EXPECT_EQ(ActiveShots(), 0);
  e.hp -= 10;
  UpdateEnemies();
  EXPECT_EQ(ActiveShots(), 16);
  EXPECT_EQ(ShotTable[0].x, 204);  // from the centre before the jump
  EXPECT_EQ(ShotTable[0].y, 304);
  EXPECT_EQ(ShotTable[0].speed, 1.5);
  EXPECT_EQ(ShotTable[0].damage, 44);
  EXPECT_EQ(ShotTable[0].motion, 1);
}

TEST_F(CombatPhases, SpinnerRamSpeedGrowsWithLostHitPoints) {
  struct Case {
    int lost;
    double v;
  } cases[] = {{0, 3.2}, {60, 4.2}, {120, 5.2}, {90, 4.7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lost);
    SetUp();
    PutPlayer(1000, 1000);
    EnemyRecord& e = PutEnemy(0, 800, 800, 12);
    e.motion = 12;
    e.hp = 600 - c.lost;
    e.max_hp = 600;
    e.param[0] = 2;
    e.param[1] = 1;
    UpdateEnemies();
    EXPECT_EQ(e.param[0], 3);
    EXPECT_DOUBLE_EQ(std::fabs(e.vx), c.v);
    EXPECT_DOUBLE_EQ(std::fabs(e.vy), c.v);
    EXPECT_DOUBLE_EQ(e.x, 800 + e.vx);  // it moved by the ram velocity at once
    EXPECT_GE(e.param[1], 240);
    EXPECT_LE(e.param[1], 480);
  }
}

TEST_F(CombatPhases, SpinnerCycle) {
  EnemyRecord& e = PutEnemy(0, 300, 300, 12);
  e.motion = 12;
  e.param[1] = 1;
  e.param[7] = 66;
  UpdateEnemies();  // rest ends: spin
  EXPECT_EQ(e.param[0], 1);
  EXPECT_EQ(e.param[2], 45);
  int spin = e.param[1];
  EXPECT_GE(spin, 240);
  EXPECT_LE(spin, 400);
  UpdateEnemies();
  ASSERT_EQ(ActiveShots(), 4);  // a cross each frame, turning by one degree
  EXPECT_DOUBLE_EQ(ShotTable[0].angle, 46 * 0.017453292519943334);
  EXPECT_DOUBLE_EQ(ShotTable[1].angle, 136 * 0.017453292519943334);
  EXPECT_EQ(ShotTable[0].speed, double(6.2f));
  EXPECT_EQ(ShotTable[0].damage, 66);
  // The blink toggles every 25 frames and shows in the spin cell.
  int blink = e.param[8];
  int toggles = 0;
  for (int i = 0; i < 50; ++i) {
    UpdateEnemies();
    EXPECT_EQ(e.fixed_frame, e.param[8]);
    toggles += e.param[8] != blink;
    blink = e.param[8];
  }
  EXPECT_EQ(toggles, 2);
  // Spin ends, pause, ram with a hit area every frame, rest again.
  RunUntil([&] { return e.param[0] == 3; }, 2000);
  ASSERT_EQ(e.param[0], 3);
  std::memset(ShotTable, 0, sizeof ShotTable);
  UpdateEnemies();
  EXPECT_EQ(e.contact, 2);
  EXPECT_EQ(e.fixed_frame, e.param[8] + 2);
  EXPECT_EQ(ShotTable[0].motion, 4);
  EXPECT_EQ(ShotTable[0].damage, 66);
  RunUntil([&] { return e.param[0] == 0; }, 1000);
  EXPECT_EQ(e.param[1], 30);
  EXPECT_EQ(e.vx, 0);
  EXPECT_EQ(e.vy, 0);
  UpdateEnemies();
  EXPECT_EQ(e.contact, 0);
}

TEST_F(CombatPhases, ChargerLeavingTheRoomComesBackFromAnEdge) {
  PutPlayer(200, 200);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::memset(ShotTable, 0, sizeof ShotTable);
    EnemyRecord& e = PutEnemy(0, -60, 200, 17, 2);  // hit box right edge -45: outside
    e.ghost = 1;
    e.param[0] = e.param[1] = 1000;
    e.param[2] = 12;
    e.param[6] = 5;
    e.hp = 700;
    e.max_hp = 1000;
    UpdateEnemies();
    ASSERT_EQ(ActiveShots(), 16);
    EXPECT_EQ(ShotTable[0].image, 1);
    EXPECT_EQ(ShotTable[0].x, -52 - 12);  // from the centre where it left
    EXPECT_EQ(ShotTable[0].damage, 12);
    EXPECT_EQ(e.param[6], 3);
    EXPECT_DOUBLE_EQ(e.speed, (300 / 100.0 + 14.0) / 10.0);
    // Heading inward from the opposite edge (this frame's step still used the
    // old heading's velocity).
    switch (e.dir) {
      case 0: EXPECT_DOUBLE_EQ(e.y, 360); break;
      case 1: EXPECT_DOUBLE_EQ(e.y, -16); break;
      case 2: EXPECT_DOUBLE_EQ(e.x, 424 - 1); break;
      case 3: EXPECT_DOUBLE_EQ(e.x, -56 - 1); break;
      default: ADD_FAILURE() << e.dir;
    }
  }
}

TEST_F(CombatPhases, ChargerPushedBackFiresThreeRingsAfterItsGrace) {
  PutPlayer(200, 200);
  EnemyRecord& e = PutEnemy(0, 100, 100, 17, 3);
  e.ghost = 1;
  e.param[0] = e.param[1] = 1000;
  UpdateEnemies();  // walks right, remembers x 100
  EXPECT_EQ(e.x, 101);
  e.x -= 8;  // thrown back by a bump
  UpdateEnemies();
  EXPECT_EQ(ActiveShots(), 48);
  EXPECT_EQ(ShotTable[0].speed, double(3.2f));
  EXPECT_EQ(ShotTable[16].speed, double(2.2f));
  EXPECT_EQ(ShotTable[32].speed, double(1.2f));
  EXPECT_EQ(ShotTable[0].damage, e.attack);

  std::memset(ShotTable, 0, sizeof ShotTable);
  e.param[6] = 3;  // grace after a re-entry
  e.x -= 8;
  UpdateEnemies();
  UpdateEnemies();
  EXPECT_EQ(ActiveShots(), 0);
}

TEST_F(CombatPhases, ChargerShotsCostOneHpWithItem24Held) {
  for (int held : {0, 24}) {
    SCOPED_TRACE(held);
    std::memset(ShotTable, 0, sizeof ShotTable);
    GameState.held_item = held;
    GameState.defence = 20;
    EnemyRecord& e = PutEnemy(0, 100, 100, 17, 3);
    e.ghost = 1;
    e.attack = 90;
    e.param[0] = 1;
    e.param[1] = 1;
    e.param[2] = 70;
    e.param[5] = 10;
    e.hp = 840;
    e.max_hp = 1000;  // 160 lost: (2 + 10) / 10
    UpdateEnemies();
    ASSERT_EQ(ActiveShots(), 17);
    EXPECT_EQ(ShotTable[0].image, 7);  // the mine first
    EXPECT_EQ(ShotTable[0].speed, double(0.7f));
    EXPECT_EQ(ShotTable[0].damage, held ? 21 : 70);
    EXPECT_EQ(ShotTable[1].image, 8);
    EXPECT_DOUBLE_EQ(ShotTable[1].speed, 1.2);
    EXPECT_EQ(ShotTable[1].damage, held ? 21 : 90);
    EXPECT_GE(e.param[0], 60);
    EXPECT_GE(e.param[1], 180);
  }
}
