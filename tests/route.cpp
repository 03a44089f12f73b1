/*
 * Loads a map as text into a grid of cells and searches it breadth-first for the heroine, whose
 * place is the top-left of a 2 x 2 block of cells. LoadGrid reads the file and hands its bytes to
 * ParseGrid. FindPath, FindPathTo, FindPathToTouch and Reachable all run one shared Search, which
 * either stops at the first goal or collects every place. ToSteps turns a found path into
 * held-button legs, while Steer picks one direction per frame from a pixel position toward the
 * next place.
 */
#include "route.h"

#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>

namespace route {

// Any byte at or above 'A' is a wall, so digits and other lower bytes are open; any cell off the
// grid is a wall.
bool Grid::Wall(int cx, int cy) const {
  if (cx < 0 || cy < 0 || cx >= w || cy >= h) return true;
  return bytes[static_cast<size_t>(cy) * w + cx] >= 'A';
}

// Gives the cell's byte minus '0', so digits map to 0..9; bytes that are not digits give other
// values, and cells off the grid give -1.
int Grid::Tile(int cx, int cy) const {
  if (cx < 0 || cy < 0 || cx >= w || cy >= h) return -1;
  return bytes[static_cast<size_t>(cy) * w + cx] - '0';
}

// The width comes from the last line, and every row is cut or padded to it. For "000\n00\n" the
// width is 2 and the height is 2, and the first row loses its third cell.
Grid ParseGrid(const std::string& text) {
  Grid g;
  std::vector<std::string> rows;
  std::string row;
  for (char c : text) {
    if (c == '\n') {
      rows.push_back(row);
      row.clear();
    } else {
      row.push_back(c);
    }
  }
  // Bytes after the last line feed are not part of the map.
  if (rows.empty()) return g;
  g.w = static_cast<int>(rows.back().size());
  g.h = static_cast<int>(rows.size());
  // Filling with 'A' first makes every cell missing from a short row a wall.
  g.bytes.assign(static_cast<size_t>(g.w) * g.h, 'A');
  for (int y = 0; y < g.h; ++y) {
    for (int x = 0; x < g.w && x < static_cast<int>(rows[y].size()); ++x) {
      g.bytes[static_cast<size_t>(y) * g.w + x] = static_cast<unsigned char>(rows[y][x]);
    }
  }
  g.ok = true;
  return g;
}

// A file that cannot be opened gives a default Grid whose ok is false, the same as unparsable
// text.
Grid LoadGrid(int map_id, const std::string& root) {
  std::string path = root.empty() ? "" : root + "/";
  path += "data/map/" + std::to_string(map_id) + "/map.dat";
  std::ifstream in(path, std::ios::binary);
  if (!in) return Grid{};
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseGrid(ss.str());
}

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at 10
// and one starting at 10 do not touch.
bool Overlaps(const Box& a, const Box& b) {
  return a.l < b.r && a.r > b.l && a.t < b.b && a.b > b.t;
}

// For cell (3, 0) the box is x 26..37, y 2..13: the 2-pixel inset plus 11 pixels of width.
Box PlayerBoxAt(int cx, int cy) {
  const double x = cx * 8.0 + 2.0;
  const double y = cy * 8.0 + 2.0;
  return Box{x, y, x + 11.0, y + 11.0};
}

// All four cells (cx..cx+1, cy..cy+1) must be open. Because cells off the grid are walls, places
// in the last column or row are never standable.
bool Standable(const Grid& g, Place p, const std::vector<Box>& avoid) {
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx)
      if (g.Wall(p.cx + dx, p.cy + dy)) return false;
  const Box me = PlayerBoxAt(p.cx, p.cy);
  for (const Box& b : avoid)
    if (Overlaps(me, b)) return false;
  return true;
}

