// Checks of the home side's data files: every map, event list and enemy list
// of maps 0..16 and the caves 104..126 against the rules the program relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "route.h"
#include "story/story_script.h"
#include "field/player_state.h"

namespace {

// Paths from the source tree, whatever the working directory (scenario tests
// in the same process move it).
std::string MapDir(int id) { return std::string(HOSHI_SOURCE_DIR) + "/data/map/" + std::to_string(id) + "/"; }

const int kHomeMaps[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16,
                         104, 106, 109, 114, 118, 119, 124, 125, 126};

std::string ReadFile(const std::string& path, bool* found) {
  std::ifstream in(path, std::ios::binary);
  *found = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Fields of a data file read the way the game reads them: a comma or a line
// feed ends a field, a slash skips to the end of the line and restarts the
// field. Returns the fields in order; `tail` gets the count of an unfinished
// last field (text after the last separator).
struct Fields {
  std::vector<std::string> values;
  bool unterminated = false;
};

Fields SplitFields(const std::string& text) {
  Fields f;
  std::string cur;
  bool in_comment = false;
  for (char c : text) {
    if (in_comment) {
      if (c == '\n') in_comment = false;
      continue;
    }
    if (c == '/') {
      cur.clear();
      in_comment = true;
      continue;
    }
    if (c == ',' || c == '\n') {
      f.values.push_back(cur);
      cur.clear();
      continue;
    }
    cur.push_back(c);
  }
  f.unterminated = !cur.empty();
  return f;
}

int ToInt(const std::string& s) { return std::atoi(s.c_str()); }

struct MapData {
  int id = 0;
  route::Grid grid;
  std::vector<std::vector<int>> events;   // 30 values each
  std::vector<std::vector<int>> enemies;  // 31 values each
  bool has_events = false;
  bool has_enemies = false;
};

std::vector<std::vector<int>> Records(const Fields& f, size_t width) {
  std::vector<std::vector<int>> out;
  for (size_t i = 0; i + width <= f.values.size(); i += width) {
    std::vector<int> rec;
    for (size_t k = 0; k < width; ++k) rec.push_back(ToInt(f.values[i + k]));
    out.push_back(rec);
  }
  return out;
}

MapData LoadMapData(int id) {
  MapData m;
  m.id = id;
  m.grid = route::LoadGrid(id, HOSHI_SOURCE_DIR);
  bool found = false;
  const std::string dir = MapDir(id);
  const Fields ev = SplitFields(ReadFile(dir + "events.csv", &found));
  m.has_events = found;
  m.events = Records(ev, 30);
  const Fields en = SplitFields(ReadFile(dir + "enemy.csv", &found));
  m.has_enemies = found;
  m.enemies = Records(en, 31);
  return m;
}

const std::map<int, MapData>& AllMaps() {
  static std::map<int, MapData> maps = [] {
    std::map<int, MapData> out;
    for (int id : kHomeMaps) out[id] = LoadMapData(id);
    return out;
  }();
  return maps;
}

route::Box EventBox(const std::vector<int>& e) {
  const double x = e[4] * 8.0 + e[8];
  const double y = e[5] * 8.0 + e[9];
  return route::Box{x, y, x + e[10], y + e[11]};
}

std::vector<route::Box> EventBoxes(const MapData& m) {
  std::vector<route::Box> boxes;
  for (const auto& e : m.events) boxes.push_back(EventBox(e));
  return boxes;
}

bool IsScriptKind(int kind) { return kind != 1 && kind != 2 && kind != 3; }

std::string Where(int map, int slot) {
  return "map " + std::to_string(map) + " slot " + std::to_string(slot);
}

}  // namespace

// The files exist, have whole records, and nothing dangles off a line.
TEST(WorldHomeData, FilesAreWholeRecords) {
  for (int id : kHomeMaps) {
    const std::string dir = MapDir(id);
    for (const auto& [name, width, required] :
         std::vector<std::tuple<std::string, size_t, bool>>{{"events.csv", 30, true},
                                                           {"enemy.csv", 31, false}}) {
      bool found = false;
      const std::string text = ReadFile(dir + name, &found);
      if (!found) {
        EXPECT_FALSE(required) << dir << name << " is missing";
        continue;
      }
      const Fields f = SplitFields(text);
      EXPECT_FALSE(f.unterminated) << dir << name << ": the last line has no line feed";
      EXPECT_EQ(f.values.size() % width, 0u)
          << dir << name << ": " << f.values.size() << " fields, not records of " << width;
      EXPECT_LE(f.values.size() / width, 100u) << dir << name;
      for (const std::string& v : f.values) EXPECT_LE(v.size(), 63u) << dir << name;
      // A blank line would be an empty field and shift every later column.
      EXPECT_EQ(text.find("\n\n"), std::string::npos) << dir << name << " has a blank line";
      EXPECT_EQ(text.find('\r'), std::string::npos) << dir << name;
    }
  }
}

// Every map is a rectangle of valid bytes, at least a view in size, closed
// by walls on its border.
TEST(WorldHomeData, MapsAreClosedRectangles) {
  for (const auto& [id, m] : AllMaps()) {
    bool found = false;
    const std::string text = ReadFile(MapDir(id) + "map.dat", &found);
    ASSERT_TRUE(found) << "map " << id << " has no map.dat";
    ASSERT_TRUE(m.grid.ok) << "map " << id;
    EXPECT_EQ(text.back(), '\n') << "map " << id << ": last row without a line feed";
    EXPECT_EQ(text.find('\r'), std::string::npos) << "map " << id;
    std::istringstream rows(text);
    std::string row;
    while (std::getline(rows, row)) {
      EXPECT_EQ(static_cast<int>(row.size()), m.grid.w) << "map " << id << ": ragged row";
      for (char c : row) EXPECT_TRUE(c >= '0' && c <= 'W') << "map " << id << " byte " << c;
    }
    EXPECT_GE(m.grid.w, 36) << "map " << id;
    EXPECT_GE(m.grid.h, 22) << "map " << id;
    EXPECT_LE(m.grid.w, 301) << "map " << id;
    EXPECT_LE(m.grid.h, 301) << "map " << id;
    for (int x = 0; x < m.grid.w; ++x) {
      EXPECT_TRUE(m.grid.Wall(x, 0)) << "map " << id << " open at the top, column " << x;
      EXPECT_TRUE(m.grid.Wall(x, m.grid.h - 1)) << "map " << id << " open at the bottom, column " << x;
    }
    for (int y = 0; y < m.grid.h; ++y) {
      EXPECT_TRUE(m.grid.Wall(0, y)) << "map " << id << " open at the left, row " << y;
      EXPECT_TRUE(m.grid.Wall(m.grid.w - 1, y)) << "map " << id << " open at the right, row " << y;
    }
  }
}

// Column 0 is the slot, pictures are in range, and every script event has a
// case in the script.
TEST(WorldHomeData, EventsMatchTheScript) {
  for (const auto& [id, m] : AllMaps()) {
    for (size_t slot = 0; slot < m.events.size(); ++slot) {
      const auto& e = m.events[slot];
      EXPECT_EQ(e[0], static_cast<int>(slot)) << Where(id, slot) << ": column 0 is not the slot";
      EXPECT_GE(e[3], 0) << Where(id, slot);
      EXPECT_LE(e[3], 73) << Where(id, slot) << ": event picture out of range";
      EXPECT_GT(e[10], 0) << Where(id, slot) << ": empty hit box";
      EXPECT_GT(e[11], 0) << Where(id, slot) << ": empty hit box";
      if (IsScriptKind(e[15])) {
        GameState = GameStateRecord{};
        BeginMessage();
        EXPECT_TRUE(RunHomeScript(id, static_cast<int>(slot)))
            << Where(id, slot) << " is a script event with no case";
      }
      if (e[15] == 1 || e[15] == 3) {
        EXPECT_EQ(e[20], 0) << Where(id, slot);
      }
      // Pattern-1 walkers need a speed the target test can stop.
      if (e[1] == 1 && e[2] == 1) {
        EXPECT_GE(e[12], 1) << Where(id, slot);
        EXPECT_LE(e[12], 9) << Where(id, slot);
      }
    }
  }
}

// A warp lands on two open cells by two, clear of every event of its target.
TEST(WorldHomeData, WarpsLandOnFreeGround) {
  const auto& maps = AllMaps();
  for (const auto& [id, m] : maps) {
    for (size_t slot = 0; slot < m.events.size(); ++slot) {
      const auto& e = m.events[slot];
      if (e[15] != 1 && e[15] != 3) continue;
      const auto target = maps.find(e[16]);
      if (target == maps.end()) {
        bool found = false;
        ReadFile(MapDir(e[16]) + "map.dat", &found);
        if (!found) continue;  // another region's map, not yet laid out
        MapData other = LoadMapData(e[16]);
        EXPECT_TRUE(route::Standable(other.grid, {e[17], e[18]}, EventBoxes(other)))
            << Where(id, slot) << " lands badly on map " << e[16];
        continue;
      }
      EXPECT_TRUE(route::Standable(target->second.grid, {e[17], e[18]},
                                   EventBoxes(target->second)))
          << Where(id, slot) << " lands on a wall or an event of map " << e[16] << " at ("
          << e[17] << ", " << e[18] << ")";
    }
  }
  // The new game's start on map 0: pixel (392, 40).
  const MapData& town = maps.at(0);
  EXPECT_TRUE(route::Standable(town.grid, {49, 5}, EventBoxes(town)));
}

// Enemy records: pictures that can be stepped, routines that exist, and
// bodies that start on open ground inside the map.
TEST(WorldHomeData, EnemiesAreSound) {
  for (const auto& [id, m] : AllMaps()) {
    std::set<int> actions;
    for (const auto& e : m.events)
      if (IsScriptKind(e[15]) && e[20] != 0) actions.insert(e[20]);
    std::set<int> bosses;
    for (size_t slot = 0; slot < m.enemies.size(); ++slot) {
      const auto& n = m.enemies[slot];
      const std::string where = "map " + std::to_string(id) + " enemy " + std::to_string(slot);
      EXPECT_GE(n[2], 1) << where << ": picture 0 is never stepped";
      EXPECT_LE(n[2], 61) << where;
      EXPECT_GE(n[14], 0) << where;
      EXPECT_LE(n[14], 17) << where;
      EXPECT_GT(n[15], 0) << where;
      EXPECT_LE(n[15], 250) << where << ": more hit points than the bar shows";
      EXPECT_NE(n[3], 0) << where << ": column 0 is where summons look for room";
      if (n[20] != 0) bosses.insert(n[20]);
      if (n[19] == 1) continue;
      for (int cy = n[4] * 8 + n[8]; cy < n[4] * 8 + n[8] + n[10]; cy += 4)
        for (int cx = n[3] * 8 + n[7]; cx < n[3] * 8 + n[7] + n[9]; cx += 4)
          EXPECT_FALSE(m.grid.Wall(cx / 8, cy / 8)) << where << " starts in a wall";
    }
    // A boss trigger needs its record, and the record its trigger.
    EXPECT_EQ(actions, bosses) << "map " << id;
  }
  // Boss 2 must be the record in enemy slot 0 of map 125.
  const MapData& hall = AllMaps().at(125);
  ASSERT_FALSE(hall.enemies.empty());
  EXPECT_EQ(hall.enemies[0][20], 2);
}

// With every event gone, each warp of a map can be reached from each place
// where the heroine lands on it: obstacles are the only thing in the way.
TEST(WorldHomeData, EveryWayOutIsReachable) {
  const auto& maps = AllMaps();
  std::map<int, std::vector<route::Place>> landings;
  for (const auto& [id, m] : maps)
    for (const auto& e : m.events)
      if ((e[15] == 1 || e[15] == 3) && maps.count(e[16])) landings[e[16]].push_back({e[17], e[18]});
  landings[0].push_back({49, 5});
  for (const auto& [id, places] : landings) {
    const MapData& m = maps.at(id);
    for (const route::Place& from : places) {
      for (size_t slot = 0; slot < m.events.size(); ++slot) {
        const auto& e = m.events[slot];
        if (e[15] != 1) continue;
        EXPECT_FALSE(route::FindPathToTouch(m.grid, from, EventBox(e), {}).empty())
            << Where(id, slot) << " cannot be reached from (" << from.cx << ", " << from.cy << ")";
      }
    }
  }
}

// What closes the way really closes it: with the obstacle in place the way on
// cannot be reached from where the heroine arrives, and without it it can.
TEST(WorldHomeData, ObstaclesCloseTheWay) {
  struct Case {
    const char* what;
    int map;
    route::Place from;
    int closing_slot;
    int target_slot;
  };
  const Case cases[] = {
      {"the guard", 2, {43, 28}, 6, 1},
      {"boss 1's strip", 11, {23, 45}, 2, 1},
      {"the rock, before the barrier field", 15, {4, 10}, 2, 1},
      {"the rock, before the cave", 15, {4, 10}, 2, 3},
      {"the cave door", 119, {4, 18}, 2, 1},
      {"boss 2's strip", 125, {17, 26}, 2, 1},
      {"boss 3's strip, before the barrier", 16, {5, 15}, 5, 2},
      {"the barrier", 16, {23, 8}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MapData& m = AllMaps().at(c.map);
    const route::Box closing = EventBox(m.events[c.closing_slot]);
    const route::Box target = EventBox(m.events[c.target_slot]);
    EXPECT_TRUE(route::FindPathToTouch(m.grid, c.from, target, {closing}).empty());
    EXPECT_FALSE(route::FindPathToTouch(m.grid, c.from, target, {}).empty());
  }
  // The guard, once he has stepped aside to (160, 64), leaves the way open.
  const MapData& field = AllMaps().at(2);
  const route::Box aside{160, 64, 176, 80};
  EXPECT_FALSE(route::FindPathToTouch(field.grid, {43, 28}, EventBox(field.events[1]), {aside}).empty());
  EXPECT_EQ(field.events[6][4] * 8 + 24, 160);
  EXPECT_EQ(field.events[6][5] * 8, 64);
}

// Boss arenas: every gate cell that the fight writes as wall is open ground
// before it, and each strip lies at least three cells inside its gates.
TEST(WorldHomeData, BossArenasFitTheirGates) {
  struct Case {
    int map, strip_slot;
    std::vector<route::Place> inner_gate;  // written as wall by the fight
    bool rows;                             // gates across rows (else columns)
    std::vector<int> gate_lines;
  };
  auto run = [](int x0, int x1, int y) {
    std::vector<route::Place> v;
    for (int x = x0; x <= x1; ++x) v.push_back({x, y});
    return v;
  };
  std::vector<route::Place> boss1 = run(22, 25, 1), b1b = run(22, 25, 48);
  boss1.insert(boss1.end(), b1b.begin(), b1b.end());
  std::vector<route::Place> boss2 = run(16, 19, 1), b2b = run(16, 19, 20);
  boss2.insert(boss2.end(), b2b.begin(), b2b.end());
  std::vector<route::Place> boss3;
  for (int y = 14; y <= 17; ++y) boss3.push_back({3, y});
  const Case cases[] = {{11, 2, boss1, true, {1, 48}}, {125, 2, boss2, true, {1, 20}},
                        {16, 5, boss3, false, {3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map));
    const MapData& m = AllMaps().at(c.map);
    for (const route::Place& p : c.inner_gate) EXPECT_FALSE(m.grid.Wall(p.cx, p.cy));
    const route::Box strip = EventBox(m.events[c.strip_slot]);
    for (int line : c.gate_lines) {
      const double lo = (c.rows ? strip.t : strip.l) / 8.0;
      const double hi = (c.rows ? strip.b : strip.r) / 8.0;
      EXPECT_TRUE(hi <= line - 3 || lo >= line + 4) << "strip too near the gate at " << line;
    }
  }
}

// Every event that does something when touched (townsfolk, signs, chests,
// charms, strips, obstacles) can be walked up to from where she arrives.
TEST(WorldHomeData, EveryEventCanBeTouched) {
  const auto& maps = AllMaps();
  std::map<int, route::Place> arrival;
  for (const auto& [id, m] : maps)
    for (const auto& e : m.events)
      if (e[15] == 1 && maps.count(e[16]) && !arrival.count(e[16])) arrival[e[16]] = {e[17], e[18]};
  arrival[0] = {49, 5};
  for (const auto& [id, m] : maps) {
    ASSERT_TRUE(arrival.count(id)) << "nothing leads to map " << id;
    for (size_t slot = 0; slot < m.events.size(); ++slot) {
      const auto& e = m.events[slot];
      if (e[15] == 2) continue;
      EXPECT_FALSE(route::FindPathToTouch(m.grid, arrival[id], EventBox(e), {}).empty())
          << Where(id, slot) << " cannot be walked up to";
    }
  }
}

namespace {

// Cells covered by a box in map pixels (edges exclusive).
struct CellRect {
  int x0, y0, x1, y1;  // inclusive
};
CellRect CellsOf(const route::Box& b) {
  return CellRect{static_cast<int>(b.l) / 8, static_cast<int>(b.t) / 8, (static_cast<int>(b.r) - 1) / 8,
                  (static_cast<int>(b.b) - 1) / 8};
}
CellRect EnemyCells(const std::vector<int>& n) {
  return CellRect{n[3], n[4], n[3] + n[5] / 8 - 1, n[4] + n[6] / 8 - 1};
}
// Free cells between two rectangles along the axis that separates them most
// (-1 when they overlap).
int Gap(const CellRect& a, const CellRect& b) {
  const int gx = std::max({b.x0 - a.x1 - 1, a.x0 - b.x1 - 1, -1});
  const int gy = std::max({b.y0 - a.y1 - 1, a.y0 - b.y1 - 1, -1});
  return std::max(gx, gy);
}
bool IsOrdinary(const std::vector<int>& n) { return n[20] == 0; }

// Every place a warp puts her on map `id`, with the new game's start.
std::vector<route::Place> ArrivalsOn(int id) {
  std::vector<route::Place> out;
  for (const auto& [from, m] : AllMaps())
    for (const auto& e : m.events)
      if (e[15] == 1 && e[16] == id) out.push_back({e[17], e[18]});
  if (id == 0) out.push_back({49, 5});
  return out;
}

}  // namespace

// A knock-back into a warp band is refused, so a heroine hit where she
// arrives would be pinned there: on maps with ordinary enemies she arrives
// at least three free cells from every band and from every enemy's start.
TEST(WorldHomeData, ArrivalsKeepClearOfBandsAndEnemies) {
  for (const auto& [id, m] : AllMaps()) {
    bool has_enemies = false;
    for (const auto& n : m.enemies) has_enemies |= IsOrdinary(n);
    if (!has_enemies) continue;
    for (const route::Place& a : ArrivalsOn(id)) {
      const CellRect foot{a.cx, a.cy, a.cx + 1, a.cy + 1};
      const std::string where = "map " + std::to_string(id) + " arrival (" + std::to_string(a.cx) + ", " +
                                std::to_string(a.cy) + ")";
      for (size_t slot = 0; slot < m.events.size(); ++slot)
        if (m.events[slot][15] == 1)
          EXPECT_GE(Gap(foot, CellsOf(EventBox(m.events[slot]))), 3) << where << " next to band " << slot;
      for (size_t k = 0; k < m.enemies.size(); ++k)
        if (IsOrdinary(m.enemies[k]))
          EXPECT_GE(Gap(foot, EnemyCells(m.enemies[k])), 3) << where << " next to enemy " << k;
    }
  }
}

// Ordinary enemies start in the open: the ground six cells by six round them
// is free, and no band, sign, person or thing stands within three cells, so
// that a fight does not begin with her or the enemy against something.
TEST(WorldHomeData, EnemiesStartInTheOpen) {
  for (const auto& [id, m] : AllMaps()) {
    for (size_t k = 0; k < m.enemies.size(); ++k) {
      const auto& n = m.enemies[k];
      if (!IsOrdinary(n)) continue;
      const std::string where = "map " + std::to_string(id) + " enemy " + std::to_string(k);
      for (int y = n[4] - 2; y <= n[4] + 3; ++y)
        for (int x = n[3] - 2; x <= n[3] + 3; ++x)
          EXPECT_FALSE(m.grid.Wall(x, y)) << where << ": wall at (" << x << ", " << y << ")";
      for (size_t slot = 0; slot < m.events.size(); ++slot) {
        const auto& e = m.events[slot];
        if (e[15] != 1 && e[14] == 0) continue;  // an invisible strip or trigger
        EXPECT_GE(Gap(EnemyCells(n), CellsOf(EventBox(e))), 3) << where << " next to slot " << slot;
      }
    }
  }
}

// The balance rules of the world plan, against the player a map sees first:
// the level and equipment she has on arrival (attack, defence, hit points).
// An ordinary enemy's hit costs her at most 2 and at most a twentieth of her
// HP, it falls to at most four clean strikes, and it moves at most half her
// walking speed (chasers less). A boss's hit costs at most 3.
TEST(WorldHomeData, FightsFollowTheBalanceRules) {
  struct Arrival {
    int map, attack, defence, hp;
  };
  const Arrival arrivals[] = {
      {1, 120, 115, 40},    // level 1, starting equipment
      {2, 123, 121, 45},    // level 2, 重ね着
      {11, 129, 126, 56},   // level 4, 重ね着
      {15, 137, 129, 62},   // level 5, グローブ
      {104, 140, 132, 67},  // level 6
      {106, 140, 132, 67},
      {109, 140, 135, 67},  // オーバーオール
      {114, 140, 135, 67},
      {118, 143, 140, 72},  // level 7, イヤリング
      {119, 143, 140, 72},
      {124, 143, 140, 72},
      {125, 148, 140, 72},  // 鉄の棒
      {16, 154, 147, 83},   // level 9, ネックレス
  };
  for (const Arrival& a : arrivals) {
    const MapData& m = AllMaps().at(a.map);
    for (size_t k = 0; k < m.enemies.size(); ++k) {
      const auto& n = m.enemies[k];
      const std::string where = "map " + std::to_string(a.map) + " enemy " + std::to_string(k);
      const int taken = std::max(0, n[16] - a.defence);
      const int dealt = a.attack - n[17];
      ASSERT_GT(dealt, 0) << where << " cannot be hurt";
      const int strikes = (n[15] + dealt - 1) / dealt;
      if (IsOrdinary(n)) {
        EXPECT_LE(taken, 2) << where;
        EXPECT_LE(taken * 20, a.hp) << where;
        EXPECT_LE(strikes, 4) << where;
        const bool chaser = n[14] == 1 || n[14] == 2;
        EXPECT_LE(n[11], chaser ? 6 : 10) << where << ": speed in tenths of a pixel a frame";
      } else {
        EXPECT_LE(taken, 3) << where;
        EXPECT_LE(strikes, 14) << where;
      }
    }
  }
}
