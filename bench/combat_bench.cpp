// Field play at the heaviest load: 2048 live shots, 100 enemies and 100
// events, all in view. One benchmark runs whole frames of the real loop
// (stepping, drawing, the 2x stretch and the present on the headless host);
// the other only the combat steps and the contact pass.
//
//   ./build-bench/bench/hoshikuzu_bench --benchmark_filter=Combat
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "combat/enemies.h"
#include "combat/enemy_step.h"
#include "combat/shots.h"
#include "field/player_state.h"
#include "bench_setup.h"
#include "harness.h"
#include "shell/frame_loop.h"
#include "story/events.h"

namespace {

// The heroine stands at (240, 160) of map 5 (the view covers x 104..392,
// y 80..256). Shots fill the band above her, events and enemies the band
// below, so nothing touches her and nothing removes a shot: the load stays
// the same from frame to frame.
void FillHeaviestLoad() {
  StartOnMap(5, 240, 160);
  std::memset(EventTable, 0, sizeof EventTable);
  for (int i = 0; i < EVENT_SLOTS; ++i) {
    EventRecord& e = EventTable[i];
    e.id = i;
    e.image = 6;
    e.x = 110 + 27 * (i % 10);
    e.y = 196 + 5 * (i / 10);
    e.draw_w = e.draw_h = 16;
    e.hit_w = e.hit_h = 8;
    e.active = 1;
    e.visible = 1;
    e.dir = i % 4;
    e.anim_frame = e.dir * 3;
  }
  // One event above the shots' band, so that the events' extent covers every
  // shot and each shot is tested against all 100 boxes, as on a map whose
  // events are spread about.
  EventTable[0].x = 96;
  EventTable[0].y = 76;
  std::memset(EnemyTable, 0, sizeof EnemyTable);
  for (int i = 0; i < ENEMY_SLOTS; ++i) {
    EnemyRecord& e = EnemyTable[i];
    e.image = 1;
    e.x = 108 + 27 * (i % 10);
    e.y = 178 + 6 * (i / 10);
    e.width = e.height = 16;
    e.hit_x = e.hit_y = 1;
    e.hit_w = e.hit_h = 14;
    e.speed = 0;  // walks on the spot: the whole step, wall and event tests included
    e.dir = i % 4;
    e.visible = 1;
    e.behaviour = 0;
    e.param[1] = 1000000;
    e.hp = 1000;
    e.defence = 999;
    FinishEnemySpawn(i);
  }
  std::memset(ShotTable, 0, sizeof ShotTable);
  for (int i = 0; i < SHOT_SLOTS; ++i) {
    // 64 across, 32 down, 4 and 2 pixels apart; speed 0 keeps them in place
    FireAimed(0, 108 + 4 * (i % 64), 88 + 2 * (i / 64), 0.0, 1);
  }
}

int LiveShots() {
  int n = 0;
  for (const ShotRecord& s : ShotTable) n += s.active != 0;
  return n;
}

// The combat fixture booted and the heaviest load in field play; false (the
// run marked failed) when either is missing.
bool SetUpHeaviest(benchmark::State& state) {
  if (!SetUpOk(state, BootOn(FixtureData("combat")), "cannot boot on " + FixtureData("combat")))
    return false;
  FillHeaviestLoad();
  return SetUpOk(state, func_state == SCENE_FIELD_PLAY && LiveShots() == SHOT_SLOTS,
                 "the heaviest load is not in field play with every shot live");
}

// The load must still be whole after the timed loop: a figure for fewer shots
// or another scene would be a figure for something else.
void CheckStillHeaviest(benchmark::State& state) {
  SetUpOk(state, func_state == SCENE_FIELD_PLAY && LiveShots() == SHOT_SLOTS,
          "the load changed while timed (scene " + std::to_string(func_state) + ", " +
              std::to_string(LiveShots()) + " shots)");
}

void BM_CombatFieldFrameHeaviest(benchmark::State& state) {
  if (!SetUpHeaviest(state)) return;
  for (auto _ : state) {
    Step();
  }
  CheckStillHeaviest(state);
  state.counters["shots"] = LiveShots();
  state.counters["enemies"] = ENEMY_SLOTS;
  state.counters["scene"] = func_state;
}
BENCHMARK(BM_CombatFieldFrameHeaviest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CombatStepsHeaviest(benchmark::State& state) {
  if (!SetUpHeaviest(state)) return;
  for (auto _ : state) {
    UpdateEnemies();
    UpdateShots();
    CheckContacts();
  }
  CheckStillHeaviest(state);
  state.counters["shots"] = LiveShots();
}
BENCHMARK(BM_CombatStepsHeaviest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CombatDrawHeaviest(benchmark::State& state) {
  if (!SetUpHeaviest(state)) return;
  for (auto _ : state) {
    DrawEnemies();
    DrawShots();
  }
}
BENCHMARK(BM_CombatDrawHeaviest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
