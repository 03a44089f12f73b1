// Shared set-up of the combat unit tests: every table the enemies, shots and
// contacts read, cleared to an open field with the heroine standing at
// (400, 400) and no walls, events or enemies.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "combat/combat.h"
#include "combat/enemies.h"
#include "combat/enemy_phases.h"
#include "combat/enemy_step.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/events.h"

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&GameState, 0, sizeof GameState);
    std::memset(MapGrid, 0, sizeof MapGrid);
    std::memset(&FieldView, 0, sizeof FieldView);
    std::memset(EventTable, 0, sizeof EventTable);
    std::memset(EnemyTable, 0, sizeof EnemyTable);
    std::memset(ShotTable, 0, sizeof ShotTable);
    std::memset(sound_request, 0, sizeof sound_request);
    func_state = 200;
    PutPlayer(400, 400);
    GameState.width = GameState.height = 16;
    GameState.hit_x = 2;
    GameState.hit_y = 4;
    GameState.hit_w = 11;
    GameState.hit_h = 12;
    GameState.dir = 1;
    GameState.hp = GameState.max_hp = 1000;
    GameState.level = 1;
    GameState.attack = 50;
    GameState.defence = 10;
  }

  static void PutPlayer(double x, double y) {
    GameState.x = GameState.prev_x = x;
    GameState.y = GameState.prev_y = y;
  }

  // A completed 16x16 enemy with a 14x14 hit box at (1, 1), facing `dir`.
  static EnemyRecord& PutEnemy(int slot, double x, double y, int behaviour = 99, int dir = 1) {
    EnemyRecord& e = EnemyTable[slot];
    std::memset(&e, 0, sizeof e);
    e.image = 1;
    e.x = x;
    e.y = y;
    e.width = e.height = 16;
    e.hit_x = e.hit_y = 1;
    e.hit_w = e.hit_h = 14;
    e.speed = 1.0;
    e.dir = dir;
    e.visible = 1;
    e.behaviour = behaviour;
    e.hp = 100;
    e.attack = 30;
    e.defence = 5;
    e.exp = 5;
    FinishEnemySpawn(slot);
    return e;
  }

  static void SetWall(int cx, int cy, int wall = 1) {
    if (MapCell* c = CellAt(cx, cy)) c->wall = wall;
  }

  static int ActiveShots() {
    int n = 0;
    for (const ShotRecord& s : ShotTable) n += s.active != 0;
    return n;
  }

  // The heroine's hit box edges as the contact pass passes them.
  static void PlayerBox(double* l, double* r, double* t, double* b) {
    *l = GameState.x + GameState.hit_x;
    *r = *l + GameState.hit_w;
    *t = GameState.y + GameState.hit_y;
    *b = *t + GameState.hit_h;
  }

  static void ClearSoundRequests() { std::memset(sound_request, 0, sizeof sound_request); }
};
