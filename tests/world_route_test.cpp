// The route helper: grids read as the game reads map.dat, standing places,
// shortest ways round walls and boxes, and the button presses for a way.
#include <gtest/gtest.h>

#include "route.h"

namespace {

// 8 x 6 cells: a wall column at x = 4 with a gap at rows 3..4.
const char* const kRoom =
    "EEEEEEEE\n"
    "E000E00E\n"
    "E000E00E\n"
    "E000000E\n"
    "E000000E\n"
    "EEEEEEEE\n";

}  // namespace

TEST(WorldRoute, GridsReadLikeTheGame) {
  const struct {
    const char* text;
    int w, h;
  } cases[] = {
      {kRoom, 8, 6},
      {"0A\n00\n", 2, 2},
      {"0A\n00\n000", 2, 2},  // bytes after the last line feed are not rows
  };
  for (const auto& c : cases) {
    const route::Grid g = route::ParseGrid(c.text);
    EXPECT_TRUE(g.ok);
    EXPECT_EQ(g.w, c.w);
    EXPECT_EQ(g.h, c.h);
  }
  const route::Grid g = route::ParseGrid("0A\n00\n");
  EXPECT_TRUE(g.Wall(1, 0));
  EXPECT_FALSE(g.Wall(0, 1));
  EXPECT_TRUE(g.Wall(-1, 0));  // outside counts as wall
  EXPECT_TRUE(g.Wall(0, 2));
  EXPECT_EQ(g.Tile(1, 0), 17);
}

TEST(WorldRoute, StandingAndFindingTheWay) {
  const route::Grid g = route::ParseGrid(kRoom);
  const struct {
    route::Place p;
    bool standable;
  } places[] = {{{1, 1}, true}, {{3, 1}, false}, {{2, 3}, true}, {{5, 3}, true}, {{6, 4}, false}};
  for (const auto& c : places)
    EXPECT_EQ(route::Standable(g, c.p, {}), c.standable) << c.p.cx << "," << c.p.cy;

  // From the left room to the right one: down to the gap, across, up.
  const auto path = route::FindPathTo(g, {1, 1}, {5, 1}, {});
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), (route::Place{1, 1}));
  EXPECT_EQ(path.back(), (route::Place{5, 1}));
  EXPECT_EQ(path.size(), 9u);  // 2 down, 4 across, 2 up
  for (size_t i = 1; i < path.size(); ++i)
    EXPECT_EQ(std::abs(path[i].cx - path[i - 1].cx) + std::abs(path[i].cy - path[i - 1].cy), 1);

  // A box across the gap closes the way; touching it is still possible.
  const route::Box gate{32, 24, 40, 40};
  EXPECT_TRUE(route::FindPathTo(g, {1, 1}, {5, 1}, {gate}).empty());
  EXPECT_FALSE(route::FindPathToTouch(g, {1, 1}, gate, {gate}).empty());
  EXPECT_EQ(route::Reachable(g, {5, 1}, {}).size(), route::Reachable(g, {1, 1}, {}).size());
}

TEST(WorldRoute, PressesForAWay) {
  const std::vector<route::Place> path = {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2}};
  const auto steps = route::ToSteps(path);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].dir, route::DOWN);
  EXPECT_EQ(steps[0].frames, 8);
  EXPECT_EQ(steps[1].dir, route::RIGHT);
  EXPECT_EQ(steps[1].frames, 12);
  EXPECT_EQ(steps[2].dir, route::UP);
  EXPECT_EQ(steps[2].frames, 4);

  const struct {
    double x, y;
    route::Place next;
    route::Dir want;
  } steer[] = {
      {8, 8, {2, 1}, route::RIGHT}, {20, 8, {2, 1}, route::LEFT}, {16, 8, {2, 2}, route::DOWN},
      {16, 20, {2, 2}, route::UP},  {16, 16, {2, 2}, route::NONE}, {12, 20, {2, 2}, route::RIGHT},
  };
  for (const auto& c : steer) EXPECT_EQ(route::Steer(c.x, c.y, c.next), c.want);
}
