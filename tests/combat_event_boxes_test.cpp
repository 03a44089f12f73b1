// The gathered event boxes answer exactly as the event table does.
#include <random>

#include "combat/event_boxes.h"
#include "combat_fixture.h"

using CombatEventBoxes = CombatTest;

TEST_F(CombatEventBoxes, SameAnswersAsTheEventTable) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> pos(-200.0, 2600.0);
  std::uniform_int_distribution<int> size(-20, 60);
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < EVENT_SLOTS; ++i) {
      EventRecord& e = EventTable[i];
      e.active = rng() % 4 != 0;
      e.x = pos(rng);
      e.y = pos(rng);
      e.hit_x = size(rng) / 4;
      e.hit_y = size(rng) / 4;
      e.hit_w = size(rng);
      e.hit_h = size(rng);
    }
    EventTable[3].hit_w = 2000;  // strips wider than the grid's limit
    EventTable[3].active = 1;
    EventTable[4].x = 1.0 / 0.0;  // a damaged save
    EventTable[4].active = 1;
    BeginEventBoxPass();
    for (int q = 0; q < 3000; ++q) {
      // Queries near the events, so that many overlap.
      const EventRecord& near = EventTable[rng() % EVENT_SLOTS];
      double l = near.x + size(rng), t = near.y + size(rng);
      double r = l + size(rng), b = t + size(rng);
      ASSERT_EQ(OverlapsEventBox(l, r, t, b), OverlapsActiveEvent(l, r, t, b))
          << l << " " << r << " " << t << " " << b;
    }
    EndEventBoxPass();
  }
}

TEST_F(CombatEventBoxes, OutsideAPassTheTableIsAskedDirectly) {
  BeginEventBoxPass();
  EndEventBoxPass();
  EventTable[0].active = 1;
  EventTable[0].hit_w = EventTable[0].hit_h = 10;
  EXPECT_EQ(OverlapsEventBox(2, 4, 2, 4), 1);
}