namespace {

// A breadth-first search over places. came holds -2 for unseen, -1 for the start, and otherwise
// the parent's row-major index. The start itself is never tested for standability. Because goals
// are tested when a place is dequeued, the first goal found is the fewest steps away.
std::vector<Place> Search(const Grid& g, Place from, const std::function<bool(Place)>& goal,
                          const std::vector<Box>& avoid, bool want_all) {
  std::vector<Place> out;
  if (!g.ok || from.cx < 0 || from.cy < 0 || from.cx >= g.w || from.cy >= g.h) return out;
  const size_t n = static_cast<size_t>(g.w) * g.h;
  std::vector<int> came(n, -2);
  auto index = [&](Place p) { return static_cast<size_t>(p.cy) * g.w + p.cx; };
  std::deque<Place> queue{from};
  came[index(from)] = -1;
  const int dx[4] = {0, 0, -1, 1};
  const int dy[4] = {-1, 1, 0, 0};
  while (!queue.empty()) {
    const Place p = queue.front();
    queue.pop_front();
    if (want_all) out.push_back(p);
    if (!want_all && goal(p)) {
      // The path is built by walking parent links back to the start, inserting each place at the
      // front. The index is decoded as i % w and i / w, so the list runs from `from` to the goal.
      for (int i = static_cast<int>(index(p)); i != -1; i = came[i])
        out.insert(out.begin(), Place{i % g.w, i / g.w});
      return out;
    }
    for (int d = 0; d < 4; ++d) {
      const Place q{p.cx + dx[d], p.cy + dy[d]};
      if (q.cx < 0 || q.cy < 0 || q.cx >= g.w || q.cy >= g.h) continue;
      if (came[index(q)] != -2) continue;
      // Reaching the goal by touching counts even when the goal place itself
      // overlaps a box to avoid (the box may be the goal).
      if (!Standable(g, q, avoid) && !(!want_all && goal(q) && Standable(g, q, {}))) continue;
      came[index(q)] = static_cast<int>(index(p));
      queue.push_back(q);
    }
  }
  // When goal mode ends with no goal found, the result is empty. In want_all mode the places come
  // back in visit order.
  return want_all ? out : std::vector<Place>{};
}

}  // namespace

std::vector<Place> FindPath(const Grid& g, Place from, const std::function<bool(Place)>& goal,
                            const std::vector<Box>& avoid) {
  return Search(g, from, goal, avoid, false);
}

std::vector<Place> FindPathTo(const Grid& g, Place from, Place to, const std::vector<Box>& avoid) {
  return FindPath(g, from, [to](Place p) { return p == to; }, avoid);
}

std::vector<Place> FindPathToTouch(const Grid& g, Place from, const Box& target,
                                   const std::vector<Box>& avoid) {
  return FindPath(g, from, [&](Place p) { return Overlaps(PlayerBoxAt(p.cx, p.cy), target); },
                  avoid);
}

std::vector<Place> Reachable(const Grid& g, Place from, const std::vector<Box>& avoid) {
  // The goal is never true, so the search visits every reachable place and returns them all.
  return Search(g, from, [](Place) { return false; }, avoid, true);
}

// Runs of moves in one direction merge into one leg at 4 frames a cell. For example, right, right,
// down gives {RIGHT 8}, {DOWN 4}. A path with fewer than two places gives no steps.
std::vector<Step> ToSteps(const std::vector<Place>& path) {
  std::vector<Step> steps;
  for (size_t i = 1; i < path.size(); ++i) {
    Dir d = NONE;
    if (path[i].cx < path[i - 1].cx) d = LEFT;
    else if (path[i].cx > path[i - 1].cx) d = RIGHT;
    else if (path[i].cy < path[i - 1].cy) d = UP;
    else d = DOWN;
    if (!steps.empty() && steps.back().dir == d) steps.back().frames += 4;
    else steps.push_back(Step{d, 4});
  }
  return steps;
}

Dir Steer(double x, double y, Place next) {
  const double tx = next.cx * 8.0;
  const double ty = next.cy * 8.0;
  // Finish the axis that is off first, so she never cuts a corner.
  if (std::fabs(x - tx) >= 1.0) return x < tx ? RIGHT : LEFT;
  if (std::fabs(y - ty) >= 1.0) return y < ty ? DOWN : UP;
  return NONE;
}

}  // namespace route
