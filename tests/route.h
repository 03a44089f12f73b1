// Finding a way across a map for the heroine, and turning it into button
// presses. Used by the data checks (is every way out reachable?) and by the
// play-through scenarios of each region.
//
// The heroine's sprite is 16 x 16 pixels with the hit box x+2..x+13; walking
// cell by cell with her top-left on a cell corner she covers a 2 x 2 block of
// cells, so a "place" below is the top-left cell of such a block.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace route {

struct Grid {
  int w = 0;
  int h = 0;
  std::vector<unsigned char> bytes;  // the map.dat byte of each cell, row-major
  bool ok = false;

  bool Wall(int cx, int cy) const;   // outside the grid counts as wall
  int Tile(int cx, int cy) const;
};

// Reads data/map/<id>/map.dat under `root` ("" = the working directory).
Grid LoadGrid(int map_id, const std::string& root = "");
Grid ParseGrid(const std::string& text);

// A box in map pixels, edges exclusive as in the game's overlap tests.
struct Box {
  double l, t, r, b;
};
bool Overlaps(const Box& a, const Box& b);

// The heroine's hit box with her top-left at cell (cx, cy).
Box PlayerBoxAt(int cx, int cy);

struct Place {
  int cx, cy;
  bool operator==(const Place& o) const { return cx == o.cx && cy == o.cy; }
};

// A place is standable when its 2 x 2 cells are open and her box there
// touches none of `avoid`.
bool Standable(const Grid& g, Place p, const std::vector<Box>& avoid);

// Shortest way (4 directions, one cell a step) from `from` to any place for
// which `goal` holds, not passing any box in `avoid`. Empty when there is none;
// otherwise the list starts with `from` and ends at the goal.
std::vector<Place> FindPath(const Grid& g, Place from, const std::function<bool(Place)>& goal,
                            const std::vector<Box>& avoid);
// The same with one goal place, or with a goal box to touch.
std::vector<Place> FindPathTo(const Grid& g, Place from, Place to, const std::vector<Box>& avoid);
std::vector<Place> FindPathToTouch(const Grid& g, Place from, const Box& target,
                                   const std::vector<Box>& avoid);

// Every place reachable from `from`.
std::vector<Place> Reachable(const Grid& g, Place from, const std::vector<Box>& avoid);

// Button directions as the game numbers them.
enum Dir { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, NONE = -1 };

// One leg of button presses: hold `dir` for `frames` frames (walking speed
// 2 pixels a frame: one cell is 4 frames).
struct Step {
  Dir dir;
  int frames;
};
std::vector<Step> ToSteps(const std::vector<Place>& path);

// Closed-loop steering: which direction to hold this frame to go from the
// pixel position (x, y) toward place `next` (NONE once there).
Dir Steer(double x, double y, Place next);

}  // namespace route
